000100 IDENTIFICATION DIVISION.                                         TAPEREV 
000200 PROGRAM-ID. TAPEREV.                                             TAPEREV 
000300 AUTHOR. SYSTEMS GROUP.                                           TAPEREV 
000400 DATE-WRITTEN. 09/09/76.                                          TAPEREV 
000500 REMARKS. READS THE HISTORY TAPE BACKWARDS AND WRITES THE LAST    TAPEREV 
000600     SEVEN DAYS OF ACTIVITY TO DISK. THE SECOND REEL IS LEFT      TAPEREV 
000700     MOUNTED FOR THE NEXT STEP.                                   TAPEREV 
000800 ENVIRONMENT DIVISION.                                            TAPEREV 
000900 CONFIGURATION SECTION.                                           TAPEREV 
001000 SOURCE-COMPUTER. IBM-370.                                        TAPEREV 
001100 OBJECT-COMPUTER. IBM-370.                                        TAPEREV 
001200 SPECIAL-NAMES.                                                   TAPEREV 
001300     UPSI-3 ON STATUS IS RERUN-REQUESTED.                         TAPEREV 
001400 INPUT-OUTPUT SECTION.                                            TAPEREV 
001500 FILE-CONTROL.                                                    TAPEREV 
001600     COPY TAPESEL.                                                TAPEREV 
001700     SELECT WEEK-FILE ASSIGN TO DA-3330-S-WEEKLY.                 TAPEREV 
001800     SELECT CTL-FILE  ASSIGN TO SYS010-DA-3340-S.                 TAPEREV 
001900/                                                                 TAPEREV 
002000 DATA DIVISION.                                                   TAPEREV 
002100 FILE SECTION.                                                    TAPEREV 
002200 FD  HIST-TAPE                                                    TAPEREV 
002300     RECORDING MODE IS U                                          TAPEREV 
002400     BLOCK CONTAINS 4000 CHARACTERS                               TAPEREV 
002500     LABEL RECORDS ARE STANDARD                                   TAPEREV 
002600     VALUE OF FILE-ID IS 'HISTORY'                                TAPEREV 
002700     DATA RECORD IS HIST-REC.                                     TAPEREV 
002800 01  HIST-REC.                                                    TAPEREV 
002900     05  HR-DATE             PIC 9(6).                            TAPEREV 
003000     05  HR-DAYS             PIC S9(5) COMP-3.                    TAPEREV 
003100     05  HR-DATA             PIC X(91).                           TAPEREV 
003200 FD  WEEK-FILE                                                    TAPEREV 
003300     LABEL RECORDS ARE STANDARD                                   TAPEREV 
003400     DATA RECORD IS WEEK-REC.                                     TAPEREV 
003500 01  WEEK-REC                PIC X(100).                          TAPEREV 
003600 FD  CTL-FILE                                                     TAPEREV 
003700     LABEL RECORDS ARE STANDARD.                                  TAPEREV 
003800 01  CTL-REC.                                                     TAPEREV 
003900     05  CTL-CUTOFF          PIC 9(6).                            TAPEREV 
004000     05  FILLER              PIC X(74).                           TAPEREV 
004100*                                                                 TAPEREV 
004200 WORKING-STORAGE SECTION.                                         TAPEREV 
004300 77  WS-RECORDS              PIC S9(7) COMP-3 VALUE ZERO.         TAPEREV 
004400 77  WS-SQL-COUNT            PIC S9(9) COMP.                      TAPEREV 
004500     EXEC SQL INCLUDE SQLCA END-EXEC.                             TAPEREV 
004600     EXEC SQL DECLARE HIST CURSOR FOR                             TAPEREV 
004700         SELECT HDATE, HDAYS FROM HISTORY                         TAPEREV 
004800         WHERE HDAYS > 0                                          TAPEREV 
004900     END-EXEC.                                                    TAPEREV 
005000 01  WS-FLAGS.                                                    TAPEREV 
005100     05  WS-DONE             PIC X VALUE 'N'.                     TAPEREV 
005200         88  TAPE-DONE       VALUE 'Y'.                           TAPEREV 
005300 PROCEDURE DIVISION.                                              TAPEREV 
005400 MAIN SECTION.                                                    TAPEREV 
005500 M-010.                                                           TAPEREV 
005600     OPEN INPUT CTL-FILE.                                         TAPEREV 
005700     READ CTL-FILE INTO WS-FLAGS AT END                           TAPEREV 
005800         MOVE 999999 TO CTL-CUTOFF.                               TAPEREV 
005900     CLOSE CTL-FILE WITH LOCK.                                    TAPEREV 
006000     OPEN INPUT HIST-TAPE REVERSED.                               TAPEREV 
006100     IF RERUN-REQUESTED                                           TAPEREV 
006200         OPEN EXTEND WEEK-FILE                                    TAPEREV 
006300     ELSE                                                         TAPEREV 
006400         OPEN OUTPUT WEEK-FILE.                                   TAPEREV 
006500     PERFORM R-READ THRU R-EXIT UNTIL TAPE-DONE.                  TAPEREV 
006600     CLOSE HIST-TAPE REEL.                                        TAPEREV 
006700     CLOSE HIST-TAPE WITH NO REWIND                               TAPEREV 
006800           WEEK-FILE.                                             TAPEREV 
006900     OPEN INPUT HIST-TAPE WITH NO REWIND.                         TAPEREV 
007000     CLOSE HIST-TAPE UNIT.                                        TAPEREV 
007100     CLOSE HIST-TAPE UNIT FOR REMOVAL.                            TAPEREV 
007200     EXEC SQL                                                     TAPEREV 
007300         SELECT COUNT(*) INTO :WS-SQL-COUNT FROM HISTORY          TAPEREV 
007400     END-EXEC.                                                    TAPEREV 
007500     IF SQLCODE NOT = 0                                           TAPEREV 
007600         DISPLAY 'SQL ERROR ' SQLCODE.                            TAPEREV 
007700     EXEC CICS RETURN END-EXEC.                                   TAPEREV 
007800      COPY TAPEEND.                                               TAPEREV 
007900 R-READ.                                                          TAPEREV 
008000     READ HIST-TAPE                                               TAPEREV 
008100         AT END MOVE 'Y' TO WS-DONE                               TAPEREV 
008200                GO TO R-EXIT.                                     TAPEREV 
008300     IF HR-DATE LESS THAN CTL-CUTOFF                              TAPEREV 
008400         MOVE 'Y' TO WS-DONE                                      TAPEREV 
008500     ELSE                                                         TAPEREV 
008600         WRITE WEEK-REC FROM HIST-REC                             TAPEREV 
008700         ADD 1 TO WS-RECORDS.                                     TAPEREV 
008800D    DISPLAY 'TAPEREV READ ' HR-DATE.                             TAPEREV 
008900 R-EXIT.                                                          TAPEREV 
009000     EXIT.                                                        TAPEREV 
