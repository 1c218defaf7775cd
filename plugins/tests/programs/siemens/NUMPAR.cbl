       IDENTIFICATION DIVISION.
       PROGRAM-ID. NUMPAR.
      *    NUMERISCHE PARAGRAPHEN, ACCEPT UND DISPLAY MIT END-PHRASEN
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           TERMINAL IS TERM.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "F".
       DATA DIVISION.
       FILE SECTION.
       FD  F.
       01  F-SATZ PIC X(80).
       WORKING-STORAGE SECTION.
       01  1ST-FELD PIC X.
       01  B PIC 9.
       01  EOF-SW PIC X VALUE "N".
       PROCEDURE DIVISION.
       0000-STEUER SECTION.
       0000.
           PERFORM 100-INIT
           PERFORM UNTIL EOF-SW = "J"
               READ F
                   AT END MOVE "J" TO EOF-SW
                   NOT AT END
                       IF 1ST-FELD = "A" OR "B"
                           DISPLAY "AB"
                       ELSE
                           DISPLAY "X" UPON TERM "Y"
                       END-IF
               END-READ
           END-PERFORM
           IF B = 1
               READ F AT END MOVE 2 TO B
           ELSE
               MOVE 3 TO B
           END-IF
           ACCEPT 1ST-FELD FROM TERM
               ON EXCEPTION DISPLAY "ERR"
           END-ACCEPT
           DISPLAY "FERTIG" UPON TERM
           END-DISPLAY
           PERFORM 200-ENDE.
       100-INIT.
           OPEN INPUT F.
       200-ENDE.
           CLOSE F
           STOP RUN.
