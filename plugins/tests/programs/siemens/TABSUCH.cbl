       IDENTIFICATION DIVISION.
       PROGRAM-ID. TABSUCH.
      *    TARIFTABELLE LADEN, SORTIERT DURCHSUCHEN
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT TARIF-DATEI ASSIGN TO "TARIFE"
               FILE STATUS IS T-FS.
       DATA DIVISION.
       FILE SECTION.
       FD  TARIF-DATEI
           RECORD IS VARYING IN SIZE FROM 10 TO 40 CHARACTERS
               DEPENDING ON T-LAENGE.
       01  TARIF-SATZ.
           05  TS-SCHLUESSEL       PIC X(4).
           05  TS-SATZ             PIC 9(3)V9(4).
           05  TS-TEXT             PIC X(29).
       WORKING-STORAGE SECTION.
       01  T-FS                    PIC XX.
       01  T-LAENGE                PIC 9(4) COMP.
       01  T-ANZAHL                PIC 9(4) COMP VALUE ZERO.
       01  TARIF-TABELLE.
           05  TARIF OCCURS 1 TO 500 TIMES
                   DEPENDING ON T-ANZAHL
                   ASCENDING KEY IS TT-SCHLUESSEL
                   INDEXED BY TX.
               10  TT-SCHLUESSEL   PIC X(4).
               10  TT-SATZ         PIC 9(3)V9(4).
               10  TT-TEXT         PIC X(29).
       01  MONATS-TABELLE.
           05  FILLER              PIC X(9) VALUE "JANUAR".
           05  FILLER              PIC X(9) VALUE "FEBRUAR".
           05  FILLER              PIC X(9) VALUE "MAERZ".
       01  MONATE REDEFINES MONATS-TABELLE.
           05  MONAT PIC X(9) OCCURS 3 TIMES INDEXED BY MX.
       01  MATRIX.
           05  ZEILE OCCURS 10 TIMES INDEXED BY ZX.
               10  SPALTE OCCURS 12 TIMES INDEXED BY SX.
                   15  WERT        PIC S9(7) COMP-3.
       01  SUCH-SCHLUESSEL         PIC X(4).
       01  GEFUNDEN-SATZ           PIC 9(3)V9(4).
       01  I                       PIC 99 COMP.
       01  J                       PIC 99 COMP.
       01  SUMME                   PIC S9(9) COMP-3.
       01  MONATS-NAME             PIC X(9).
       01  EINGABE                 PIC X(40).
       01  TEIL-1                  PIC X(10).
       01  TEIL-2                  PIC X(10).
       01  TEIL-3                  PIC X(10).
       01  ANZ-TEILE               PIC 99.
       01  ANZ-LEER                PIC 99.
       PROCEDURE DIVISION.
       ANFANG.
           PERFORM LADEN
           MOVE "A100" TO SUCH-SCHLUESSEL
           SEARCH ALL TARIF
               AT END
                   DISPLAY "TARIF " SUCH-SCHLUESSEL " FEHLT"
                   MOVE ZERO TO GEFUNDEN-SATZ
               WHEN TT-SCHLUESSEL (TX) = SUCH-SCHLUESSEL
                   MOVE TT-SATZ (TX) TO GEFUNDEN-SATZ
           END-SEARCH
           SET MX TO 1
           SEARCH MONAT VARYING I
               AT END MOVE SPACES TO MONATS-NAME
               WHEN MONAT (MX) (1:3) = "FEB"
                   MOVE MONAT (MX) TO MONATS-NAME
               WHEN MONAT (MX) = SPACES
                   NEXT SENTENCE
           END-SEARCH
           PERFORM VARYING ZX FROM 1 BY 1 UNTIL ZX > 10
                   AFTER SX FROM 1 BY 1 UNTIL SX > 12
               MOVE ZERO TO WERT (ZX, SX)
           END-PERFORM
           MOVE ZERO TO SUMME
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 10
               PERFORM VARYING J FROM 1 BY 1 UNTIL J > 12
                   IF WERT (I J) > ZERO
                       ADD WERT (I J) TO SUMME
                   ELSE
                       IF WERT (I J) < -1000
                           EXIT PERFORM
                       END-IF
                   END-IF
               END-PERFORM
           END-PERFORM
           MOVE "AB;CD;;EF" TO EINGABE
           UNSTRING EINGABE DELIMITED BY ";" OR ALL SPACES
               INTO TEIL-1 TEIL-2 TEIL-3
               TALLYING IN ANZ-TEILE
               ON OVERFLOW DISPLAY "ZU VIELE TEILE"
           END-UNSTRING
           INSPECT EINGABE TALLYING ANZ-LEER FOR ALL SPACES
           INSPECT EINGABE REPLACING ALL ";" BY ","
                                     FIRST "A" BY "B"
           INSPECT EINGABE CONVERTING "abcdef" TO "ABCDEF"
           COMPUTE SUMME ROUNDED = SUMME * 1.5 / (I + 1) ** 2
               ON SIZE ERROR MOVE ZERO TO SUMME
           END-COMPUTE
           STOP RUN.
       LADEN.
           OPEN INPUT TARIF-DATEI
           IF T-FS NOT = "00"
               DISPLAY "OPEN FEHLER " T-FS
               STOP RUN
           END-IF
           PERFORM TEST AFTER UNTIL T-FS NOT = "00"
               READ TARIF-DATEI
                   AT END CONTINUE
                   NOT AT END
                       ADD 1 TO T-ANZAHL
                       MOVE TARIF-SATZ TO TARIF (T-ANZAHL)
               END-READ
           END-PERFORM
           CLOSE TARIF-DATEI.
