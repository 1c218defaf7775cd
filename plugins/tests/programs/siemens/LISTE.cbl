       IDENTIFICATION DIVISION.
       PROGRAM-ID. LISTE.
      *    UMSATZLISTE NACH ORT, AB EINER START-NUMMER
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           C01 IS NEUE-SEITE
           DECIMAL-POINT IS COMMA.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT KUNDEN-DATEI ASSIGN TO "KUNDEN"
               ORGANIZATION INDEXED
               ACCESS DYNAMIC
               RECORD KEY KD-NUMMER
               FILE STATUS KD-FS.
           SELECT DRUCK ASSIGN TO PRINTER.
       DATA DIVISION.
       FILE SECTION.
       FD  KUNDEN-DATEI.
           COPY KUNDREC.
       FD  DRUCK
           LABEL RECORDS ARE OMITTED.
       01  DRUCKZEILE              PIC X(132).
       WORKING-STORAGE SECTION.
       77  KD-FS                   PIC XX.
       77  ZEILEN                  PIC 99 VALUE 99.
       77  SEITE                   PIC 9(4) VALUE ZERO.
       77  MAX-ZEILEN              PIC 99 VALUE 60.
       01  DATUM.
           05  D-JJ                PIC 99.
           05  D-MM                PIC 99.
           05  D-TT                PIC 99.
       01  WOCHENTAG               PIC 9.
       01  SUMMEN.
           05  S-ORT               PIC S9(11)V99 COMP-3 VALUE ZERO.
           05  S-GESAMT            PIC S9(11)V99 COMP-3 VALUE ZERO.
       01  ALT-ORT                 PIC X(20) VALUE LOW-VALUE.
       01  UEBERSCHRIFT-1.
           05  FILLER              PIC X(10) VALUE "UMSATZ".
           05  FILLER              PIC X(10) VALUE "LISTE VOM ".
           05  U-TT                PIC 99.
           05  FILLER              PIC X VALUE ".".
           05  U-MM                PIC 99.
           05  FILLER              PIC X VALUE ".".
           05  U-JJ                PIC 99.
           05  FILLER              PIC X(90) VALUE SPACES.
           05  FILLER              PIC X(6) VALUE "SEITE ".
           05  U-SEITE             PIC Z.ZZ9.
       01  POSTEN-ZEILE.
           05  P-NUMMER            PIC Z(7)9.
           05  FILLER              PIC XX VALUE SPACES.
           05  P-NAME              PIC X(30).
           05  FILLER              PIC XX VALUE SPACES.
           05  P-ORT               PIC X(20).
           05  FILLER              PIC XX VALUE SPACES.
           05  P-UMSATZ            PIC ---.---.---.--9,99.
       01  SUMMEN-ZEILE.
           05  FILLER              PIC X(44) VALUE SPACES.
           05  SZ-TEXT             PIC X(20).
           05  SZ-BETRAG           PIC ---.---.---.--9,99.
       01  ENDE-SW                 PIC X VALUE "N".
           88  DATEI-ENDE          VALUE "J".
       PROCEDURE DIVISION.
       STEUERUNG.
           ACCEPT DATUM FROM DATE
           ACCEPT WOCHENTAG FROM DAY-OF-WEEK
           MOVE D-TT TO U-TT
           MOVE D-MM TO U-MM
           MOVE D-JJ TO U-JJ
           OPEN INPUT KUNDEN-DATEI
                OUTPUT DRUCK
           MOVE 1000 TO KD-NUMMER
           START KUNDEN-DATEI KEY IS NOT LESS THAN KD-NUMMER
               INVALID KEY
                   SET DATEI-ENDE TO TRUE
           END-START
           PERFORM UNTIL DATEI-ENDE
               READ KUNDEN-DATEI NEXT RECORD
                   AT END
                       SET DATEI-ENDE TO TRUE
                   NOT AT END
                       PERFORM POSTEN
               END-READ
           END-PERFORM
           IF ALT-ORT NOT = LOW-VALUE
               PERFORM ORT-SUMME
           END-IF
           MOVE "GESAMTSUMME" TO SZ-TEXT
           MOVE S-GESAMT TO SZ-BETRAG
           WRITE DRUCKZEILE FROM SUMMEN-ZEILE AFTER 2 LINES
           CLOSE KUNDEN-DATEI DRUCK
           STOP RUN.
       POSTEN.
           IF KD-ORT NOT = ALT-ORT
               IF ALT-ORT NOT = LOW-VALUE
                   PERFORM ORT-SUMME
               END-IF
               MOVE KD-ORT TO ALT-ORT
           END-IF
           IF ZEILEN >= MAX-ZEILEN
               PERFORM KOPF
           END-IF
           MOVE KD-NUMMER TO P-NUMMER
           MOVE KD-NAME TO P-NAME
           MOVE KD-ORT TO P-ORT
           MOVE KD-UMSATZ TO P-UMSATZ
           ADD KD-UMSATZ TO S-ORT S-GESAMT
           WRITE DRUCKZEILE FROM POSTEN-ZEILE AFTER ADVANCING 1
           ADD 1 TO ZEILEN.
       ORT-SUMME.
           MOVE "SUMME ORT" TO SZ-TEXT
           MOVE S-ORT TO SZ-BETRAG
           WRITE DRUCKZEILE FROM SUMMEN-ZEILE AFTER 2
           MOVE ZERO TO S-ORT
           ADD 2 TO ZEILEN.
       KOPF.
           ADD 1 TO SEITE
           MOVE SEITE TO U-SEITE
           WRITE DRUCKZEILE FROM UEBERSCHRIFT-1
               AFTER ADVANCING NEUE-SEITE
           MOVE SPACES TO DRUCKZEILE
           WRITE DRUCKZEILE AFTER 1
           MOVE 2 TO ZEILEN.
