000100 IDENTIFICATION DIVISION.                                         ACCTRPT 
000200 PROGRAM-ID. ACCTRPT.                                             ACCTRPT 
000300 AUTHOR. R W HALVORSEN.                                           ACCTRPT 
000400 INSTALLATION. FIRST NATIONAL DATA CENTER.                        ACCTRPT 
000500 DATE-WRITTEN. 03/14/78.                                          ACCTRPT 
000600 DATE-COMPILED.                                                   ACCTRPT 
000700 SECURITY. INTERNAL USE ONLY.                                     ACCTRPT 
000800 REMARKS. PRINTS THE MONTHLY ACCOUNT SUMMARY. INPUT IS THE SORTED ACCTRPT 
000900     ACCOUNT EXTRACT; THE REPORT GOES TO SYSOUT CLASS A.          ACCTRPT 
001000*---------------------------------------------------------------- ACCTRPT 
001100*  MAINTENANCE LOG                                                ACCTRPT 
001200*  05/02/79  RWH  ADDED BRANCH TOTALS                             ACCTRPT 
001300*---------------------------------------------------------------- ACCTRPT 
001400 ENVIRONMENT DIVISION.                                            ACCTRPT 
001500 CONFIGURATION SECTION.                                           ACCTRPT 
001600 SOURCE-COMPUTER. IBM-370.                                        ACCTRPT 
001700 OBJECT-COMPUTER. IBM-370                                         ACCTRPT 
001800     MEMORY SIZE 512000 CHARACTERS.                               ACCTRPT 
001900 SPECIAL-NAMES.                                                   ACCTRPT 
002000     C01 IS TOP-OF-PAGE                                           ACCTRPT 
002100     C12 IS CHANNEL-12                                            ACCTRPT 
002200     CSP IS NO-SPACE                                              ACCTRPT 
002300     UPSI-0 ON STATUS IS DETAIL-WANTED                            ACCTRPT 
002400            OFF STATUS IS SUMMARY-ONLY                            ACCTRPT 
002500     CURRENCY SIGN IS '$'.                                        ACCTRPT 
002600 INPUT-OUTPUT SECTION.                                            ACCTRPT 
002700 FILE-CONTROL.                                                    ACCTRPT 
002800     SELECT ACCT-IN   ASSIGN TO UT-S-ACCTIN.                      ACCTRPT 
002900     SELECT RPT-OUT   ASSIGN TO UT-S-RPTOUT.                      ACCTRPT 
003000     SELECT PARM-FILE ASSIGN TO SYS005-UR-2540R-S.                ACCTRPT 
003100 I-O-CONTROL.                                                     ACCTRPT 
003200     APPLY WRITE-ONLY ON RPT-OUT.                                 ACCTRPT 
003300/                                                                 ACCTRPT 
003400 DATA DIVISION.                                                   ACCTRPT 
003500 FILE SECTION.                                                    ACCTRPT 
003600 FD  ACCT-IN                                                      ACCTRPT 
003700     RECORDING MODE IS F                                          ACCTRPT 
003800     BLOCK CONTAINS 0 RECORDS                                     ACCTRPT 
003900     RECORD CONTAINS 80 CHARACTERS                                ACCTRPT 
004000     LABEL RECORDS ARE STANDARD                                   ACCTRPT 
004100     DATA RECORD IS ACCT-REC.                                     ACCTRPT 
004200 01  ACCT-REC.                                                    ACCTRPT 
004300     05  AR-BRANCH           PIC 9(3).                            ACCTRPT 
004400     05  AR-ACCOUNT          PIC X(10).                           ACCTRPT 
004500     05  AR-NAME             PIC X(25).                           ACCTRPT 
004600     05  AR-BALANCE          PIC S9(9)V99 COMP-3.                 ACCTRPT 
004700     05  AR-TYPE             PIC X.                               ACCTRPT 
004800         88  AR-CHECKING     VALUE 'C'.                           ACCTRPT 
004900         88  AR-SAVINGS      VALUE 'S' 'M'.                       ACCTRPT 
005000         88  AR-LOAN         VALUE 'L' THRU 'N'.                  ACCTRPT 
005100     05  FILLER              PIC X(35).                           ACCTRPT 
005200 FD  RPT-OUT                                                      ACCTRPT 
005300     RECORDING MODE IS F                                          ACCTRPT 
005400     LABEL RECORDS ARE OMITTED                                    ACCTRPT 
005500     DATA RECORD IS RPT-LINE.                                     ACCTRPT 
005600 01  RPT-LINE                PIC X(133).                          ACCTRPT 
005700 FD  PARM-FILE                                                    ACCTRPT 
005800     LABEL RECORDS ARE OMITTED.                                   ACCTRPT 
005900 01  PARM-CARD.                                                   ACCTRPT 
006000     05  PC-MONTH            PIC 99.                              ACCTRPT 
006100     05  PC-YEAR             PIC 99.                              ACCTRPT 
006200     05  FILLER              PIC X(76).                           ACCTRPT 
006300 WORKING-STORAGE SECTION.                                         ACCTRPT 
006400 77  WS-LINE-COUNT           PIC S9(3)  COMP  VALUE +99.          ACCTRPT 
006500 77  WS-PAGE-COUNT           PIC S9(5)  COMP-3 VALUE ZERO.        ACCTRPT 
006600 77  WS-EOF                  PIC X      VALUE 'N'.                ACCTRPT 
006700     88  END-OF-ACCOUNTS                VALUE 'Y'.                ACCTRPT 
006800 77  WS-RATE                 COMP-1.                              ACCTRPT 
006900 77  WS-FACTOR               COMP-2.                              ACCTRPT 
007000 77  WS-SUB                  PIC S9(4) COMP SYNC.                 ACCTRPT 
007100 01  WS-DATE-AREA.                                                ACCTRPT 
007200     05  WS-DATE             PIC X(8).                            ACCTRPT 
007300     05  WS-DATE-R REDEFINES WS-DATE.                             ACCTRPT 
007400         10  WS-MM           PIC XX.                              ACCTRPT 
007500         10  FILLER          PIC X.                               ACCTRPT 
007600         10  WS-DD           PIC XX.                              ACCTRPT 
007700         10  FILLER          PIC X.                               ACCTRPT 
007800         10  WS-YY           PIC XX.                              ACCTRPT 
007900     05  WS-TIME             PIC 9(8).                            ACCTRPT 
008000 01  WS-TOTALS.                                                   ACCTRPT 
008100     05  WS-BRANCH-TOTAL     PIC S9(11)V99 COMP-3 VALUE ZERO.     ACCTRPT 
008200     05  WS-GRAND-TOTAL      PIC S9(13)V99 COMP-3 VALUE ZERO.     ACCTRPT 
008300     05  WS-PREV-BRANCH      PIC 9(3)   VALUE ZERO.               ACCTRPT 
008400 01  WS-BRANCH-TABLE.                                             ACCTRPT 
008500     05  WS-BRANCH-ENTRY OCCURS 50 TIMES                          ACCTRPT 
008600             ASCENDING KEY IS WS-BR-NUMBER                        ACCTRPT 
008700             INDEXED BY BR-IX.                                    ACCTRPT 
008800         10  WS-BR-NUMBER    PIC 9(3).                            ACCTRPT 
008900         10  WS-BR-NAME      PIC X(20).                           ACCTRPT 
009000 01  HDG-1.                                                       ACCTRPT 
009100     05  FILLER              PIC X(40)  VALUE SPACES.             ACCTRPT 
009200     05  FILLER              PIC X(30)                            ACCTRPT 
009300             VALUE 'MONTHLY ACCOUNT SUMMARY REPORT'.              ACCTRPT 
009400     05  FILLER              PIC X(10)  VALUE SPACES.             ACCTRPT 
009500     05  HDG-DATE            PIC X(8).                            ACCTRPT 
009600     05  FILLER              PIC X(6)   VALUE '  PAGE'.           ACCTRPT 
009700     05  HDG-PAGE            PIC ZZ,ZZ9.                          ACCTRPT 
009800 01  DETAIL-LINE.                                                 ACCTRPT 
009900     05  FILLER              PIC X      VALUE SPACE.              ACCTRPT 
010000     05  DL-BRANCH           PIC 9(3).                            ACCTRPT 
010100     05  FILLER              PIC XX     VALUE SPACES.             ACCTRPT 
010200     05  DL-ACCOUNT          PIC X(10).                           ACCTRPT 
010300     05  FILLER              PIC XX     VALUE SPACES.             ACCTRPT 
010400     05  DL-NAME             PIC X(25).                           ACCTRPT 
010500     05  DL-BALANCE          PIC $$$,$$$,$$9.99CR.                ACCTRPT 
010600     05  DL-TYPE             PIC X(8)   JUSTIFIED RIGHT.          ACCTRPT 
010700     05  DL-COUNT            PIC ZZZ9   BLANK WHEN ZERO.          ACCTRPT 
010800 01  TOTAL-LINE.                                                  ACCTRPT 
010900     05  FILLER    PIC X(20)  VALUE '  TOTAL FOR BRANCH '.        ACCTRPT 
011000     05  TL-BRANCH           PIC 9(3).                            ACCTRPT 
011100     05  FILLER              PIC X(5)   VALUE SPACES.             ACCTRPT 
011200     05  TL-AMOUNT           PIC ZZZ,ZZZ,ZZZ,ZZ9.99-.             ACCTRPT 
011300 66  WS-DATE-ONLY RENAMES WS-DATE.                                ACCTRPT 
011400/                                                                 ACCTRPT 
011500 PROCEDURE DIVISION.                                              ACCTRPT 
011600 0000-MAINLINE SECTION.                                           ACCTRPT 
011700 0000-START.                                                      ACCTRPT 
011800     NOTE THIS IS THE MAIN CONTROL PARAGRAPH, IT OPENS THE        ACCTRPT 
011900          FILES AND DRIVES THE REPORT.                            ACCTRPT 
012000     OPEN INPUT ACCT-IN PARM-FILE                                 ACCTRPT 
012100          OUTPUT RPT-OUT.                                         ACCTRPT 
012200     MOVE CURRENT-DATE TO WS-DATE HDG-DATE.                       ACCTRPT 
012300     MOVE TIME-OF-DAY TO WS-TIME.                                 ACCTRPT 
012400     READ PARM-FILE AT END                                        ACCTRPT 
012500         DISPLAY 'ACCTRPT - NO PARM CARD' UPON CONSOLE            ACCTRPT 
012600         MOVE 16 TO RETURN-CODE                                   ACCTRPT 
012700         GO TO 0000-EXIT.                                         ACCTRPT 
012800     PERFORM 1000-READ-ACCOUNT THRU 1000-EXIT.                    ACCTRPT 
012900     PERFORM 2000-PROCESS THRU 2000-EXIT                          ACCTRPT 
013000         UNTIL END-OF-ACCOUNTS.                                   ACCTRPT 
013100     PERFORM 3000-BRANCH-BREAK.                                   ACCTRPT 
013200     MOVE WS-GRAND-TOTAL TO TL-AMOUNT.                            ACCTRPT 
013300     WRITE RPT-LINE FROM TOTAL-LINE AFTER ADVANCING 2 LINES.      ACCTRPT 
013400     CLOSE ACCT-IN PARM-FILE                                      ACCTRPT 
013500           RPT-OUT WITH LOCK.                                     ACCTRPT 
013600 0000-EXIT.                                                       ACCTRPT 
013700     STOP RUN.                                                    ACCTRPT 
013800 1000-READ-ACCOUNT SECTION.                                       ACCTRPT 
013900 1000-READ.                                                       ACCTRPT 
014000     READ ACCT-IN                                                 ACCTRPT 
014100         AT END MOVE 'Y' TO WS-EOF.                               ACCTRPT 
014200 1000-EXIT.                                                       ACCTRPT 
014300     EXIT.                                                        ACCTRPT 
014400 2000-PROCESS SECTION.                                            ACCTRPT 
014500 2000-START.                                                      ACCTRPT 
014600     IF AR-BRANCH NOT = WS-PREV-BRANCH                            ACCTRPT 
014700         IF WS-PREV-BRANCH NOT = ZERO                             ACCTRPT 
014800             PERFORM 3000-BRANCH-BREAK                            ACCTRPT 
014900         ELSE                                                     ACCTRPT 
015000             NEXT SENTENCE                                        ACCTRPT 
015100     ELSE                                                         ACCTRPT 
015200         NEXT SENTENCE.                                           ACCTRPT 
015300     MOVE AR-BRANCH TO WS-PREV-BRANCH.                            ACCTRPT 
015400     IF WS-LINE-COUNT GREATER THAN 55                             ACCTRPT 
015500         PERFORM 4000-HEADINGS.                                   ACCTRPT 
015600     ADD AR-BALANCE TO WS-BRANCH-TOTAL WS-GRAND-TOTAL.            ACCTRPT 
015700D    EXHIBIT NAMED AR-ACCOUNT AR-BALANCE.                         ACCTRPT 
015800     IF DETAIL-WANTED                                             ACCTRPT 
015900         MOVE AR-BRANCH  TO DL-BRANCH                             ACCTRPT 
016000         MOVE AR-ACCOUNT TO DL-ACCOUNT                            ACCTRPT 
016100         MOVE AR-NAME    TO DL-NAME                               ACCTRPT 
016200         MOVE AR-BALANCE TO DL-BALANCE                            ACCTRPT 
016300         IF AR-CHECKING                                           ACCTRPT 
016400             MOVE 'CHECKING' TO DL-TYPE                           ACCTRPT 
016500         ELSE IF AR-SAVINGS                                       ACCTRPT 
016600             MOVE 'SAVINGS' TO DL-TYPE                            ACCTRPT 
016700         OTHERWISE                                                ACCTRPT 
016800             MOVE 'LOAN' TO DL-TYPE.                              ACCTRPT 
016900     IF DETAIL-WANTED                                             ACCTRPT 
017000         WRITE RPT-LINE FROM DETAIL-LINE AFTER 1                  ACCTRPT 
017100         ADD 1 TO WS-LINE-COUNT.                                  ACCTRPT 
017200     PERFORM 1000-READ-ACCOUNT THRU 1000-EXIT.                    ACCTRPT 
017300 2000-EXIT.                                                       ACCTRPT 
017400     EXIT.                                                        ACCTRPT 
017500 3000-BRANCH-BREAK SECTION.                                       ACCTRPT 
017600 3000-START.                                                      ACCTRPT 
017700     SET BR-IX TO 1.                                              ACCTRPT 
017800     SEARCH ALL WS-BRANCH-ENTRY                                   ACCTRPT 
017900         AT END MOVE SPACES TO DL-NAME                            ACCTRPT 
018000         WHEN WS-BR-NUMBER (BR-IX) = WS-PREV-BRANCH               ACCTRPT 
018100             MOVE WS-BR-NAME (BR-IX) TO DL-NAME.                  ACCTRPT 
018200     MOVE WS-PREV-BRANCH TO TL-BRANCH.                            ACCTRPT 
018300     MOVE WS-BRANCH-TOTAL TO TL-AMOUNT.                           ACCTRPT 
018400     WRITE RPT-LINE FROM TOTAL-LINE                               ACCTRPT 
018500         AFTER ADVANCING 2 LINES.                                 ACCTRPT 
018600     MOVE ZERO TO WS-BRANCH-TOTAL.                                ACCTRPT 
018700 4000-HEADINGS SECTION.                                           ACCTRPT 
018800 4000-START.                                                      ACCTRPT 
018900     ADD 1 TO WS-PAGE-COUNT.                                      ACCTRPT 
019000     MOVE WS-PAGE-COUNT TO HDG-PAGE.                              ACCTRPT 
019100     WRITE RPT-LINE FROM HDG-1 AFTER ADVANCING TOP-OF-PAGE.       ACCTRPT 
019200     MOVE SPACES TO RPT-LINE.                                     ACCTRPT 
019300     WRITE RPT-LINE AFTER POSITIONING 2.                          ACCTRPT 
019400     MOVE 2 TO WS-LINE-COUNT.                                     ACCTRPT 
