000100 IDENTIFICATION DIVISION.                                         GLPOST  
000200 PROGRAM-ID. GLPOST.                                              GLPOST  
000300 COPY IDCOPY.                                                     GLPOST  
000400 DATE-WRITTEN. JULY 12, 1979.                                     GLPOST  
000500 DATE-COMPILED. WHEN COMPILED.                                    GLPOST  
000600 SECURITY. CONFIDENTIAL - DO NOT DISTRIBUTE.                      GLPOST  
000700 ENVIRONMENT DIVISION.                                            GLPOST  
000800 CONFIGURATION SECTION.                                           GLPOST  
000900 SOURCE-COMPUTER. IBM-370.                                        GLPOST  
001000 OBJECT-COMPUTER. IBM-370                                         GLPOST  
001100     SEGMENT-LIMIT IS 40.                                         GLPOST  
001200 SPECIAL-NAMES.                                                   GLPOST  
001300     SYSOUT IS PRINTER                                            GLPOST  
001400     CONSOLE IS OPERATOR                                          GLPOST  
001500     UPSI-1 ON STATUS IS YEAR-END OFF STATUS IS NOT-YEAR-END.     GLPOST  
001600 INPUT-OUTPUT SECTION.                                            GLPOST  
001700 FILE-CONTROL.                                                    GLPOST  
001800     SELECT OPTIONAL JOURNAL ASSIGN TO SYS011-UT-2400-S-JOURNAL   GLPOST  
001900         ACCESS MODE IS SEQUENTIAL                                GLPOST  
002000         FILE STATUS IS WS-JRNL-STATUS.                           GLPOST  
002100     SELECT LEDGER ASSIGN TO DA-3330-I-LEDGER                     GLPOST  
002200         ACCESS IS SEQUENTIAL                                     GLPOST  
002300         RECORD KEY IS LG-ACCOUNT.                                GLPOST  
002400     SELECT GL-REPORT ASSIGN TO UR-1403-S-GLRPT.                  GLPOST  
002500 I-O-CONTROL.                                                     GLPOST  
002600     APPLY CORE-INDEX ON LEDGER                                   GLPOST  
002700     MULTIPLE FILE TAPE CONTAINS JOURNAL POSITION 2.              GLPOST  
002800 DATA DIVISION.                                                   GLPOST  
002900 FILE SECTION.                                                    GLPOST  
003000 FD  JOURNAL                                                      GLPOST  
003100     BLOCK CONTAINS 10 TO 40 RECORDS                              GLPOST  
003200     LABEL RECORDS ARE JOURNAL-LABEL                              GLPOST  
003300     DATA RECORD IS JRNL-REC.                                     GLPOST  
003400 01  JRNL-REC.                                                    GLPOST  
003500     05  JR-ACCOUNT          PIC 9(8).                            GLPOST  
003600     05  JR-AMOUNT           PIC S9(9)V99                         GLPOST  
003700                             SIGN IS LEADING SEPARATE.            GLPOST  
003800     05  JR-DESC             PIC X(40).                           GLPOST  
003900 01  JOURNAL-LABEL           PIC X(80).                           GLPOST  
004000 FD  LEDGER                                                       GLPOST  
004100     LABEL RECORDS ARE STANDARD.                                  GLPOST  
004200 01  LEDGER-REC.                                                  GLPOST  
004300     05  LG-ACCOUNT          PIC 9(8).                            GLPOST  
004400     05  LG-BALANCE          PIC S9(11)V99                        GLPOST  
004500                             USAGE IS COMPUTATIONAL-3.            GLPOST  
004600     05  LG-LAST-POST        PIC 9(6) USAGE DISPLAY.              GLPOST  
004700 FD  GL-REPORT                                                    GLPOST  
004800     LABEL RECORDS ARE OMITTED                                    GLPOST  
004900     LINAGE IS 60 LINES WITH FOOTING AT 55                        GLPOST  
005000         LINES AT TOP 3 LINES AT BOTTOM 3.                        GLPOST  
005100 01  GL-LINE                 PIC X(132).                          GLPOST  
005200 WORKING-STORAGE SECTION.                                         GLPOST  
005300 77  WS-JRNL-STATUS          PIC XX.                              GLPOST  
005400 77  WS-ABEND-CODE           PIC S9(4) COMP VALUE ZERO.           GLPOST  
005500 77  WS-IX                   USAGE IS INDEX.                      GLPOST  
005600 77  WS-SCALED               PIC 9(3)PPP.                         GLPOST  
005700 77  WS-STARS                PIC X(20) VALUE ALL '*'.             GLPOST  
005800 77  WS-DAY                  PIC 9(5).                            GLPOST  
005900 77  WS-HHMM                 PIC 9(8).                            GLPOST  
006000 77  WS-REPLY                PIC X(3).                            GLPOST  
006100 01  WS-LONG-TEXT   PIC X(60) VALUE 'THIS MESSAGE IS LONGER       GLPOST  
006200-    ' THAN ONE LINE OF THE CODING FORM'.                         GLPOST  
006300 01  WS-IN-REC.                                                   GLPOST  
006400     05  ACCOUNT             PIC 9(8).                            GLPOST  
006500     05  AMOUNT              PIC S9(9)V99.                        GLPOST  
006600 01  WS-OUT-REC.                                                  GLPOST  
006700     05  AMOUNT              PIC S9(9)V99.                        GLPOST  
006800     05  ACCOUNT             PIC 9(8).                            GLPOST  
006900 01  WS-RATES.                                                    GLPOST  
007000     05  WS-RATE-COUNT       PIC S9(4) COMP.                      GLPOST  
007100     05  WS-RATE-ENTRY OCCURS 1 TO 100 TIMES                      GLPOST  
007200             DEPENDING ON WS-RATE-COUNT                           GLPOST  
007300             ASCENDING KEY IS WS-RATE-CODE WS-RATE-SUB            GLPOST  
007400             INDEXED BY RATE-IX RATE-IX2.                         GLPOST  
007500         10  WS-RATE-CODE    PIC XX.                              GLPOST  
007600         10  WS-RATE-SUB     PIC 9.                               GLPOST  
007700         10  WS-RATE-PCT     PIC V9(5) COMP-3.                    GLPOST  
007800 PROCEDURE DIVISION.                                              GLPOST  
007900 DECLARATIVES.                                                    GLPOST  
008000 DEBUG-ALL SECTION.                                               GLPOST  
008100     USE FOR DEBUGGING ON ALL PROCEDURES.                         GLPOST  
008200 DEBUG-1.                                                         GLPOST  
008300     DISPLAY DEBUG-ITEM.                                          GLPOST  
008400 END DECLARATIVES.                                                GLPOST  
008500 MAIN-PROCESS SECTION 10.                                         GLPOST  
008600 MP-START.                                                        GLPOST  
008700     ACCEPT WS-DAY FROM DAY.                                      GLPOST  
008800     ACCEPT WS-HHMM FROM TIME.                                    GLPOST  
008900     ACCEPT WS-REPLY FROM OPERATOR.                               GLPOST  
009000     DISPLAY 'GLPOST STARTED' UPON PRINTER.                       GLPOST  
009100     IF NOT-YEAR-END AND WS-REPLY NOT = 'YES'                     GLPOST  
009200         DISPLAY 'NORMAL RUN' UPON OPERATOR.                      GLPOST  
009300     OPEN INPUT JOURNAL                                           GLPOST  
009400          I-O LEDGER                                              GLPOST  
009500          OUTPUT GL-REPORT.                                       GLPOST  
009600     MOVE CORRESPONDING WS-IN-REC TO WS-OUT-REC.                  GLPOST  
009700     ADD CORR WS-IN-REC TO WS-OUT-REC ROUNDED.                    GLPOST  
009800     SUBTRACT CORRESPONDING WS-IN-REC FROM WS-OUT-REC.            GLPOST  
009900     PERFORM POST-JOURNAL THRU POST-EXIT                          GLPOST  
010000         VARYING RATE-IX FROM 1 BY 1 UNTIL RATE-IX > 10           GLPOST  
010100         AFTER RATE-IX2 FROM 1 BY 1 UNTIL RATE-IX2 > 5            GLPOST  
010200         AFTER WS-IX FROM 1 BY 1 UNTIL WS-IX > 3.                 GLPOST  
010300     SEARCH ALL WS-RATE-ENTRY                                     GLPOST  
010400         AT END MOVE 20 TO WS-ABEND-CODE                          GLPOST  
010500         WHEN WS-RATE-CODE (RATE-IX) = 'AB'                       GLPOST  
010600          AND WS-RATE-SUB (RATE-IX) = 1                           GLPOST  
010700             NEXT SENTENCE.                                       GLPOST  
010800     IF JR-AMOUNT IS POSITIVE                                     GLPOST  
010900         NEXT SENTENCE                                            GLPOST  
011000     ELSE IF JR-AMOUNT ZERO                                       GLPOST  
011100         GO TO MP-END                                             GLPOST  
011200     ELSE IF JR-DESC ALPHABETIC OR JR-DESC IS NOT NUMERIC         GLPOST  
011300         COMPUTE LG-BALANCE = - JR-AMOUNT + LG-BALANCE.           GLPOST  
011400     IF JR-ACCOUNT = 100 OR 200 OR > 900 AND NOT = 999            GLPOST  
011500         MOVE WS-STARS TO GL-LINE                                 GLPOST  
011600         WRITE GL-LINE BEFORE ADVANCING 1 LINE                    GLPOST  
011700             AT END-OF-PAGE PERFORM NEW-PAGE.                     GLPOST  
011800     WRITE GL-LINE AFTER ADVANCING PAGE.                          GLPOST  
011900     WRITE GL-LINE BEFORE ADVANCING WS-ABEND-CODE LINES           GLPOST  
012000         AT EOP PERFORM NEW-PAGE.                                 GLPOST  
012100     EXAMINE JR-DESC TALLYING UNTIL FIRST '*'.                    GLPOST  
012200     EXAMINE JR-DESC TALLYING ALL 'A' REPLACING BY 'B'.           GLPOST  
012300     EXAMINE JR-DESC REPLACING FIRST SPACE BY '-'.                GLPOST  
012400     TRANSFORM JR-DESC CHARACTERS FROM SPACE TO '_'.              GLPOST  
012500     TRANSFORM JR-DESC FROM WS-REPLY TO WS-STARS.                 GLPOST  
012600     ON 5                                                         GLPOST  
012700         DISPLAY 'FIFTH PASS'                                     GLPOST  
012800     OTHERWISE                                                    GLPOST  
012900         DISPLAY 'OTHER PASS'.                                    GLPOST  
013000     ON 2 AND EVERY 2                                             GLPOST  
013100         DISPLAY 'EVEN'.                                          GLPOST  
013200     STRING 'ACCOUNT ' DELIMITED BY SIZE                          GLPOST  
013300            JR-ACCOUNT DELIMITED BY SIZE                          GLPOST  
013400            SPACES DELIMITED BY SIZE                              GLPOST  
013500         INTO GL-LINE.                                            GLPOST  
013600     COPY PROCSTP REPLACING 'STEP-X' BY 'STEP-9'.                 GLPOST  
013700 MP-END.                                                          GLPOST  
013800     CLOSE JOURNAL LEDGER GL-REPORT.                              GLPOST  
013900     STOP 'GLPOST ENDED - REPLY TO CONTINUE'.                     GLPOST  
014000     STOP RUN.                                                    GLPOST  
014100 POSTING SECTION 60.                                              GLPOST  
014200 POST-JOURNAL.                                                    GLPOST  
014300     READ JOURNAL AT END GO TO POST-EXIT.                         GLPOST  
014400     READ LEDGER AT END MOVE 12 TO WS-ABEND-CODE                  GLPOST  
014500         PERFORM ABEND-ROUTINE.                                   GLPOST  
014600     ADD JR-AMOUNT TO LG-BALANCE                                  GLPOST  
014700         ON SIZE ERROR MOVE 16 TO WS-ABEND-CODE.                  GLPOST  
014800     REWRITE LEDGER-REC.                                          GLPOST  
014900 POST-EXIT.                                                       GLPOST  
015000     EXIT.                                                        GLPOST  
015100 NEW-PAGE.                                                        GLPOST  
015200     WRITE GL-LINE FROM WS-LONG-TEXT AFTER ADVANCING PRINTER.     GLPOST  
015300     COPY PROCCPY REPLACING ==XXPGM== BY ==GLPOST==.              GLPOST  
015400 END-PARA.                                                        GLPOST  
015500     EXIT PROGRAM.                                                GLPOST  
