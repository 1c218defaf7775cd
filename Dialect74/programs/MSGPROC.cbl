000100 IDENTIFICATION DIVISION.                                         MSGPROC
000200 PROGRAM-ID. MSGPROC.                                             MSGPROC
000300 AUTHOR. J. OKAFOR.                                               MSGPROC
000400 INSTALLATION. FIRST CONTINENTAL BANK, TELEPROCESSING.            MSGPROC
000500 DATE-WRITTEN. JUNE 1976.                                         MSGPROC
000600*                                                                 MSGPROC
000700*    ACCOUNT INQUIRY MESSAGE PROGRAM UNDER TCAM. RECEIVES         MSGPROC
000800*    INQUIRIES FROM THE BRANCH TERMINAL QUEUE AND SENDS THE REPLY MSGPROC
000900*    TO THE TERMINAL THAT ASKED.                                  MSGPROC
001000*                                                                 MSGPROC
001100 ENVIRONMENT DIVISION.                                            MSGPROC
001200 CONFIGURATION SECTION.                                           MSGPROC
001300 SOURCE-COMPUTER. IBM-370-145.                                    MSGPROC
001400 OBJECT-COMPUTER. IBM-370-145.                                    MSGPROC
001500 DATA DIVISION.                                                   MSGPROC
001600 WORKING-STORAGE SECTION.                                         MSGPROC
001700 77  WS-INQUIRY-COUNT            PIC S9(5) COMP-3 VALUE ZERO.     MSGPROC
001800 01  WS-INQUIRY.                                                  MSGPROC
001900     05  WI-TRAN-CODE            PIC X(4).                        MSGPROC
002000     05  WI-ACCOUNT-NO           PIC 9(10).                       MSGPROC
002100     05  FILLER                  PIC X(66).                       MSGPROC
002200 COMMUNICATION SECTION.                                           MSGPROC
002300 CD  INQUIRY-IN FOR INPUT                                         MSGPROC
002400     SYMBOLIC QUEUE IS IN-QUEUE                                   MSGPROC
002500     SYMBOLIC SUB-QUEUE-1 IS IN-SUB-QUEUE                         MSGPROC
002600     MESSAGE DATE IS IN-DATE                                      MSGPROC
002700     MESSAGE TIME IS IN-TIME                                      MSGPROC
002800     SYMBOLIC SOURCE IS IN-TERMINAL                               MSGPROC
002900     TEXT LENGTH IS IN-LENGTH                                     MSGPROC
003000     END KEY IS IN-END-KEY                                        MSGPROC
003100     STATUS KEY IS IN-STATUS                                      MSGPROC
003200     MESSAGE COUNT IS IN-COUNT.                                   MSGPROC
003300 01  INQUIRY-IN-AREA.                                             MSGPROC
003400     05  IN-QUEUE                PIC X(12).                       MSGPROC
003500     05  IN-SUB-QUEUE            PIC X(12).                       MSGPROC
003600     05  FILLER                  PIC X(24).                       MSGPROC
003700     05  IN-DATE                 PIC 9(6).                        MSGPROC
003800     05  IN-TIME                 PIC 9(8).                        MSGPROC
003900     05  IN-TERMINAL             PIC X(12).                       MSGPROC
004000     05  IN-LENGTH               PIC 9(4).                        MSGPROC
004100     05  IN-END-KEY              PIC X.                           MSGPROC
004200     05  IN-STATUS               PIC XX.                          MSGPROC
004300     05  IN-COUNT                PIC 9(6).                        MSGPROC
004400 CD  REPLY-OUT FOR OUTPUT                                         MSGPROC
004500     DESTINATION COUNT IS OUT-COUNT                               MSGPROC
004600     TEXT LENGTH IS OUT-LENGTH                                    MSGPROC
004700     STATUS KEY IS OUT-STATUS                                     MSGPROC
004800     DESTINATION TABLE OCCURS 2 TIMES INDEXED BY OUT-IX           MSGPROC
004900     ERROR KEY IS OUT-ERROR                                       MSGPROC
005000     SYMBOLIC DESTINATION IS OUT-TERMINAL.                        MSGPROC
005100 01  REPLY-OUT-AREA.                                              MSGPROC
005200     05  OUT-COUNT               PIC 9(4).                        MSGPROC
005300     05  OUT-LENGTH              PIC 9(4).                        MSGPROC
005400     05  OUT-STATUS              PIC XX.                          MSGPROC
005500     05  OUT-DESTINATIONS OCCURS 2 TIMES.                         MSGPROC
005600         10  OUT-ERROR           PIC X.                           MSGPROC
005700         10  OUT-TERMINAL        PIC X(12).                       MSGPROC
005800 PROCEDURE DIVISION.                                              MSGPROC
005900 0000-MAIN.                                                       MSGPROC
006000     STOP RUN.                                                    MSGPROC
