       IDENTIFICATION DIVISION.
       PROGRAM-ID. KDUPDT.
       AUTHOR. RECHENZENTRUM.
      *----------------------------------------------------------------
      * KUNDENSTAMM AKTUALISIEREN AUS BEWEGUNGSDATEI
      *----------------------------------------------------------------
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. BS2000.
       OBJECT-COMPUTER. BS2000.
       SPECIAL-NAMES.
           DECIMAL-POINT IS COMMA
           TERMINAL IS BILDSCHIRM
           CONSOLE IS KONSOLE.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT KUNDEN-DATEI ASSIGN TO "KUNDEN"
               ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC
               RECORD KEY IS KD-NUMMER
               ALTERNATE RECORD KEY IS KD-NAME WITH DUPLICATES
               FILE STATUS IS KD-FS.
           SELECT BEWEGUNG ASSIGN TO "BEWEG"
               ORGANIZATION IS SEQUENTIAL
               FILE STATUS IS BW-FS.
           SELECT PROTOKOLL ASSIGN TO "PROTO"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  KUNDEN-DATEI
           RECORD CONTAINS 80 CHARACTERS.
       COPY KUNDREC.
       FD  BEWEGUNG
           BLOCK CONTAINS 10 RECORDS
           RECORDING MODE IS F.
       01  BW-SATZ.
           05  BW-ART              PIC X.
               88  BW-NEU          VALUE "N".
               88  BW-AENDERN      VALUE "A".
               88  BW-LOESCHEN     VALUE "L".
           05  BW-NUMMER           PIC 9(8).
           05  BW-NAME             PIC X(30).
           05  BW-ORT              PIC X(20).
           05  BW-PLZ              PIC 9(5).
           05  BW-BETRAG           PIC S9(9)V99.
       FD  PROTOKOLL.
       01  PR-ZEILE                PIC X(132).
       WORKING-STORAGE SECTION.
       01  KD-FS                   PIC XX.
           88  KD-OK               VALUE "00".
           88  KD-NICHT-DA         VALUE "23".
       01  BW-FS                   PIC XX.
       01  SCHALTER.
           05  BW-ENDE-SW          PIC X VALUE "N".
               88  BW-ENDE         VALUE "J" FALSE "N".
       01  ZAEHLER.
           05  Z-GELESEN           PIC 9(7) COMP VALUE ZERO.
           05  Z-NEU               PIC 9(7) COMP VALUE ZERO.
           05  Z-GEAENDERT         PIC 9(7) COMP VALUE ZERO.
           05  Z-FEHLER            PIC 9(7) COMP VALUE ZERO.
       01  W-BETRAG                PIC -.---.---.--9,99.
       01  W-MELDUNG               PIC X(80).
       PROCEDURE DIVISION.
       DECLARATIVES.
       KUNDEN-FEHLER SECTION.
           USE AFTER STANDARD ERROR PROCEDURE ON KUNDEN-DATEI.
       KF-1.
           DISPLAY "E/A-FEHLER KUNDEN, STATUS " KD-FS UPON KONSOLE.
       END DECLARATIVES.
       HAUPT SECTION.
       H-1.
           OPEN I-O KUNDEN-DATEI
           OPEN INPUT BEWEGUNG
                OUTPUT PROTOKOLL
           PERFORM LESEN-BEWEGUNG
           PERFORM VERARBEITEN UNTIL BW-ENDE
           CLOSE KUNDEN-DATEI BEWEGUNG PROTOKOLL
           DISPLAY "GELESEN: " Z-GELESEN " NEU: " Z-NEU
                   " GEAENDERT: " Z-GEAENDERT UPON KONSOLE
           STOP RUN.
       LESEN-BEWEGUNG SECTION.
       LB-1.
           READ BEWEGUNG
               AT END SET BW-ENDE TO TRUE
               NOT AT END ADD 1 TO Z-GELESEN
           END-READ.
       VERARBEITEN SECTION.
       V-1.
           EVALUATE TRUE
               WHEN BW-NEU
                   PERFORM NEUANLAGE
               WHEN BW-AENDERN
                   PERFORM AENDERUNG
               WHEN BW-LOESCHEN
                   PERFORM LOESCHUNG
               WHEN OTHER
                   MOVE SPACES TO W-MELDUNG
                   STRING "UNGUELTIGE BEWEGUNGSART " DELIMITED BY SIZE
                          BW-ART DELIMITED BY SIZE
                          INTO W-MELDUNG
                   END-STRING
                   PERFORM FEHLER-SCHREIBEN
           END-EVALUATE
           PERFORM LESEN-BEWEGUNG.
       NEUANLAGE SECTION.
       N-1.
           INITIALIZE KUNDEN-SATZ
           MOVE BW-NUMMER TO KD-NUMMER
           MOVE BW-NAME   TO KD-NAME
           MOVE BW-ORT    TO KD-ORT
           MOVE BW-PLZ    TO KD-PLZ
           MOVE BW-BETRAG TO KD-UMSATZ
           SET KD-AKTIV TO TRUE
           WRITE KUNDEN-SATZ
               INVALID KEY
                   MOVE "SATZ SCHON VORHANDEN" TO W-MELDUNG
                   PERFORM FEHLER-SCHREIBEN
               NOT INVALID KEY
                   ADD 1 TO Z-NEU
           END-WRITE.
       AENDERUNG SECTION.
       A-1.
           MOVE BW-NUMMER TO KD-NUMMER
           READ KUNDEN-DATEI WITH NO LOCK
               KEY IS KD-NUMMER
               INVALID KEY
                   MOVE "SATZ NICHT VORHANDEN" TO W-MELDUNG
                   PERFORM FEHLER-SCHREIBEN
                   GO TO A-99
           END-READ
           IF BW-NAME NOT = SPACES
               MOVE BW-NAME TO KD-NAME
           END-IF
           IF BW-ORT NOT = SPACES
               MOVE BW-ORT TO KD-ORT
               IF BW-PLZ NUMERIC AND BW-PLZ > ZERO
                   MOVE BW-PLZ TO KD-PLZ
               ELSE
                   MOVE "PLZ FEHLT" TO W-MELDUNG
                   PERFORM FEHLER-SCHREIBEN
               END-IF
           END-IF
           ADD BW-BETRAG TO KD-UMSATZ
               ON SIZE ERROR
                   MOVE "UMSATZUEBERLAUF" TO W-MELDUNG
                   PERFORM FEHLER-SCHREIBEN
           END-ADD
           REWRITE KUNDEN-SATZ
               INVALID KEY
                   MOVE "REWRITE FEHLER" TO W-MELDUNG
                   PERFORM FEHLER-SCHREIBEN
               NOT INVALID KEY
                   ADD 1 TO Z-GEAENDERT
           END-REWRITE.
       A-99.
           EXIT.
       LOESCHUNG SECTION.
       L-1.
           MOVE BW-NUMMER TO KD-NUMMER
           DELETE KUNDEN-DATEI RECORD
               INVALID KEY
                   MOVE "LOESCHEN NICHT MOEGLICH" TO W-MELDUNG
                   PERFORM FEHLER-SCHREIBEN
           END-DELETE.
       FEHLER-SCHREIBEN SECTION.
       F-1.
           ADD 1 TO Z-FEHLER
           MOVE BW-BETRAG TO W-BETRAG
           MOVE SPACES TO PR-ZEILE
           STRING BW-NUMMER " " W-MELDUNG DELIMITED BY "  "
                  " " W-BETRAG DELIMITED BY SIZE
                  INTO PR-ZEILE
               ON OVERFLOW
                   DISPLAY "PROTOKOLLZEILE ZU LANG" UPON KONSOLE
           END-STRING
           WRITE PR-ZEILE AFTER ADVANCING 1 LINE.
