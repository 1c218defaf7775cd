000100 IDENTIFICATION DIVISION.                                         CUSTCHG 
000200 PROGRAM-ID. CUSTCHG.                                             CUSTCHG 
000300 AUTHOR. D KOWALSKI.                                              CUSTCHG 
000400 DATE-WRITTEN. NOVEMBER 1983.                                     CUSTCHG 
000500 SECURITY. CONFIDENTIAL - CUSTOMER DATA.                          CUSTCHG 
000600*                                                                 CUSTCHG 
000700*    APPLIES THE DAILY NAME AND ADDRESS CHANGES TO THE INDEXED    CUSTCHG 
000800*    CUSTOMER MASTER.  ONE CHANGE CARD PER CUSTOMER.              CUSTCHG 
000900*                                                                 CUSTCHG 
001000 ENVIRONMENT DIVISION.                                            CUSTCHG 
001100 CONFIGURATION SECTION.                                           CUSTCHG 
001200 SOURCE-COMPUTER. IBM-370-158.                                    CUSTCHG 
001300 OBJECT-COMPUTER. IBM-370-158.                                    CUSTCHG 
001400 INPUT-OUTPUT SECTION.                                            CUSTCHG 
001500 FILE-CONTROL.                                                    CUSTCHG 
001600     SELECT CHANGE-FILE ASSIGN TO UT-S-CHANGES.                   CUSTCHG 
001700     SELECT CUST-MASTER ASSIGN TO DA-I-CUSTMAST                   CUSTCHG 
001800         ORGANIZATION IS INDEXED                                  CUSTCHG 
001900         ACCESS MODE IS DYNAMIC                                   CUSTCHG 
002000         RECORD KEY IS CM-CUST-NO                                 CUSTCHG 
002100         FILE STATUS IS WS-CM-STATUS.                             CUSTCHG 
002200     SELECT AUDIT-FILE ASSIGN TO UT-S-AUDIT.                      CUSTCHG 
002300*                                                                 CUSTCHG 
002400 DATA DIVISION.                                                   CUSTCHG 
002500 FILE SECTION.                                                    CUSTCHG 
002600 FD  CHANGE-FILE                                                  CUSTCHG 
002700     LABEL RECORDS ARE STANDARD                                   CUSTCHG 
002800     RECORDING MODE IS F                                          CUSTCHG 
002900     DATA RECORD IS CHANGE-CARD.                                  CUSTCHG 
003000 01  CHANGE-CARD.                                                 CUSTCHG 
003100     05  CC-ACTION               PIC X.                           CUSTCHG 
003200     05  CC-CUST-NO              PIC X(6).                        CUSTCHG 
003300     05  CC-NAME-ADDR            PIC X(73).                       CUSTCHG 
003400 FD  CUST-MASTER                                                  CUSTCHG 
003500     LABEL RECORDS ARE STANDARD                                   CUSTCHG 
003600     DATA RECORD IS CUST-REC.                                     CUSTCHG 
003700     COPY CUSTMREC.                                               CUSTCHG 
004300 FD  AUDIT-FILE                                                   CUSTCHG 
004400     LABEL RECORDS ARE STANDARD                                   CUSTCHG 
004500     DATA RECORD IS AUDIT-LINE.                                   CUSTCHG 
004600 01  AUDIT-LINE                  PIC X(120).                      CUSTCHG 
004700*                                                                 CUSTCHG 
004800 WORKING-STORAGE SECTION.                                         CUSTCHG 
004900 77  WS-CM-STATUS                PIC XX VALUE SPACES.             CUSTCHG 
005000 77  WS-CHANGES                  PIC S9(5) COMP-3 VALUE ZERO.     CUSTCHG 
005100 77  WS-FIELD-COUNT              PIC S9(3) COMP VALUE ZERO.       CUSTCHG 
005200 77  WS-EOF                      PIC X VALUE 'N'.                 CUSTCHG 
005300 01  WS-NEW-NAME                 PIC X(30).                       CUSTCHG 
005400 01  WS-NEW-STREET               PIC X(25).                       CUSTCHG 
005500 01  WS-NEW-CITY                 PIC X(18).                       CUSTCHG 
005600 01  WS-DELIM-1                  PIC X.                           CUSTCHG 
005700 01  WS-LEN-1                    PIC S9(3) COMP.                  CUSTCHG 
005800 01  WS-AUDIT-REC.                                                CUSTCHG 
005900     05  AR-CUST-NO              PIC X(6).                        CUSTCHG 
006000     05  FILLER                  PIC X VALUE SPACE.               CUSTCHG 
006100     05  AR-ACTION               PIC X(10).                       CUSTCHG 
006200     05  FILLER                  PIC X VALUE SPACE.               CUSTCHG 
006300     05  AR-NAME                 PIC X(30).                       CUSTCHG 
006400     05  FILLER                  PIC X(72) VALUE SPACES.          CUSTCHG 
006500*                                                                 CUSTCHG 
006600 PROCEDURE DIVISION.                                              CUSTCHG 
006700 DECLARATIVES.                                                    CUSTCHG 
006800 MASTER-ERROR SECTION.                                            CUSTCHG 
006900     USE AFTER STANDARD ERROR PROCEDURE ON CUST-MASTER.           CUSTCHG 
007000 MASTER-ERROR-REPORT.                                             CUSTCHG 
007100     EXHIBIT NAMED WS-CM-STATUS CM-CUST-NO.                       CUSTCHG 
007200 END DECLARATIVES.                                                CUSTCHG 
007300*                                                                 CUSTCHG 
007400 MAIN-LINE SECTION.                                               CUSTCHG 
007500 OPEN-FILES.                                                      CUSTCHG 
007550     READY TRACE.                                                 CUSTCHG 
007600     OPEN INPUT CHANGE-FILE                                       CUSTCHG 
007700          I-O CUST-MASTER                                         CUSTCHG 
007800          OUTPUT AUDIT-FILE.                                      CUSTCHG 
007900 READ-CHANGE.                                                     CUSTCHG 
008000     READ CHANGE-FILE AT END GO TO CLOSE-FILES.                   CUSTCHG 
008100     MOVE CC-CUST-NO TO CM-CUST-NO AR-CUST-NO.                    CUSTCHG 
008200     IF CC-ACTION = 'D' GO TO DELETE-CUSTOMER.                    CUSTCHG 
008300     IF CC-ACTION = 'A' GO TO ADD-CUSTOMER.                       CUSTCHG 
008400     READ CUST-MASTER INVALID KEY                                 CUSTCHG 
008500         MOVE 'NOT FOUND' TO AR-ACTION                            CUSTCHG 
008600         GO TO WRITE-AUDIT.                                       CUSTCHG 
008700     UNSTRING CC-NAME-ADDR DELIMITED BY '/' OR ALL SPACES         CUSTCHG 
008800         INTO WS-NEW-NAME DELIMITER IN WS-DELIM-1                 CUSTCHG 
008850                          COUNT IN WS-LEN-1                       CUSTCHG 
008900              WS-NEW-STREET                                       CUSTCHG 
009000              WS-NEW-CITY                                         CUSTCHG 
009100         TALLYING IN WS-FIELD-COUNT.                              CUSTCHG 
009200     MOVE WS-NEW-NAME TO CM-NAME AR-NAME.                         CUSTCHG 
009300     MOVE WS-NEW-STREET TO CM-STREET.                             CUSTCHG 
009400     MOVE WS-NEW-CITY TO CM-CITY.                                 CUSTCHG 
009500     REWRITE CUST-REC INVALID KEY                                 CUSTCHG 
009600         MOVE 'REWRITE ER' TO AR-ACTION                           CUSTCHG 
009700         GO TO WRITE-AUDIT.                                       CUSTCHG 
009800     MOVE 'CHANGED' TO AR-ACTION.                                 CUSTCHG 
009900     GO TO WRITE-AUDIT.                                           CUSTCHG 
010000 ADD-CUSTOMER.                                                    CUSTCHG 
010100     MOVE CC-NAME-ADDR TO CM-NAME AR-NAME.                        CUSTCHG 
010200     MOVE SPACES TO CM-STREET CM-CITY.                            CUSTCHG 
010300     MOVE ZERO TO CM-BALANCE.                                     CUSTCHG 
010400     WRITE CUST-REC INVALID KEY                                   CUSTCHG 
010500         MOVE 'DUPLICATE' TO AR-ACTION                            CUSTCHG 
010600         GO TO WRITE-AUDIT.                                       CUSTCHG 
010700     MOVE 'ADDED' TO AR-ACTION.                                   CUSTCHG 
010800     GO TO WRITE-AUDIT.                                           CUSTCHG 
010900 DELETE-CUSTOMER.                                                 CUSTCHG 
011000     DELETE CUST-MASTER RECORD INVALID KEY                        CUSTCHG 
011100         MOVE 'NOT FOUND' TO AR-ACTION                            CUSTCHG 
011200         GO TO WRITE-AUDIT.                                       CUSTCHG 
011300     MOVE 'DELETED' TO AR-ACTION.                                 CUSTCHG 
011400 WRITE-AUDIT.                                                     CUSTCHG 
011500     ADD 1 TO WS-CHANGES.                                         CUSTCHG 
011600     WRITE AUDIT-LINE FROM WS-AUDIT-REC.                          CUSTCHG 
011700     GO TO READ-CHANGE.                                           CUSTCHG 
011800 CLOSE-FILES.                                                     CUSTCHG 
011900     MOVE LOW-VALUES TO CM-CUST-NO.                               CUSTCHG 
012000     START CUST-MASTER KEY IS NOT LESS THAN CM-CUST-NO            CUSTCHG 
012100         INVALID KEY MOVE 'Y' TO WS-EOF.                          CUSTCHG 
012200     EXHIBIT CHANGED NAMED WS-CHANGES WS-EOF.                     CUSTCHG 
012300     CLOSE CHANGE-FILE                                            CUSTCHG 
012400           CUST-MASTER                                            CUSTCHG 
012500           AUDIT-FILE.                                            CUSTCHG 
012550     RESET TRACE.                                                 CUSTCHG 
012600     GOBACK.                                                      CUSTCHG 
