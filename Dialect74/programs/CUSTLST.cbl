000100 IDENTIFICATION DIVISION.                                         CUSTLST
000200 PROGRAM-ID. CUSTLST.                                             CUSTLST
000300 AUTHOR. D. HALVORSEN.                                            CUSTLST
000400 INSTALLATION. MIDWEST MUTUAL DATA CENTER.                        CUSTLST
000500 DATE-WRITTEN. APRIL 1979.                                        CUSTLST
000600 DATE-COMPILED.                                                   CUSTLST
000700 SECURITY. COMPANY CONFIDENTIAL.                                  CUSTLST
000800*                                                                 CUSTLST
000900*    CUSTOMER LISTING. READS THE DAILY CUSTOMER EXTRACT, LOOKS    CUSTLST
001000*    EACH CUSTOMER UP ON THE VSAM MASTER AND PRINTS ONE LINE A    CUSTLST
001100*    CUSTOMER. UPSI-0 ON ASKS FOR A RERUN FROM THE CHECKPOINT.     CUSTLST
001200*                                                                 CUSTLST
001300 ENVIRONMENT DIVISION.                                            CUSTLST
001400 CONFIGURATION SECTION.                                           CUSTLST
001500 SOURCE-COMPUTER. IBM-370.                                        CUSTLST
001600 OBJECT-COMPUTER. IBM-370.                                        CUSTLST
001700 SPECIAL-NAMES.                                                   CUSTLST
001800     C01 IS TOP-OF-PAGE                                           CUSTLST
001900     UPSI-0 IS RERUN-SWITCH                                       CUSTLST
002000         ON STATUS IS RERUN-REQUESTED                             CUSTLST
002100         OFF STATUS IS NORMAL-RUN.                                CUSTLST
002200 INPUT-OUTPUT SECTION.                                            CUSTLST
002300 FILE-CONTROL.                                                    CUSTLST
002400     SELECT CUSTOMER-FILE ASSIGN TO UT-S-CUSTIN.                  CUSTLST
002500     SELECT REPORT-FILE ASSIGN TO UR-S-PRTOUT                     CUSTLST
002600         RESERVE 2 ALTERNATE AREAS.                               CUSTLST
002700     SELECT CUST-MASTER ASSIGN TO DA-CUSTMST                      CUSTLST
002800         ORGANIZATION IS INDEXED                                  CUSTLST
002900         ACCESS MODE IS RANDOM                                    CUSTLST
003000         RECORD KEY IS CM-CUST-NO                                 CUSTLST
003100         FILE STATUS IS WS-MAST-STATUS.                           CUSTLST
003200 I-O-CONTROL.                                                     CUSTLST
003300     APPLY WRITE-ONLY ON REPORT-FILE.                             CUSTLST
003400 DATA DIVISION.                                                   CUSTLST
003500 FILE SECTION.                                                    CUSTLST
003600 FD  CUSTOMER-FILE                                                CUSTLST
003700     RECORDING MODE IS F                                          CUSTLST
003800     BLOCK CONTAINS 0 RECORDS                                     CUSTLST
003900     RECORD CONTAINS 80 CHARACTERS                                CUSTLST
004000     LABEL RECORDS ARE STANDARD                                   CUSTLST
004100     DATA RECORD IS CUSTOMER-REC.                                 CUSTLST
004200 01  CUSTOMER-REC.                                                CUSTLST
004300     05  CR-CUST-NO              PIC 9(7).                        CUSTLST
004400     05  CR-REGION               PIC XX.                          CUSTLST
004500         88  CR-EASTERN-REGION   VALUE 'NE' 'SE'.                 CUSTLST
004600         88  CR-WESTERN-REGION   VALUE 'NW' 'SW'.                 CUSTLST
004700     05  CR-TRANS-DATE.                                           CUSTLST
004800         10  CR-TRANS-YY         PIC 99.                          CUSTLST
004900         10  CR-TRANS-MM         PIC 99.                          CUSTLST
005000         10  CR-TRANS-DD         PIC 99.                          CUSTLST
005100     05  CR-AMOUNT               PIC S9(7)V99.                    CUSTLST
005200     05  FILLER                  PIC X(62).                       CUSTLST
005300 FD  REPORT-FILE                                                  CUSTLST
005400     RECORDING MODE IS F                                          CUSTLST
005500     RECORD CONTAINS 133 CHARACTERS                               CUSTLST
005600     LABEL RECORDS ARE OMITTED                                    CUSTLST
005700     DATA RECORD IS PRINT-LINE.                                   CUSTLST
005800 01  PRINT-LINE                  PIC X(133).                      CUSTLST
005900 FD  CUST-MASTER                                                  CUSTLST
006000     LABEL RECORDS ARE STANDARD.                                  CUSTLST
006100 01  CUST-MASTER-REC.                                             CUSTLST
006200     05  CM-CUST-NO              PIC 9(7).                        CUSTLST
006300     05  CM-NAME                 PIC X(30).                       CUSTLST
006400     05  CM-CREDIT-LIMIT         PIC S9(7)V99 COMP-3.             CUSTLST
006500     05  CM-BALANCE              PIC S9(7)V99 COMP-3.             CUSTLST
006600     05  CM-LAST-ORDER-DATE      PIC 9(6) COMP-3.                 CUSTLST
006700 WORKING-STORAGE SECTION.                                         CUSTLST
006800 77  WS-MAST-STATUS              PIC XX VALUE SPACES.             CUSTLST
006900 77  WS-LINE-COUNT               PIC S9(3) COMP VALUE +99.        CUSTLST
007000 77  WS-PAGE-COUNT               PIC S9(3) COMP-3 VALUE ZERO.     CUSTLST
007100 01  WS-SWITCHES.                                                 CUSTLST
007200     05  WS-EOF-SWITCH           PIC X VALUE 'N'.                 CUSTLST
007300         88  END-OF-CUSTOMERS    VALUE 'Y'.                       CUSTLST
007400 01  WS-HEADING.                                                  CUSTLST
007500     05  FILLER                  PIC X(40) VALUE SPACES.          CUSTLST
007600     05  FILLER                  PIC X(20)                        CUSTLST
007700                                 VALUE 'CUSTOMER LISTING'.        CUSTLST
007800     05  FILLER                  PIC X(8) VALUE 'PAGE'.           CUSTLST
007900     05  WH-PAGE                 PIC ZZ9.                         CUSTLST
008000 01  WS-DETAIL.                                                   CUSTLST
008100     05  FILLER                  PIC X VALUE SPACE.               CUSTLST
008200     05  WD-CUST-NO              PIC 9(7).                        CUSTLST
008300     05  FILLER                  PIC XX VALUE SPACES.             CUSTLST
008400     05  WD-NAME                 PIC X(30).                       CUSTLST
008500     05  WD-BALANCE              PIC ZZZ,ZZ9.99-                  CUSTLST
008600                                 BLANK WHEN ZERO.                 CUSTLST
008700     05  WD-FLAG                 PIC X JUSTIFIED RIGHT.           CUSTLST
008800 PROCEDURE DIVISION.                                              CUSTLST
008900 0000-MAINLINE.                                                   CUSTLST
009000     STOP RUN.                                                    CUSTLST
