       IDENTIFICATION DIVISION.
       PROGRAM-ID. ICLCALC.
      * Interest calculation subroutine, called from the overnight run
      * with the account record and a reply area.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. ICL-2966.
       OBJECT-COMPUTER. ICL-2966.
       SPECIAL-NAMES.
           QUOTE IS APOSTROPHE
           SIGN CONTROL IS LEADING SEPARATE CHARACTER.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       77  WS-DAYS                    PIC 9(3) COMP.
       77  WS-REMAINDER               PIC 9(3) COMP.
       77  WS-YEARS                   PIC 9(3) COMP.
       77  WS-INTEREST                PIC S9(9)V9(4) COMP-3.
       01  WS-WORK.
           03  WS-PRINCIPAL           PIC S9(9)V99.
           03  WS-RATE                PIC 9V9(6).
           03  WS-CODE                PIC XX.
       01  WS-CALL-NAME               PIC X(8) VALUE 'ICLLOG'.
       LINKAGE SECTION.
       01  LK-ACCOUNT.
           03  LK-PRINCIPAL           PIC S9(9)V99.
           03  LK-RATE                PIC 9V9(6).
           03  LK-CODE                PIC XX.
           03  LK-DAYS                PIC 9(5) COMP.
       01  LK-REPLY.
           03  LK-INTEREST            PIC S9(9)V99 COMP-3.
           03  LK-RESULT              PIC 9.
               88  LK-OK              VALUE 0.
               88  LK-OVERFLOW        VALUE 1.
               88  LK-BAD-CODE        VALUE 2 THRU 9.
       PROCEDURE DIVISION USING LK-ACCOUNT LK-REPLY.
       CALC-START.
           MOVE ZERO TO LK-RESULT.
           MOVE CORRESPONDING LK-ACCOUNT TO WS-WORK.
           IF WS-CODE NOT = 'SI' AND NOT = 'CI'
               MOVE 2 TO LK-RESULT
               GO TO CALC-EXIT.
           DIVIDE LK-DAYS BY 365 GIVING WS-YEARS
               REMAINDER WS-REMAINDER.
           IF WS-CODE = 'SI'
               COMPUTE WS-INTEREST ROUNDED =
                   WS-PRINCIPAL * WS-RATE *
                   (WS-YEARS + WS-REMAINDER / 365)
                   ON SIZE ERROR SET LK-OVERFLOW TO TRUE
           ELSE
               MOVE WS-PRINCIPAL TO WS-INTEREST
               PERFORM COMPOUND-YEAR WS-YEARS TIMES
               COMPUTE WS-INTEREST = WS-INTEREST * (1 + WS-RATE *
                   WS-REMAINDER / 365) - WS-PRINCIPAL.
           IF LK-OK
               COMPUTE LK-INTEREST ROUNDED = WS-INTEREST
           ELSE
               MOVE ZERO TO LK-INTEREST.
           CALL WS-CALL-NAME USING LK-CODE LK-RESULT
               ON OVERFLOW
                   DISPLAY 'ICLLOG NOT LOADED'
           END-CALL.
           CALL SYSLIB 'ICL9CEZTIME' USING WS-DAYS VALUE.
       CALC-EXIT.
           EXIT PROGRAM.
       COMPOUND-YEAR.
           COMPUTE WS-INTEREST = WS-INTEREST * (1 + WS-RATE).
           MULTIPLY 1 BY WS-INTEREST ROUNDED
               ON SIZE ERROR SET LK-OVERFLOW TO TRUE
           END-MULTIPLY.
           SUBTRACT 1 FROM WS-DAYS
               NOT ON SIZE ERROR CONTINUE.
