000100 IDENTIFICATION DIVISION.                                         INVMAINT
000200 PROGRAM-ID. INVMAINT.                                            INVMAINT
000300 AUTHOR. P LINDQVIST.                                             INVMAINT
000400 DATE-WRITTEN. APRIL 1984.                                        INVMAINT
000500 REMARKS. ONLINE-STYLE MAINTENANCE OF THE INVENTORY MASTER (VSAM  INVMAINT
000600     KSDS) FROM THE BATCH CHANGE CARDS.                           INVMAINT
000700 ENVIRONMENT DIVISION.                                            INVMAINT
000800 CONFIGURATION SECTION.                                           INVMAINT
000900 SOURCE-COMPUTER. IBM-3081.                                       INVMAINT
001000 OBJECT-COMPUTER. IBM-3081.                                       INVMAINT
001100 INPUT-OUTPUT SECTION.                                            INVMAINT
001200 FILE-CONTROL.                                                    INVMAINT
001300     SELECT INV-MAST ASSIGN TO INVMAST                            INVMAINT
001400         ORGANIZATION IS INDEXED                                  INVMAINT
001500         ACCESS MODE IS DYNAMIC                                   INVMAINT
001600         RECORD KEY IS IM-PART-NO                                 INVMAINT
001700         FILE STATUS IS WS-STATUS.                                INVMAINT
001800     SELECT CHG-CARDS ASSIGN TO UT-S-CHGCARD.                     INVMAINT
001900 DATA DIVISION.                                                   INVMAINT
002000 FILE SECTION.                                                    INVMAINT
002100 FD  INV-MAST                                                     INVMAINT
002200     LABEL RECORDS ARE STANDARD.                                  INVMAINT
002300 01  INV-REC.                                                     INVMAINT
002400     05  IM-PART-NO          PIC X(10).                           INVMAINT
002500     05  IM-DESC             PIC X(30).                           INVMAINT
002600     05  IM-ON-HAND          PIC S9(7) COMP-3.                    INVMAINT
002700     05  IM-PRICE            PIC S9(5)V99 COMP-3.                 INVMAINT
002800 FD  CHG-CARDS                                                    INVMAINT
002900     LABEL RECORDS ARE OMITTED.                                   INVMAINT
003000 01  CHG-CARD.                                                    INVMAINT
003100     05  CC-ACTION           PIC X.                               INVMAINT
003200     05  CC-PART-NO          PIC X(10).                           INVMAINT
003300     05  CC-QTY              PIC S9(7).                           INVMAINT
003400     05  FILLER              PIC X(62).                           INVMAINT
003500 WORKING-STORAGE SECTION.                                         INVMAINT
003600 77  WS-STATUS               PIC XX.                              INVMAINT
003700     88  WS-OK               VALUE '00'.                          INVMAINT
003800     88  WS-NOT-FOUND        VALUE '23'.                          INVMAINT
003900 77  WS-TODAY                PIC 9(6).                            INVMAINT
004000 77  WS-CARD-EOF             PIC X VALUE 'N'.                     INVMAINT
004100 77  WS-PGM                  PIC X(8) VALUE 'DATECONV'.           INVMAINT
004200 01  WS-CODES.                                                    INVMAINT
004300     05  FILLER              PIC X(4) VALUE 'AADD'.               INVMAINT
004400     05  FILLER              PIC X(4) VALUE 'CCHG'.               INVMAINT
004500     05  FILLER              PIC X(4) VALUE 'DDEL'.               INVMAINT
004600 01  WS-CODE-TABLE REDEFINES WS-CODES.                            INVMAINT
004700     05  WS-CODE-ENTRY OCCURS 3 TIMES INDEXED BY CODE-IX.         INVMAINT
004800         10  WS-CODE         PIC X.                               INVMAINT
004900         10  WS-CODE-NAME    PIC XXX.                             INVMAINT
005000 PROCEDURE DIVISION.                                              INVMAINT
005100 A000-MAIN.                                                       INVMAINT
005200     ACCEPT WS-TODAY FROM DATE.                                   INVMAINT
005300     CALL 'DATECONV' USING WS-TODAY.                              INVMAINT
005400     CALL WS-PGM USING WS-TODAY WS-STATUS.                        INVMAINT
005500     CANCEL WS-PGM.                                               INVMAINT
005600     OPEN I-O INV-MAST                                            INVMAINT
005700          INPUT CHG-CARDS.                                        INVMAINT
005800     IF NOT WS-OK                                                 INVMAINT
005900         DISPLAY 'OPEN FAILED ' WS-STATUS                         INVMAINT
006000         GO TO A999-END.                                          INVMAINT
006100 A100-NEXT-CARD.                                                  INVMAINT
006200     READ CHG-CARDS AT END GO TO A900-CLOSE.                      INVMAINT
006300     SET CODE-IX TO 1.                                            INVMAINT
006400     SEARCH WS-CODE-ENTRY VARYING CODE-IX                         INVMAINT
006500         AT END                                                   INVMAINT
006600             DISPLAY 'BAD ACTION ' CC-ACTION                      INVMAINT
006700             GO TO A100-NEXT-CARD                                 INVMAINT
006800         WHEN WS-CODE (CODE-IX) = CC-ACTION                       INVMAINT
006900             NEXT SENTENCE.                                       INVMAINT
007000     MOVE CC-PART-NO TO IM-PART-NO.                               INVMAINT
007100     IF CC-ACTION = 'A'                                           INVMAINT
007200         MOVE SPACES TO IM-DESC                                   INVMAINT
007300         MOVE CC-QTY TO IM-ON-HAND                                INVMAINT
007400         MOVE ZERO TO IM-PRICE                                    INVMAINT
007500         WRITE INV-REC INVALID KEY                                INVMAINT
007600             DISPLAY 'DUPLICATE ' IM-PART-NO.                     INVMAINT
007700     IF CC-ACTION = 'C' OR 'c'                                    INVMAINT
007800         READ INV-MAST INVALID KEY                                INVMAINT
007900             DISPLAY 'NOT ON FILE ' IM-PART-NO                    INVMAINT
008000             GO TO A100-NEXT-CARD.                                INVMAINT
008100     IF CC-ACTION = 'C'                                           INVMAINT
008200         ADD CC-QTY TO IM-ON-HAND                                 INVMAINT
008300         IF IM-ON-HAND IS NEGATIVE OR IM-ON-HAND < ZERO           INVMAINT
008400             MOVE ZERO TO IM-ON-HAND                              INVMAINT
008500             REWRITE INV-REC INVALID KEY                          INVMAINT
008600                 DISPLAY 'REWRITE FAILED ' WS-STATUS              INVMAINT
008700         ELSE                                                     INVMAINT
008800             REWRITE INV-REC.                                     INVMAINT
008900     IF CC-ACTION = 'D'                                           INVMAINT
009000         DELETE INV-MAST RECORD INVALID KEY                       INVMAINT
009100             DISPLAY 'NOT DELETED ' IM-PART-NO.                   INVMAINT
009200     IF CC-PART-NO IS NUMERIC AND CC-QTY > 100 AND < 1000         INVMAINT
009300         SET CODE-IX UP BY 1.                                     INVMAINT
009400     GO TO A100-NEXT-CARD.                                        INVMAINT
009500 A900-CLOSE.                                                      INVMAINT
009600     MOVE LOW-VALUES TO IM-PART-NO.                               INVMAINT
009700     START INV-MAST KEY IS NOT LESS THAN IM-PART-NO               INVMAINT
009800         INVALID KEY GO TO A950-DONE.                             INVMAINT
009900     READ INV-MAST NEXT RECORD AT END GO TO A950-DONE.            INVMAINT
010000     EXHIBIT CHANGED IM-PART-NO IM-ON-HAND.                       INVMAINT
010100 A950-DONE.                                                       INVMAINT
010200     CLOSE INV-MAST CHG-CARDS.                                    INVMAINT
010300 A999-END.                                                        INVMAINT
010400     STOP RUN.                                                    INVMAINT
