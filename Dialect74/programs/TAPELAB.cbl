000100 IDENTIFICATION DIVISION.                                         TAPELAB 
000200 PROGRAM-ID. TAPELAB.                                             TAPELAB 
000300 AUTHOR. H NAKAMURA.                                              TAPELAB 
000400 DATE-WRITTEN. 10/02/77.                                          TAPELAB 
000500 REMARKS. COPIES THE LABELLED TAPE, WITH LABEL AND ERROR EXITS,   TAPELAB 
000600     EDITING THE AMOUNTS FOR THE PRINTED COPY.                    TAPELAB 
000700 ENVIRONMENT DIVISION.                                            TAPELAB 
000800 INPUT-OUTPUT SECTION.                                            TAPELAB 
000900 FILE-CONTROL.                                                    TAPELAB 
001000     SELECT T-FILE ASSIGN TO UT-2400-S-TFILE.                     TAPELAB 
001100     SELECT P-FILE ASSIGN TO UR-1403-S-PRINT.                     TAPELAB 
001200 DATA DIVISION.                                                   TAPELAB 
001300 FILE SECTION.                                                    TAPELAB 
001400 FD  T-FILE                                                       TAPELAB 
001500     RECORDING MODE IS S                                          TAPELAB 
001600     BLOCK CONTAINS 0 CHARACTERS                                  TAPELAB 
001700     RECORD CONTAINS 80                                           TAPELAB 
001800     LABEL RECORDS ARE STANDARD                                   TAPELAB 
001900     VALUE OF FILE-ID 'TFILE01' SERIAL-NUMBER '000123'.           TAPELAB 
002000 01  T-REC.                                                       TAPELAB 
002100     05  T-KEY  PIC X(10).                                        TAPELAB 
002200     05  T-AMT  PIC S9(5)V99.                                     TAPELAB 
002300     05  T-ED   PIC ***,**9.99DB.                                 TAPELAB 
002400     05  T-ED2  PIC 99/99/99.                                     TAPELAB 
002500     05  T-ED3  PIC 9B9B9B000.                                    TAPELAB 
002600     05  T-ED4  PIC -(6)9.99.                                     TAPELAB 
002700     05  T-ED5  PIC +++9.                                         TAPELAB 
002800     05  FILLER PIC X(12).                                        TAPELAB 
002900 01  T-REC-2 REDEFINES T-REC PIC X(64).                           TAPELAB 
003000 FD  P-FILE                                                       TAPELAB 
003100     LABEL RECORDS ARE OMITTED.                                   TAPELAB 
003200 01  P-LINE PIC X(133).                                           TAPELAB 
003300 WORKING-STORAGE SECTION.                                         TAPELAB 
003400 77  WS-NEG PIC S9V99 VALUE -1.50.                                TAPELAB 
003500 77  WS-POS PIC S9 VALUE +0.                                      TAPELAB 
003600 77  WS-Q   PIC X VALUE QUOTES.                                   TAPELAB 
003700 01  WS-STATE PIC 99.                                             TAPELAB 
003800     88  WS-VALID   VALUES ARE 1 THROUGH 10 20 30 THRU 39.        TAPELAB 
003900     88  WS-SPECIAL VALUE IS 99.                                  TAPELAB 
004000 01  WS-GROUP.                                                    TAPELAB 
004100     02  WS-ITEM OCCURS 10 TIMES.                                 TAPELAB 
004200         03  WS-SUB-ITEM PIC X(3) OCCURS 4 TIMES.                 TAPELAB 
004300     02  WS-NUM PIC 9(5) COMPUTATIONAL.                           TAPELAB 
004400     02  WS-NUM-1 PIC 9(5) COMPUTATIONAL-1.                       TAPELAB 
004500     02  WS-SYNC PIC S9(8) COMP SYNCHRONIZED LEFT.                TAPELAB 
004600     02  WS-JUST PIC X(5) JUST.                                   TAPELAB 
004700 PROCEDURE DIVISION.                                              TAPELAB 
004800 DECLARATIVES.                                                    TAPELAB 
004900 S-1 SECTION.                                                     TAPELAB 
005000     USE AFTER STANDARD ERROR PROCEDURE ON INPUT.                 TAPELAB 
005100 S-1-P.                                                           TAPELAB 
005200     EXIT.                                                        TAPELAB 
005300 S-2 SECTION.                                                     TAPELAB 
005400     USE AFTER ERROR PROCEDURE ON T-FILE GIVING WS-STATE WS-NUM.  TAPELAB 
005500 S-2-P.                                                           TAPELAB 
005600     EXIT.                                                        TAPELAB 
005700 S-3 SECTION.                                                     TAPELAB 
005800     USE AFTER STANDARD ENDING REEL LABEL PROCEDURE ON OUTPUT.    TAPELAB 
005900 S-3-P.                                                           TAPELAB 
006000     EXIT.                                                        TAPELAB 
006100 END DECLARATIVES.                                                TAPELAB 
006200 M SECTION.                                                       TAPELAB 
006300 M-1.                                                             TAPELAB 
006400     MOVE WS-SUB-ITEM (2, 3) TO WS-Q.                             TAPELAB 
006500     MOVE WS-SUB-ITEM (WS-STATE 1) TO WS-Q.                       TAPELAB 
006600     STOP RUN.                                                    TAPELAB 
