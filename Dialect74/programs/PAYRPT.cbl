000100 IDENTIFICATION DIVISION.                                         PAYRPT  
000200 PROGRAM-ID. PAYRPT.                                              PAYRPT  
000300 AUTHOR. D FENWICK.                                               PAYRPT  
000400 INSTALLATION. CORPORATE DP - PAYROLL SYSTEMS.                    PAYRPT  
000500 DATE-WRITTEN. OCT 1977.                                          PAYRPT  
000600 SECURITY. COMPANY CONFIDENTIAL.                                  PAYRPT  
000700 REMARKS. WEEKLY PAYROLL REGISTER BY DEPARTMENT, WITH DEPARTMENT  PAYRPT  
000800     AND GRAND TOTALS.                                            PAYRPT  
000900 ENVIRONMENT DIVISION.                                            PAYRPT  
001000 CONFIGURATION SECTION.                                           PAYRPT  
001100 SOURCE-COMPUTER. IBM-370.                                        PAYRPT  
001200 OBJECT-COMPUTER. IBM-370.                                        PAYRPT  
001300 SPECIAL-NAMES.                                                   PAYRPT  
001400     C01 IS TOP-OF-PAGE.                                          PAYRPT  
001500 INPUT-OUTPUT SECTION.                                            PAYRPT  
001600 FILE-CONTROL.                                                    PAYRPT  
001700     SELECT PAY-FILE ASSIGN TO UT-S-PAYIN.                        PAYRPT  
001800     SELECT RPT-FILE ASSIGN TO UT-S-PAYRPT.                       PAYRPT  
001900 DATA DIVISION.                                                   PAYRPT  
002000 FILE SECTION.                                                    PAYRPT  
002100 FD  PAY-FILE                                                     PAYRPT  
002200     LABEL RECORDS ARE STANDARD                                   PAYRPT  
002300     RECORDING MODE IS F                                          PAYRPT  
002400     BLOCK CONTAINS 0 RECORDS                                     PAYRPT  
002500     RECORD CONTAINS 80 CHARACTERS                                PAYRPT  
002600     DATA RECORD IS PAY-REC.                                      PAYRPT  
002700 01  PAY-REC.                                                     PAYRPT  
002800     COPY PAYREC.                                                 PAYRPT  
002900 FD  RPT-FILE                                                     PAYRPT  
003000     LABEL RECORDS ARE OMITTED                                    PAYRPT  
003100     RECORDING MODE IS F                                          PAYRPT  
003200     RECORD CONTAINS 133 CHARACTERS                               PAYRPT  
003300     DATA RECORD IS RPT-LINE.                                     PAYRPT  
003400 01  RPT-LINE                 PIC X(133).                         PAYRPT  
003500 WORKING-STORAGE SECTION.                                         PAYRPT  
003600 77  WS-EOF-SW                PIC X      VALUE 'N'.               PAYRPT  
003700     88  END-OF-PAY                      VALUE 'Y'.               PAYRPT  
003800 77  WS-LINE-CT               PIC S9(3)  COMP-3 VALUE +99.        PAYRPT  
003900 77  WS-PAGE-CT               PIC S9(3)  COMP-3 VALUE ZERO.       PAYRPT  
004000 77  WS-PREV-DEPT             PIC X(4)   VALUE SPACES.            PAYRPT  
004100 01  WS-TOTALS.                                                   PAYRPT  
004200     05  WS-DEPT-GROSS        PIC S9(7)V99 COMP-3 VALUE ZERO.     PAYRPT  
004300     05  WS-GRAND-GROSS       PIC S9(9)V99 COMP-3 VALUE ZERO.     PAYRPT  
004400     05  WS-NET               PIC S9(7)V99 COMP-3.                PAYRPT  
004500 01  HDG-1.                                                       PAYRPT  
004600     05  FILLER               PIC X      VALUE SPACE.             PAYRPT  
004700     05  FILLER               PIC X(40)  VALUE                    PAYRPT  
004800         'WEEKLY PAYROLL REGISTER'.                               PAYRPT  
004900     05  FILLER               PIC X(5)   VALUE 'PAGE '.           PAYRPT  
005000     05  HDG-PAGE             PIC ZZ9.                            PAYRPT  
005100 01  DTL-LINE.                                                    PAYRPT  
005200     05  FILLER               PIC X      VALUE SPACE.             PAYRPT  
005300     05  DTL-DEPT             PIC X(4).                           PAYRPT  
005400     05  FILLER               PIC X(2)   VALUE SPACES.            PAYRPT  
005500     05  DTL-EMP              PIC X(6).                           PAYRPT  
005600     05  FILLER               PIC X(2)   VALUE SPACES.            PAYRPT  
005700     05  DTL-NAME             PIC X(20).                          PAYRPT  
005800     05  DTL-GROSS            PIC ZZZ,ZZ9.99.                     PAYRPT  
005900     05  FILLER               PIC X(2)   VALUE SPACES.            PAYRPT  
006000     05  DTL-NET              PIC ZZZ,ZZ9.99-.                    PAYRPT  
006100 01  TOT-LINE.                                                    PAYRPT  
006200     05  FILLER               PIC X(14)  VALUE SPACES.            PAYRPT  
006300     05  TOT-TEXT             PIC X(19).                          PAYRPT  
006400     05  TOT-GROSS            PIC Z,ZZZ,ZZ9.99.                   PAYRPT  
006500 PROCEDURE DIVISION.                                              PAYRPT  
006600 0000-MAIN SECTION.                                               PAYRPT  
006700 0000-START.                                                      PAYRPT  
006800     NOTE OPEN, READ THE FIRST RECORD, LOOP TO THE END.           PAYRPT  
006900     OPEN INPUT PAY-FILE                                          PAYRPT  
007000          OUTPUT RPT-FILE.                                        PAYRPT  
007100     READ PAY-FILE AT END MOVE 'Y' TO WS-EOF-SW.                  PAYRPT  
007200     IF NOT END-OF-PAY                                            PAYRPT  
007300         MOVE PR-DEPT TO WS-PREV-DEPT.                            PAYRPT  
007400     PERFORM 1000-PROCESS THRU 1000-EXIT                          PAYRPT  
007500         UNTIL END-OF-PAY.                                        PAYRPT  
007600     PERFORM 2000-DEPT-TOTAL THRU 2000-EXIT.                      PAYRPT  
007700     MOVE 'GRAND TOTAL' TO TOT-TEXT.                              PAYRPT  
007800     MOVE WS-GRAND-GROSS TO TOT-GROSS.                            PAYRPT  
007900     WRITE RPT-LINE FROM TOT-LINE AFTER ADVANCING 2 LINES.        PAYRPT  
008000     CLOSE PAY-FILE                                               PAYRPT  
008100           RPT-FILE.                                              PAYRPT  
008200     EXHIBIT NAMED WS-PAGE-CT WS-GRAND-GROSS.                     PAYRPT  
008300     STOP RUN.                                                    PAYRPT  
008400*                                                                 PAYRPT  
008500 1000-PROCESS.                                                    PAYRPT  
008600     IF PR-DEPT NOT = WS-PREV-DEPT                                PAYRPT  
008700         PERFORM 2000-DEPT-TOTAL THRU 2000-EXIT                   PAYRPT  
008800         MOVE PR-DEPT TO WS-PREV-DEPT.                            PAYRPT  
008900     IF WS-LINE-CT GREATER THAN 55                                PAYRPT  
009000         PERFORM 3000-HEADINGS.                                   PAYRPT  
009100     COMPUTE WS-NET ROUNDED = PR-GROSS - PR-FED-TAX - PR-FICA     PAYRPT  
009200         ON SIZE ERROR MOVE ZERO TO WS-NET.                       PAYRPT  
009300     ADD PR-GROSS TO WS-DEPT-GROSS.                               PAYRPT  
009400     MOVE PR-DEPT TO DTL-DEPT.                                    PAYRPT  
009500     MOVE PR-EMP-NO TO DTL-EMP.                                   PAYRPT  
009600     MOVE PR-NAME TO DTL-NAME.                                    PAYRPT  
009700     MOVE PR-GROSS TO DTL-GROSS.                                  PAYRPT  
009800     MOVE WS-NET TO DTL-NET.                                      PAYRPT  
009900     WRITE RPT-LINE FROM DTL-LINE AFTER ADVANCING 1 LINES.        PAYRPT  
010000     ADD 1 TO WS-LINE-CT.                                         PAYRPT  
010100     READ PAY-FILE AT END MOVE 'Y' TO WS-EOF-SW.                  PAYRPT  
010200 1000-EXIT.                                                       PAYRPT  
010300     EXIT.                                                        PAYRPT  
010400*                                                                 PAYRPT  
010500 2000-DEPT-TOTAL.                                                 PAYRPT  
010600     IF WS-DEPT-GROSS = ZERO                                      PAYRPT  
010700         GO TO 2000-EXIT.                                         PAYRPT  
010800     MOVE 'DEPARTMENT TOTAL' TO TOT-TEXT.                         PAYRPT  
010900     MOVE WS-DEPT-GROSS TO TOT-GROSS.                             PAYRPT  
011000     WRITE RPT-LINE FROM TOT-LINE AFTER ADVANCING 2 LINES.        PAYRPT  
011100     ADD WS-DEPT-GROSS TO WS-GRAND-GROSS.                         PAYRPT  
011200     MOVE ZERO TO WS-DEPT-GROSS.                                  PAYRPT  
011300     ADD 3 TO WS-LINE-CT.                                         PAYRPT  
011400 2000-EXIT.                                                       PAYRPT  
011500     EXIT.                                                        PAYRPT  
011600*                                                                 PAYRPT  
011700 3000-HEADINGS.                                                   PAYRPT  
011800     ADD 1 TO WS-PAGE-CT.                                         PAYRPT  
011900     MOVE WS-PAGE-CT TO HDG-PAGE.                                 PAYRPT  
012000     WRITE RPT-LINE FROM HDG-1 AFTER ADVANCING TOP-OF-PAGE.       PAYRPT  
012100     MOVE 3 TO WS-LINE-CT.                                        PAYRPT  
