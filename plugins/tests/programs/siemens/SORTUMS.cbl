       IDENTIFICATION DIVISION.
       PROGRAM-ID. SORTUMS.
      *    UMSAETZE NACH ORT UND BETRAG SORTIEREN, KLEINBETRAEGE WEG
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OPTIONAL EINGABE ASSIGN TO "UMSAETZE"
               FILE STATUS IS E-FS.
           SELECT SORTDATEI ASSIGN TO "SORTWK1".
           SELECT AUSGABE ASSIGN TO "UMSSORT"
               ORGANIZATION IS RELATIVE
               ACCESS MODE IS SEQUENTIAL
               RELATIVE KEY IS A-NR.
       DATA DIVISION.
       FILE SECTION.
       FD  EINGABE.
       01  E-SATZ.
           05  E-ORT               PIC X(20).
           05  E-BETRAG            PIC S9(9)V99.
           05  E-REST              PIC X(49).
       SD  SORTDATEI.
       01  S-SATZ.
           05  S-ORT               PIC X(20).
           05  S-BETRAG            PIC S9(9)V99.
           05  S-REST              PIC X(49).
       FD  AUSGABE.
       01  A-SATZ                  PIC X(80).
       WORKING-STORAGE SECTION.
       01  E-FS                    PIC XX.
       01  A-NR                    PIC 9(6) COMP.
       01  GRENZE                  PIC S9(9)V99 VALUE 100.
       01  ENDE-SW                 PIC X.
           88  ENDE                VALUE "J".
           88  NICHT-ENDE          VALUE "N".
       01  Z-SORT                  PIC 9(7) COMP-3 VALUE 0.
       PROCEDURE DIVISION.
       STEUER SECTION.
       S-1.
           SORT SORTDATEI
               ON ASCENDING KEY S-ORT
               ON DESCENDING KEY S-BETRAG
               WITH DUPLICATES IN ORDER
               INPUT PROCEDURE IS AUSWAHL
               OUTPUT PROCEDURE IS AUSGEBEN THRU AUSGEBEN-ENDE
           IF SORT-RETURN NOT = ZERO
               DISPLAY "SORT FEHLER " SORT-RETURN
               MOVE 16 TO RETURN-CODE
           END-IF
           STOP RUN.
       AUSWAHL SECTION.
       AW-1.
           SET NICHT-ENDE TO TRUE
           OPEN INPUT EINGABE
           PERFORM WITH TEST BEFORE UNTIL ENDE
               READ EINGABE
                   AT END SET ENDE TO TRUE
                   NOT AT END
                       IF E-BETRAG NOT < GRENZE
                           RELEASE S-SATZ FROM E-SATZ
                       END-IF
               END-READ
           END-PERFORM
           CLOSE EINGABE.
       AUSGEBEN SECTION.
       AG-1.
           OPEN OUTPUT AUSGABE
           MOVE ZERO TO A-NR
           SET NICHT-ENDE TO TRUE.
       AG-2.
           RETURN SORTDATEI INTO A-SATZ
               AT END
                   GO TO AG-9
           END-RETURN
           ADD 1 TO Z-SORT
           WRITE A-SATZ
               INVALID KEY DISPLAY "SCHREIBFEHLER " A-NR
           END-WRITE
           GO TO AG-2.
       AG-9.
           CLOSE AUSGABE.
       AUSGEBEN-ENDE SECTION.
       AE-1.
           EXIT.
