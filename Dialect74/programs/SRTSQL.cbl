000100 IDENTIFICATION DIVISION.                                         SRTSQL  
000200 PROGRAM-ID. SRTSQL.                                              SRTSQL  
000300 AUTHOR. A T BRENNAN.                                             SRTSQL  
000400 DATE-WRITTEN. MARCH 1988.                                        SRTSQL  
000500 REMARKS. SORTS THE EXTRACT BY KEY, POSTS THE COUNT TO DB2 AND    SRTSQL  
000600     SENDS THE CONFIRMATION MAP. SORT SIZES SET FOR THE 3090.     SRTSQL  
000700 ENVIRONMENT DIVISION.                                            SRTSQL  
000800 CONFIGURATION SECTION.                                           SRTSQL  
000900 SOURCE-COMPUTER. IBM-370 WITH DEBUGGING MODE.                    SRTSQL  
001000 OBJECT-COMPUTER. IBM-370.                                        SRTSQL  
001100 INPUT-OUTPUT SECTION.                                            SRTSQL  
001200 FILE-CONTROL.                                                    SRTSQL  
001300     SELECT IN-FILE ASSIGN TO UT-S-INFILE.                        SRTSQL  
001400     SELECT OUT-FILE ASSIGN TO UT-S-OUTFILE.                      SRTSQL  
001500     SELECT SRT ASSIGN TO UT-S-SORTWK01.                          SRTSQL  
001600 DATA DIVISION.                                                   SRTSQL  
001700 FILE SECTION.                                                    SRTSQL  
001800 FD  IN-FILE LABEL RECORDS STANDARD.                              SRTSQL  
001900 01  IN-REC PIC X(80).                                            SRTSQL  
002000 FD  OUT-FILE LABEL RECORD IS STANDARD.                           SRTSQL  
002100 01  OUT-REC PIC X(80).                                           SRTSQL  
002200 SD  SRT.                                                         SRTSQL  
002300 01  SRT-REC.                                                     SRTSQL  
002400     05  SRT-KEY PIC X(10).                                       SRTSQL  
002500     05  FILLER  PIC X(70).                                       SRTSQL  
002600 WORKING-STORAGE SECTION.                                         SRTSQL  
002700 77  WS-A PIC 9(4) VALUE 0.                                       SRTSQL  
002800 77  WS-B PIC S9(4) COMP.                                         SRTSQL  
002900 77  WS-C PIC X(10).                                              SRTSQL  
003000 PROCEDURE DIVISION.                                              SRTSQL  
003100 P-1.                                                             SRTSQL  
003200     MOVE 100000 TO SORT-CORE-SIZE.                               SRTSQL  
003300     MOVE 5000 TO SORT-FILE-SIZE.                                 SRTSQL  
003400     MOVE 'SORTMSGS' TO SORT-MESSAGE.                             SRTSQL  
003500     MOVE 80 TO SORT-MODE-SIZE.                                   SRTSQL  
003600     SORT SRT ASCENDING KEY SRT-KEY                               SRTSQL  
003700         USING IN-FILE GIVING OUT-FILE.                           SRTSQL  
003800     IF SORT-RETURN > 0 GO TO P-9.                                SRTSQL  
003900D    DISPLAY 'SORT DONE'.                                         SRTSQL  
004000     EXEC SQL WHENEVER SQLERROR GO TO P-9 END-EXEC.               SRTSQL  
004100     IF WS-A = 1                                                  SRTSQL  
004200         EXEC SQL UPDATE T SET C = 1 END-EXEC                     SRTSQL  
004300         MOVE 1 TO WS-B                                           SRTSQL  
004400     ELSE                                                         SRTSQL  
004500         EXEC CICS SEND MAP('M1') MAPSET('MS1')                   SRTSQL  
004600                   ERASE                                          SRTSQL  
004700         END-EXEC.                                                SRTSQL  
004800     EXEC CICS HANDLE CONDITION ERROR(P-9) END-EXEC.              SRTSQL  
004900     MOVE TALLY TO WS-A.                                          SRTSQL  
005000     MOVE WHEN-COMPILED TO WS-C.                                  SRTSQL  
005100     OPEN OUTPUT OUT-FILE NO REWIND.                              SRTSQL  
005200     OPEN INPUT IN-FILE NO REWIND.                                SRTSQL  
005300     CLOSE IN-FILE NO REWIND OUT-FILE LOCK.                       SRTSQL  
005400     MOVE LOW-VALUE TO WS-C. MOVE HIGH-VALUES TO WS-C.            SRTSQL  
005500     MOVE QUOTE TO WS-C. MOVE ZEROES TO WS-A.                     SRTSQL  
005600     IF WS-A EQUAL 0 THEN MOVE 1 TO WS-A.                         SRTSQL  
005700     IF WS-A IS GREATER THAN 0; MOVE 2 TO WS-A,                   SRTSQL  
005800         ADD 1 TO WS-A; ELSE MOVE 3 TO WS-A.                      SRTSQL  
005900     READY TRACE. RESET TRACE.                                    SRTSQL  
006000     PERFORM P-2 THRU P-3.                                        SRTSQL  
006100     GO TO P-9.                                                   SRTSQL  
006200 P-2.                                                             SRTSQL  
006300     SUBTRACT 1 FROM WS-A GIVING WS-B ROUNDED.                    SRTSQL  
006400     MULTIPLY WS-A BY 2 GIVING WS-B.                              SRTSQL  
006500     DIVIDE 2 INTO WS-A.                                          SRTSQL  
006600     DIVIDE WS-A BY 2 GIVING WS-B ROUNDED REMAINDER WS-C.         SRTSQL  
006700     ADD WS-A WS-B GIVING WS-C.                                   SRTSQL  
006800     COMPUTE WS-A WS-B = WS-A * (WS-B - 1).                       SRTSQL  
006900 P-3.                                                             SRTSQL  
007000     EXIT.                                                        SRTSQL  
007100 P-9.                                                             SRTSQL  
007200     SERVICE RELOAD P-2.                                          SRTSQL  
007300     ENTER LINKAGE.                                               SRTSQL  
007400     ENTER COBOL.                                                 SRTSQL  
007500     STOP RUN.                                                    SRTSQL  
