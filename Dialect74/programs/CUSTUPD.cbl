000100 IDENTIFICATION DIVISION.                                         CUSTUPD 
000200 PROGRAM-ID. CUSTUPD.                                             CUSTUPD 
000300 AUTHOR. J ABERNATHY.                                             CUSTUPD 
000400 DATE-WRITTEN. FEB 1981.                                          CUSTUPD 
000500 REMARKS. APPLIES THE DAILY TRANSACTIONS TO THE CUSTOMER MASTER   CUSTUPD 
000600     (ISAM, RANDOM ACCESS). REJECTS GO TO THE ERROR LISTING.      CUSTUPD 
000700 ENVIRONMENT DIVISION.                                            CUSTUPD 
000800 CONFIGURATION SECTION.                                           CUSTUPD 
000900 SOURCE-COMPUTER. IBM-370-158.                                    CUSTUPD 
001000 OBJECT-COMPUTER. IBM-370-158.                                    CUSTUPD 
001100 INPUT-OUTPUT SECTION.                                            CUSTUPD 
001200 FILE-CONTROL.                                                    CUSTUPD 
001300     SELECT TRAN-FILE ASSIGN TO UT-S-TRANIN.                      CUSTUPD 
001400     SELECT CUST-MAST ASSIGN TO DA-I-CUSTMST                      CUSTUPD 
001500         ACCESS IS RANDOM                                         CUSTUPD 
001600         RECORD KEY IS CM-KEY                                     CUSTUPD 
001700         NOMINAL KEY IS WS-CUST-KEY.                              CUSTUPD 
001800     SELECT ERR-LIST ASSIGN TO UT-S-ERRLST.                       CUSTUPD 
001900 DATA DIVISION.                                                   CUSTUPD 
002000 FILE SECTION.                                                    CUSTUPD 
002100 FD  TRAN-FILE                                                    CUSTUPD 
002200     LABEL RECORDS ARE STANDARD                                   CUSTUPD 
002300     BLOCK CONTAINS 0 RECORDS.                                    CUSTUPD 
002400 01  TRAN-REC.                                                    CUSTUPD 
002500     05  TR-CODE              PIC X.                              CUSTUPD 
002600         88  TR-ADD                      VALUE 'A'.               CUSTUPD 
002700         88  TR-CHANGE                   VALUE 'C'.               CUSTUPD 
002800         88  TR-DELETE                   VALUE 'D'.               CUSTUPD 
002900     05  TR-KEY               PIC X(8).                           CUSTUPD 
003000     05  TR-NAME              PIC X(30).                          CUSTUPD 
003100     05  TR-PHONE             PIC X(12).                          CUSTUPD 
003200     05  FILLER               PIC X(29).                          CUSTUPD 
003300 FD  CUST-MAST                                                    CUSTUPD 
003400     LABEL RECORDS ARE STANDARD.                                  CUSTUPD 
003500 01  CM-REC.                                                      CUSTUPD 
003600     05  CM-DELETE-BYTE       PIC X.                              CUSTUPD 
003700     05  CM-KEY               PIC X(8).                           CUSTUPD 
003800     05  CM-NAME              PIC X(30).                          CUSTUPD 
003900     05  CM-PHONE             PIC X(12).                          CUSTUPD 
004000     05  CM-BALANCE           PIC S9(7)V99 COMP-3.                CUSTUPD 
004100 FD  ERR-LIST                                                     CUSTUPD 
004200     LABEL RECORDS ARE OMITTED.                                   CUSTUPD 
004300 01  ERR-LINE                 PIC X(133).                         CUSTUPD 
004400 WORKING-STORAGE SECTION.                                         CUSTUPD 
004500 77  WS-CUST-KEY              PIC X(8).                           CUSTUPD 
004600 77  WS-EOF                   PIC X      VALUE 'N'.               CUSTUPD 
004700 77  WS-DASHES                PIC S9(3)  COMP VALUE ZERO.         CUSTUPD 
004800 77  WS-TRAN-CT               PIC S9(7)  COMP-3 VALUE ZERO.       CUSTUPD 
004900 01  WS-ERR.                                                      CUSTUPD 
005000     05  FILLER               PIC X      VALUE SPACE.             CUSTUPD 
005100     05  WS-ERR-KEY           PIC X(8).                           CUSTUPD 
005200     05  FILLER               PIC X(2)   VALUE SPACES.            CUSTUPD 
005300     05  WS-ERR-TEXT          PIC X(40).                          CUSTUPD 
005400 PROCEDURE DIVISION.                                              CUSTUPD 
005500 A000-MAIN.                                                       CUSTUPD 
005600     OPEN INPUT TRAN-FILE                                         CUSTUPD 
005700          I-O CUST-MAST                                           CUSTUPD 
005800          OUTPUT ERR-LIST.                                        CUSTUPD 
005900     READY TRACE.                                                 CUSTUPD 
006000     READ TRAN-FILE AT END MOVE 'Y' TO WS-EOF.                    CUSTUPD 
006100     RESET TRACE.                                                 CUSTUPD 
006200     PERFORM B000-APPLY UNTIL WS-EOF = 'Y'.                       CUSTUPD 
006300     CLOSE TRAN-FILE CUST-MAST ERR-LIST.                          CUSTUPD 
006400     DISPLAY 'CUSTUPD TRANSACTIONS ' WS-TRAN-CT UPON CONSOLE.     CUSTUPD 
006500     STOP RUN.                                                    CUSTUPD 
006600 B000-APPLY.                                                      CUSTUPD 
006700     ADD 1 TO WS-TRAN-CT.                                         CUSTUPD 
006800     ON 1 DISPLAY 'CUSTUPD FIRST TRANSACTION ' TR-KEY.            CUSTUPD 
006900     MOVE TR-KEY TO WS-CUST-KEY.                                  CUSTUPD 
007000     EXAMINE TR-PHONE TALLYING ALL '-'.                           CUSTUPD 
007100     MOVE TALLY TO WS-DASHES.                                     CUSTUPD 
007200     TRANSFORM TR-NAME CHARACTERS FROM 'abcdefghij'               CUSTUPD 
007300         TO 'ABCDEFGHIJ'.                                         CUSTUPD 
007400     IF TR-ADD                                                    CUSTUPD 
007500         MOVE LOW-VALUE TO CM-DELETE-BYTE                         CUSTUPD 
007600         MOVE TR-KEY TO CM-KEY                                    CUSTUPD 
007700         MOVE TR-NAME TO CM-NAME                                  CUSTUPD 
007800         MOVE TR-PHONE TO CM-PHONE                                CUSTUPD 
007900         MOVE ZERO TO CM-BALANCE                                  CUSTUPD 
008000         WRITE CM-REC INVALID KEY                                 CUSTUPD 
008100             MOVE 'DUPLICATE KEY ON ADD' TO WS-ERR-TEXT           CUSTUPD 
008200             PERFORM C000-ERROR                                   CUSTUPD 
008300     ELSE                                                         CUSTUPD 
008400         READ CUST-MAST INVALID KEY                               CUSTUPD 
008500             MOVE 'NO MASTER FOR KEY' TO WS-ERR-TEXT              CUSTUPD 
008600             PERFORM C000-ERROR                                   CUSTUPD 
008700             GO TO B000-NEXT.                                     CUSTUPD 
008800     IF TR-CHANGE                                                 CUSTUPD 
008900         MOVE TR-NAME TO CM-NAME                                  CUSTUPD 
009000         REWRITE CM-REC INVALID KEY                               CUSTUPD 
009100             MOVE 'REWRITE FAILED' TO WS-ERR-TEXT                 CUSTUPD 
009200             PERFORM C000-ERROR.                                  CUSTUPD 
009300     IF TR-DELETE                                                 CUSTUPD 
009400         MOVE HIGH-VALUE TO CM-DELETE-BYTE                        CUSTUPD 
009500         REWRITE CM-REC INVALID KEY                               CUSTUPD 
009600             MOVE 'DELETE FAILED' TO WS-ERR-TEXT                  CUSTUPD 
009700             PERFORM C000-ERROR.                                  CUSTUPD 
009800 B000-NEXT.                                                       CUSTUPD 
009900     READ TRAN-FILE AT END MOVE 'Y' TO WS-EOF.                    CUSTUPD 
010000 C000-ERROR.                                                      CUSTUPD 
010100     MOVE TR-KEY TO WS-ERR-KEY.                                   CUSTUPD 
010200     WRITE ERR-LINE FROM WS-ERR AFTER ADVANCING 1.                CUSTUPD 
