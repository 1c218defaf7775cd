       IDENTIFICATION DIVISION.
       PROGRAM-ID. PRUEFZ.
      *    UNTERPROGRAMM: PRUEFZIFFER MODULO 11 BERECHNEN UND PRUEFEN
       ENVIRONMENT DIVISION.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  W-SUMME                 PIC 9(5) COMP.
       01  W-REST                  PIC 9(3) COMP.
       01  W-QUOT                  PIC 9(5) COMP.
       01  W-IX                    PIC 99 COMP.
       01  GEWICHTE-WERTE          PIC X(8) VALUE "23456723".
       01  GEWICHTE REDEFINES GEWICHTE-WERTE.
           05  GEWICHT             PIC 9 OCCURS 8.
       LINKAGE SECTION.
       01  L-NUMMER.
           05  L-ZIFFER            PIC 9 OCCURS 8.
       01  L-PRUEFZIFFER           PIC 9.
       01  L-RC                    PIC S9(4) COMP.
       PROCEDURE DIVISION USING L-NUMMER L-PRUEFZIFFER L-RC.
       BERECHNEN.
           MOVE ZERO TO W-SUMME L-RC
           IF L-NUMMER NOT NUMERIC
               MOVE 8 TO L-RC
               GOBACK
           END-IF
           PERFORM VARYING W-IX FROM 1 BY 1 UNTIL W-IX > 8
               COMPUTE W-SUMME = W-SUMME
                               + L-ZIFFER (W-IX) * GEWICHT (W-IX)
           END-PERFORM
           DIVIDE W-SUMME BY 11 GIVING W-QUOT REMAINDER W-REST
           EVALUATE W-REST
               WHEN 0
                   MOVE 0 TO L-PRUEFZIFFER
               WHEN 1
                   MOVE 4 TO L-RC
               WHEN OTHER
                   SUBTRACT W-REST FROM 11 GIVING L-PRUEFZIFFER
           END-EVALUATE
           GOBACK.
       PRUEFEN.
           ENTRY "PRUEFZP" USING L-NUMMER L-PRUEFZIFFER L-RC.
           MOVE L-PRUEFZIFFER TO W-REST
           PERFORM BERECHNEN
           IF W-REST NOT = L-PRUEFZIFFER
               MOVE 12 TO L-RC
           END-IF
           EXIT PROGRAM.
