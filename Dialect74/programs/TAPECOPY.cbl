000010 IDENTIFICATION DIVISION.                                         TAPECOPY
000020 PROGRAM-ID. TAPECOPY.                                            TAPECOPY
000030 AUTHOR. SYSTEMS PROGRAMMING.                                     TAPECOPY
000040 DATE-WRITTEN. 09/21/76.                                          TAPECOPY
000050 DATE-COMPILED.                                                   TAPECOPY
000060*                                                                 TAPECOPY
000070*    COPIES THE WEEKLY HISTORY TAPE BACKWARDS ONTO A NEW REEL,    TAPECOPY
000080*    TRANSLATING THE LOWER CASE STATUS CODES AND COUNTING THE     TAPECOPY
000090*    RECORDS THAT CARRY A REVERSAL MARK.                          TAPECOPY
000100*                                                                 TAPECOPY
000110 ENVIRONMENT DIVISION.                                            TAPECOPY
000120 CONFIGURATION SECTION.                                           TAPECOPY
000130 SOURCE-COMPUTER. IBM-370-145.                                    TAPECOPY
000140 OBJECT-COMPUTER. IBM-370-145.                                    TAPECOPY
000150 INPUT-OUTPUT SECTION.                                            TAPECOPY
000160 FILE-CONTROL.                                                    TAPECOPY
000170     SELECT OLD-HISTORY ASSIGN TO UT-2400-S-HISTIN.               TAPECOPY
000180     SELECT NEW-HISTORY ASSIGN TO UT-2400-S-HISTOUT.              TAPECOPY
000190*                                                                 TAPECOPY
000200 DATA DIVISION.                                                   TAPECOPY
000210 FILE SECTION.                                                    TAPECOPY
000220 FD  OLD-HISTORY                                                  TAPECOPY
000230     LABEL RECORDS ARE STANDARD                                   TAPECOPY
000240     BLOCK CONTAINS 20 RECORDS                                    TAPECOPY
000250     DATA RECORD IS OLD-REC.                                      TAPECOPY
000260 01  OLD-REC.                                                     TAPECOPY
000270     05  OH-ACCOUNT              PIC X(10).                       TAPECOPY
000280     05  OH-STATUS               PIC X(4).                        TAPECOPY
000290     05  OH-AMOUNT               PIC S9(9)V99 COMP-3.             TAPECOPY
000300     05  OH-MEMO                 PIC X(60).                       TAPECOPY
000310 FD  NEW-HISTORY                                                  TAPECOPY
000320     LABEL RECORDS ARE STANDARD                                   TAPECOPY
000330     BLOCK CONTAINS 20 RECORDS                                    TAPECOPY
000340     DATA RECORD IS NEW-REC.                                      TAPECOPY
000350 01  NEW-REC.                                                     TAPECOPY
000360     05  OH-ACCOUNT              PIC X(10).                       TAPECOPY
000370     05  OH-STATUS               PIC X(4).                        TAPECOPY
000380     05  OH-AMOUNT               PIC S9(9)V99 COMP-3.             TAPECOPY
000390     05  OH-MEMO                 PIC X(60).                       TAPECOPY
000400*                                                                 TAPECOPY
000410 WORKING-STORAGE SECTION.                                         TAPECOPY
000420 77  WS-RECORDS-READ             PIC S9(7) COMP-3 VALUE ZERO.     TAPECOPY
000430 77  WS-REVERSALS                PIC S9(7) COMP-3 VALUE ZERO.     TAPECOPY
000440 77  WS-MARKS                    PIC S9(3) COMP.                  TAPECOPY
000450*                                                                 TAPECOPY
000460 PROCEDURE DIVISION.                                              TAPECOPY
000470 DECLARATIVES.                                                    TAPECOPY
000480 LABEL-CHECK SECTION.                                             TAPECOPY
000490     USE AFTER STANDARD ENDING FILE LABEL PROCEDURE               TAPECOPY
000495         ON OLD-HISTORY.                                          TAPECOPY
000500 LABEL-CHECK-NOTE.                                                TAPECOPY
000510     NOTE THE TRAILER LABEL IS CHECKED BY THE OPERATING           TAPECOPY
000520          SYSTEM, THE PROGRAM ONLY SHOWS THE RECORD COUNT.        TAPECOPY
000530     EXHIBIT NAMED WS-RECORDS-READ.                               TAPECOPY
000540 END DECLARATIVES.                                                TAPECOPY
000550*                                                                 TAPECOPY
000560 MAIN-PROCESSING SECTION.                                         TAPECOPY
000570 START-UP.                                                        TAPECOPY
000580     OPEN INPUT OLD-HISTORY REVERSED                              TAPECOPY
000590          OUTPUT NEW-HISTORY WITH NO REWIND.                      TAPECOPY
000600 COPY-RECORD.                                                     TAPECOPY
000610     READ OLD-HISTORY AT END GO TO FINISH.                        TAPECOPY
000620     ADD 1 TO WS-RECORDS-READ.                                    TAPECOPY
000630     MOVE CORRESPONDING OLD-REC TO NEW-REC.                       TAPECOPY
000640     TRANSFORM OH-STATUS OF NEW-REC FROM 'abcdr' TO 'ABCDR'.      TAPECOPY
000650     EXAMINE OH-MEMO OF NEW-REC TALLYING ALL '*'.                 TAPECOPY
000660     MOVE TALLY TO WS-MARKS.                                      TAPECOPY
000670     IF WS-MARKS GREATER THAN ZERO                                TAPECOPY
000680         ADD 1 TO WS-REVERSALS.                                   TAPECOPY
000690     WRITE NEW-REC.                                               TAPECOPY
000700     GO TO COPY-RECORD.                                           TAPECOPY
000710 FINISH.                                                          TAPECOPY
000720     EXHIBIT NAMED WS-RECORDS-READ WS-REVERSALS.                  TAPECOPY
000730     CLOSE OLD-HISTORY WITH NO REWIND                             TAPECOPY
000740           NEW-HISTORY REEL.                                      TAPECOPY
000750     STOP RUN.                                                    TAPECOPY
