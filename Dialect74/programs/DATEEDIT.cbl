000100 IDENTIFICATION DIVISION.                                         DATEEDIT
000200 PROGRAM-ID. DATEEDIT.                                            DATEEDIT
000300 AUTHOR. M KOWALSKI.                                              DATEEDIT
000400 DATE-WRITTEN. 06/14/83.                                          DATEEDIT
000500 REMARKS. CALLED ROUTINE - CHECKS A GREGORIAN DATE MMDDYY PASSED  DATEEDIT
000600     BY THE CALLER AND RETURNS A CODE. ENTRY DATEJUL GIVES THE DAYDATEEDIT
000700     OF THE YEAR.                                                 DATEEDIT
000800 ENVIRONMENT DIVISION.                                            DATEEDIT
000900 CONFIGURATION SECTION.                                           DATEEDIT
001000 SOURCE-COMPUTER. IBM-370.                                        DATEEDIT
001100 OBJECT-COMPUTER. IBM-370.                                        DATEEDIT
001200 DATA DIVISION.                                                   DATEEDIT
001300 WORKING-STORAGE SECTION.                                         DATEEDIT
001400 77  WS-SUB                   PIC S9(4)  COMP.                    DATEEDIT
001500 77  WS-REM                   PIC S9(4)  COMP.                    DATEEDIT
001600 77  WS-QUOT                  PIC S9(4)  COMP.                    DATEEDIT
001700 01  WS-DAYS-TABLE.                                               DATEEDIT
001800     05  FILLER               PIC X(24)  VALUE                    DATEEDIT
001900         '312831303130313130313031'.                              DATEEDIT
002000 01  WS-DAYS-REDEF REDEFINES WS-DAYS-TABLE.                       DATEEDIT
002100     05  WS-DAYS              PIC 99     OCCURS 12 TIMES.         DATEEDIT
002200 LINKAGE SECTION.                                                 DATEEDIT
002300 01  LK-DATE.                                                     DATEEDIT
002400     05  LK-MM                PIC 99.                             DATEEDIT
002500     05  LK-DD                PIC 99.                             DATEEDIT
002600     05  LK-YY                PIC 99.                             DATEEDIT
002700 01  LK-RETURN-CODE           PIC 9.                              DATEEDIT
002800     88  LK-DATE-OK                      VALUE 0.                 DATEEDIT
002900     88  LK-DATE-BAD                     VALUE 1.                 DATEEDIT
003000 01  LK-JULIAN                PIC 9(3)   COMP-3.                  DATEEDIT
003100 PROCEDURE DIVISION USING LK-DATE LK-RETURN-CODE.                 DATEEDIT
003200 0000-CHECK-DATE.                                                 DATEEDIT
003300     NOTE THE MONTH IS CHECKED FIRST, THEN THE DAY AGAINST THE    DATEEDIT
003400          TABLE; FEBRUARY OF A LEAP YEAR HAS 29 DAYS.             DATEEDIT
003500     MOVE 0 TO LK-RETURN-CODE.                                    DATEEDIT
003600     IF LK-MM NOT NUMERIC OR LK-DD NOT NUMERIC                    DATEEDIT
003700         MOVE 1 TO LK-RETURN-CODE                                 DATEEDIT
003800         GO TO 0000-EXIT.                                         DATEEDIT
003900     IF LK-MM LESS THAN 1 OR LK-MM GREATER THAN 12                DATEEDIT
004000         MOVE 1 TO LK-RETURN-CODE                                 DATEEDIT
004100         GO TO 0000-EXIT.                                         DATEEDIT
004200     DIVIDE LK-YY BY 4 GIVING WS-QUOT REMAINDER WS-REM.           DATEEDIT
004300     MOVE LK-MM TO WS-SUB.                                        DATEEDIT
004400     IF WS-SUB = 2 AND WS-REM = ZERO                              DATEEDIT
004500         IF LK-DD GREATER THAN 29                                 DATEEDIT
004600             MOVE 1 TO LK-RETURN-CODE                             DATEEDIT
004700         ELSE                                                     DATEEDIT
004800             NEXT SENTENCE                                        DATEEDIT
004900     ELSE                                                         DATEEDIT
005000         IF LK-DD GREATER THAN WS-DAYS (WS-SUB) OR LK-DD = ZERO   DATEEDIT
005100             MOVE 1 TO LK-RETURN-CODE.                            DATEEDIT
005200 0000-EXIT.                                                       DATEEDIT
005300     GOBACK.                                                      DATEEDIT
005400*                                                                 DATEEDIT
005500     ENTRY 'DATEJUL' USING LK-DATE LK-JULIAN.                     DATEEDIT
005600 1000-JULIAN.                                                     DATEEDIT
005700     MOVE LK-DD TO LK-JULIAN.                                     DATEEDIT
005800     PERFORM 1100-ADD-MONTH VARYING WS-SUB FROM 1 BY 1            DATEEDIT
005900         UNTIL WS-SUB NOT LESS THAN LK-MM.                        DATEEDIT
006000     GOBACK.                                                      DATEEDIT
006100 1100-ADD-MONTH.                                                  DATEEDIT
006200     ADD WS-DAYS (WS-SUB) TO LK-JULIAN.                           DATEEDIT
