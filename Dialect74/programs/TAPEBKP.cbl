000100 IDENTIFICATION DIVISION.                                         TAPEBKP
000200 PROGRAM-ID. TAPEBKP.                                             TAPEBKP
000300 AUTHOR. R. KOWALCZYK.                                            TAPEBKP
000400 INSTALLATION. STATE EMPLOYMENT SECURITY COMMISSION.              TAPEBKP
000500 DATE-WRITTEN. 11/02/82.                                          TAPEBKP
000600 DATE-COMPILED.                                                   TAPEBKP
000700*                                                                 TAPEBKP
000800*    WEEKLY CLAIMS BACKUP. COPIES THE CLAIMS MASTER TO TWO FILES  TAPEBKP
000900*    OF THE MULTI-FILE BACKUP TAPE, SORTS THE HISTORY EXTRACT BY  TAPEBKP
001000*    OFFICE AND CLAIMANT, AND TAKES A CHECKPOINT EVERY 5000       TAPEBKP
001100*    RECORDS.                                                     TAPEBKP
001200*                                                                 TAPEBKP
001300 ENVIRONMENT DIVISION.                                            TAPEBKP
001400 CONFIGURATION SECTION.                                           TAPEBKP
001500 SOURCE-COMPUTER. IBM-370-158 WITH DEBUGGING MODE.                TAPEBKP
001600 OBJECT-COMPUTER. IBM-370-158                                     TAPEBKP
001700     MEMORY SIZE 512000 CHARACTERS                                TAPEBKP
001800     PROGRAM COLLATING SEQUENCE IS EBCDIC                         TAPEBKP
001900     SEGMENT-LIMIT IS 40.                                         TAPEBKP
002000 SPECIAL-NAMES.                                                   TAPEBKP
002100     C01 IS NEW-PAGE                                              TAPEBKP
002200     CSP IS NO-SPACE                                              TAPEBKP
002300     SYSPUNCH IS CARD-PUNCH.                                      TAPEBKP
002400 INPUT-OUTPUT SECTION.                                            TAPEBKP
002500 FILE-CONTROL.                                                    TAPEBKP
002600     SELECT CLAIMS-MASTER  ASSIGN TO UT-3330-S-CLMAST.            TAPEBKP
002700     SELECT BACKUP-CLAIMS  ASSIGN TO UT-2400-S-BKCLM              TAPEBKP
002800         RESERVE NO ALTERNATE AREA.                               TAPEBKP
002900     SELECT BACKUP-HISTORY ASSIGN TO UT-2400-S-BKHST.             TAPEBKP
003000     SELECT HISTORY-EXTRACT ASSIGN TO UT-S-HSTEXT.                TAPEBKP
003100     SELECT SORT-WORK ASSIGN TO UT-S-SORTWK01.                    TAPEBKP
003200     SELECT CHECKPOINT-FILE ASSIGN TO UT-S-CHKPT.                 TAPEBKP
003300 I-O-CONTROL.                                                     TAPEBKP
003400     MULTIPLE FILE TAPE CONTAINS BACKUP-CLAIMS POSITION 1         TAPEBKP
003500         BACKUP-HISTORY POSITION 2                                TAPEBKP
003600     RERUN ON CHECKPOINT-FILE EVERY 5000 RECORDS OF CLAIMS-MASTER TAPEBKP
003700     SAME RECORD AREA FOR CLAIMS-MASTER BACKUP-CLAIMS.            TAPEBKP
003800 DATA DIVISION.                                                   TAPEBKP
003900 FILE SECTION.                                                    TAPEBKP
004000 FD  CLAIMS-MASTER                                                TAPEBKP
004100     BLOCK CONTAINS 40 RECORDS                                    TAPEBKP
004200     RECORD CONTAINS 200 CHARACTERS                               TAPEBKP
004300     LABEL RECORDS ARE STANDARD                                   TAPEBKP
004400     DATA RECORD IS CLAIM-RECORD.                                 TAPEBKP
004500     COPY CLAIMREC.                                               TAPEBKP
004600 FD  BACKUP-CLAIMS                                                TAPEBKP
004700     BLOCK CONTAINS 8000 CHARACTERS                               TAPEBKP
004800     RECORD CONTAINS 200 CHARACTERS                               TAPEBKP
004900     LABEL RECORDS ARE BACKUP-HEADER                              TAPEBKP
005000     VALUE OF FILE-ID IS 'CLAIMBKP'                               TAPEBKP
005100     DATA RECORDS ARE BACKUP-HEADER BACKUP-RECORD.                TAPEBKP
005200 01  BACKUP-HEADER.                                               TAPEBKP
005300     05  BH-LABEL-ID             PIC X(4).                        TAPEBKP
005400     05  BH-RUN-DATE             PIC 9(6).                        TAPEBKP
005500     05  FILLER                  PIC X(190).                      TAPEBKP
005600 01  BACKUP-RECORD               PIC X(200).                      TAPEBKP
005700 FD  BACKUP-HISTORY                                               TAPEBKP
005800     BLOCK CONTAINS 50 RECORDS                                    TAPEBKP
005900     LABEL RECORDS ARE STANDARD.                                  TAPEBKP
006000 01  BACKUP-HISTORY-REC          PIC X(120).                      TAPEBKP
006100 FD  HISTORY-EXTRACT                                              TAPEBKP
006200     RECORDING MODE IS V                                          TAPEBKP
006300     BLOCK CONTAINS 4000 CHARACTERS                               TAPEBKP
006400     RECORD CONTAINS 60 TO 120 CHARACTERS                         TAPEBKP
006500     LABEL RECORDS ARE STANDARD.                                  TAPEBKP
006600 01  HISTORY-SHORT               PIC X(60).                       TAPEBKP
006700 01  HISTORY-LONG                PIC X(120).                      TAPEBKP
006800 SD  SORT-WORK                                                    TAPEBKP
006900     RECORD CONTAINS 120 CHARACTERS                               TAPEBKP
007000     DATA RECORD IS SORT-REC.                                     TAPEBKP
007100 01  SORT-REC.                                                    TAPEBKP
007200     05  SR-OFFICE               PIC 999.                         TAPEBKP
007300     05  SR-CLAIMANT             PIC 9(9).                        TAPEBKP
007400     05  SR-WEEK-ENDING          PIC 9(6).                        TAPEBKP
007500     05  SR-DETAIL               PIC X(102).                      TAPEBKP
007600 FD  CHECKPOINT-FILE                                              TAPEBKP
007700     LABEL RECORDS ARE OMITTED.                                   TAPEBKP
007800 01  CHECKPOINT-REC              PIC X(80).                       TAPEBKP
007900 WORKING-STORAGE SECTION.                                         TAPEBKP
008000 77  WS-RECORDS-COPIED           PIC S9(7) COMP-3 VALUE ZERO.     TAPEBKP
008100 77  WS-RECORDS-SORTED           PIC S9(7) COMP-3 VALUE ZERO.     TAPEBKP
008200 01  WS-RUN-DATE.                                                 TAPEBKP
008300     05  WS-RUN-YY               PIC 99.                          TAPEBKP
008400     05  WS-RUN-MM               PIC 99.                          TAPEBKP
008500     05  WS-RUN-DD               PIC 99.                          TAPEBKP
008600 01  WS-RUN-DATE-N REDEFINES WS-RUN-DATE                          TAPEBKP
008700                                 PIC 9(6).                        TAPEBKP
008800 PROCEDURE DIVISION.                                              TAPEBKP
008900 0000-MAINLINE.                                                   TAPEBKP
009000     STOP RUN.                                                    TAPEBKP
