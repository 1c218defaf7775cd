000100 IDENTIFICATION DIVISION.                                         CREDCHK 
000200 PROGRAM-ID. CREDCHK.                                             CREDCHK 
000300 AUTHOR. L FERREIRA.                                              CREDCHK 
000400 DATE-WRITTEN. AUGUST 1980.                                       CREDCHK 
000500 REMARKS. CREDIT CHECK: SETS THE DECISION CODE FROM THE NESTED    CREDCHK 
000600     LIMIT TESTS.                                                 CREDCHK 
000700 ENVIRONMENT DIVISION.                                            CREDCHK 
000800 INPUT-OUTPUT SECTION.                                            CREDCHK 
000900 FILE-CONTROL.                                                    CREDCHK 
001000     SELECT F ASSIGN TO UT-S-F.                                   CREDCHK 
001100 DATA DIVISION.                                                   CREDCHK 
001200 FILE SECTION.                                                    CREDCHK 
001300 FD  F LABEL RECORDS ARE STANDARD.                                CREDCHK 
001400 01  F-REC PIC X(80).                                             CREDCHK 
001500 WORKING-STORAGE SECTION.                                         CREDCHK 
001600 77  A PIC 9 VALUE 0.                                             CREDCHK 
001700 77  B PIC 9 VALUE 0.                                             CREDCHK 
001800 77  C PIC 9 VALUE 0.                                             CREDCHK 
001900 01  TBL.                                                         CREDCHK 
002000     05  T-E PIC X OCCURS 9 INDEXED BY TX.                        CREDCHK 
002100 PROCEDURE DIVISION.                                              CREDCHK 
002200 P-1.                                                             CREDCHK 
002300     IF A = 1                                                     CREDCHK 
002400         IF B = 1                                                 CREDCHK 
002500             IF C = 1                                             CREDCHK 
002600                 MOVE 1 TO A                                      CREDCHK 
002700             ELSE                                                 CREDCHK 
002800                 MOVE 2 TO A                                      CREDCHK 
002900         ELSE                                                     CREDCHK 
003000             NEXT SENTENCE                                        CREDCHK 
003100     ELSE                                                         CREDCHK 
003200         IF B = 2                                                 CREDCHK 
003300             READ F AT END MOVE 3 TO A                            CREDCHK 
003400         ELSE                                                     CREDCHK 
003500             MOVE 4 TO A.                                         CREDCHK 
003600     IF A = 1                                                     CREDCHK 
003700         SEARCH T-E AT END MOVE 1 TO B                            CREDCHK 
003800             WHEN T-E (TX) = 'X' MOVE 2 TO B                      CREDCHK 
003900     ELSE                                                         CREDCHK 
004000         ADD 1 TO A ON SIZE ERROR MOVE 0 TO A.                    CREDCHK 
004100     IF A = 1 AND (B = 2 OR C NOT = 3) OR NOT A > B               CREDCHK 
004200         ON 3 MOVE 1 TO C                                         CREDCHK 
004300     ELSE                                                         CREDCHK 
004400         MOVE 2 TO C.                                             CREDCHK 
004500     IF A IS NOT EQUAL TO B AND A IS LESS THAN C                  CREDCHK 
004600         GO TO P-2                                                CREDCHK 
004700     OTHERWISE                                                    CREDCHK 
004800         PERFORM P-2.                                             CREDCHK 
004900     IF A = 1 MOVE 1 TO B ELSE NEXT SENTENCE.                     CREDCHK 
005000     IF A > 1 AND < 5 OR = 9 MOVE 2 TO B.                         CREDCHK 
005100     IF A NOT > 1 OR NOT LESS 5 MOVE 2 TO B.                      CREDCHK 
005200 P-2.                                                             CREDCHK 
005300     STOP RUN.                                                    CREDCHK 
