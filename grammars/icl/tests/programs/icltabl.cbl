       IDENTIFICATION DIVISION.
       PROGRAM-ID. ICLTABL.
      * Rate table look-up and word counting: a keyed table searched
      * with SEARCH ALL, a serial SEARCH, two-level tables and INSPECT.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. ICL-2966.
       OBJECT-COMPUTER. ICL-2966.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  RATE-VALUES.
           03  FILLER                 PIC X(9) VALUE "AAA012500".
           03  FILLER                 PIC X(9) VALUE "BBB015000".
           03  FILLER                 PIC X(9) VALUE "CCC017500".
           03  FILLER                 PIC X(9) VALUE "DDD020000".
           03  FILLER                 PIC X(9) VALUE "EEE022500".
       01  RATE-TABLE REDEFINES RATE-VALUES.
           03  RATE-ENTRY             OCCURS 5 TIMES
                                      ASCENDING KEY IS RATE-CODE
                                      INDEXED BY RATE-IX.
               05  RATE-CODE          PIC X(3).
               05  RATE-PCT           PIC 9(4)V99.
       01  MONTH-TABLE.
           03  MONTH-ROW              OCCURS 12 INDEXED BY MX.
               05  MONTH-NAME         PIC X(9).
               05  MONTH-DAYS         PIC 99.
               05  MONTH-SALES        PIC S9(7)V99 COMP-3
                                      OCCURS 31 INDEXED BY DX.
       01  WS-WORDS.
           03  WS-WORD                PIC X(12) OCCURS 20 TIMES.
       01  WS-TEXT                    PIC X(80).
       01  WS-CODE                    PIC X(3).
       01  WS-RATE                    PIC 9(4)V99.
       01  WS-AMOUNT                  PIC S9(9)V99 COMP-3.
       01  WS-TOTAL                   PIC S9(9)V99 COMP-3.
       01  WS-SUB                     PIC 99 COMP.
       01  WS-DAY                     PIC 99 COMP.
       01  WS-COUNT                   PIC 9(4) COMP.
       01  WS-SPACES                  PIC 9(4) COMP.
       01  WS-PTR                     PIC 99 COMP.
       01  WS-FOUND                   PIC X.
           88  FOUND                  VALUE "Y".
           88  NOT-FOUND              VALUE "N".
       PROCEDURE DIVISION.
       MAIN-PARA.
           MOVE "CCC" TO WS-CODE.
           PERFORM FIND-RATE.
           IF FOUND
               COMPUTE WS-AMOUNT ROUNDED = WS-AMOUNT * WS-RATE / 100
                   ON SIZE ERROR MOVE ZERO TO WS-AMOUNT.
           PERFORM CLEAR-MONTH VARYING MX FROM 1 BY 1 UNTIL MX > 12.
           PERFORM ADD-DAY VARYING WS-SUB FROM 1 BY 1 UNTIL WS-SUB > 12
               AFTER WS-DAY FROM 1 BY 1 UNTIL WS-DAY > 31.
           PERFORM FIND-MONTH.
           MOVE "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"
               TO WS-TEXT.
           INSPECT WS-TEXT TALLYING WS-SPACES FOR ALL SPACES
               REPLACING ALL "O" BY "0".
           INSPECT WS-TEXT REPLACING FIRST "THE" BY "A  "
                                     LEADING SPACES BY "*".
           INSPECT WS-TEXT TALLYING WS-COUNT FOR CHARACTERS
               BEFORE INITIAL "FOX".
           MOVE 1 TO WS-PTR.
           MOVE ZERO TO WS-COUNT.
           PERFORM SPLIT-WORD 20 TIMES.
           STOP RUN.
       FIND-RATE.
           SET NOT-FOUND TO TRUE.
           SEARCH ALL RATE-ENTRY
               AT END DISPLAY "NO RATE FOR " WS-CODE
               WHEN RATE-CODE (RATE-IX) = WS-CODE
                   MOVE RATE-PCT (RATE-IX) TO WS-RATE
                   SET FOUND TO TRUE.
       CLEAR-MONTH.
           MOVE SPACES TO MONTH-NAME (MX).
           MOVE 31 TO MONTH-DAYS (MX).
           PERFORM CLEAR-DAY VARYING DX FROM 1 BY 1 UNTIL DX > 31.
       CLEAR-DAY.
           MOVE ZERO TO MONTH-SALES (MX DX).
       ADD-DAY.
           IF WS-DAY NOT > MONTH-DAYS (WS-SUB)
               ADD MONTH-SALES (WS-SUB WS-DAY) TO WS-TOTAL
               IF WS-DAY > 1
                   IF MONTH-SALES (WS-SUB WS-DAY) <
                      MONTH-SALES (WS-SUB WS-DAY - 1)
                       ADD 1 TO WS-COUNT.
       FIND-MONTH.
           SET MX TO 1.
           SEARCH MONTH-ROW VARYING WS-SUB
               AT END MOVE "N" TO WS-FOUND
               WHEN MONTH-NAME (MX) = "JUNE"
                   SET DX TO 1
                   SET DX UP BY 14
                   MOVE MONTH-SALES (MX DX) TO WS-AMOUNT
               WHEN MONTH-DAYS (MX) = ZERO
                   NEXT SENTENCE.
       SPLIT-WORD.
           IF WS-PTR < 80
               ADD 1 TO WS-COUNT
               UNSTRING WS-TEXT DELIMITED BY ALL SPACE
                   INTO WS-WORD (WS-COUNT)
                   WITH POINTER WS-PTR
                   ON OVERFLOW MOVE 80 TO WS-PTR
               END-UNSTRING.
