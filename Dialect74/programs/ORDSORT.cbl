000100 IDENTIFICATION DIVISION.                                         ORDSORT 
000200 PROGRAM-ID. ORDSORT.                                             ORDSORT 
000300 AUTHOR. M KOWALCZYK.                                             ORDSORT 
000400 DATE-WRITTEN. NOVEMBER 1983.                                     ORDSORT 
000500 REMARKS. SORTS THE DAY'S ORDERS BY REGION AND CUSTOMER, DROPS    ORDSORT 
000600     CANCELLED ORDERS IN THE INPUT PROCEDURE AND MERGES THE RESULTORDSORT 
000700     WITH THE OPEN ORDER FILE.                                    ORDSORT 
000800 ENVIRONMENT DIVISION.                                            ORDSORT 
000900 CONFIGURATION SECTION.                                           ORDSORT 
001000 SOURCE-COMPUTER. IBM-370 WITH DEBUGGING MODE.                    ORDSORT 
001100 OBJECT-COMPUTER. IBM-370.                                        ORDSORT 
001200 SPECIAL-NAMES.                                                   ORDSORT 
001300     DECIMAL-POINT IS COMMA.                                      ORDSORT 
001400 INPUT-OUTPUT SECTION.                                            ORDSORT 
001500 FILE-CONTROL.                                                    ORDSORT 
001600     SELECT ORDER-IN   ASSIGN TO UT-S-ORDIN.                      ORDSORT 
001700     SELECT OPEN-ORD   ASSIGN TO UT-2400-S-OPENORD                ORDSORT 
001800         RESERVE 2 AREAS.                                         ORDSORT 
001900     SELECT ORDER-OUT  ASSIGN TO UT-S-ORDOUT.                     ORDSORT 
002000     SELECT SORT-WORK  ASSIGN TO UT-S-SORTWK01.                   ORDSORT 
002100     SELECT MERGE-WORK ASSIGN TO UT-S-SORTWK02.                   ORDSORT 
002200     SELECT TAPE-ARCH  ASSIGN TO UT-2400-S-ARCHIVE.               ORDSORT 
002300 I-O-CONTROL.                                                     ORDSORT 
002400     SAME RECORD AREA FOR ORDER-IN ORDER-OUT                      ORDSORT 
002500     RERUN ON UT-S-CHKPT EVERY 5000 RECORDS OF ORDER-IN.          ORDSORT 
002600 DATA DIVISION.                                                   ORDSORT 
002700 FILE SECTION.                                                    ORDSORT 
002800 FD  ORDER-IN                                                     ORDSORT 
002900     BLOCK CONTAINS 20 RECORDS                                    ORDSORT 
003000     LABEL RECORDS ARE STANDARD                                   ORDSORT 
003100     VALUE OF FILE-ID IS 'ORDERS'                                 ORDSORT 
003200     DATA RECORDS ARE ORDER-REC ORDER-TRAILER.                    ORDSORT 
003300 01  ORDER-REC.                                                   ORDSORT 
003400     COPY ORDREC.                                                 ORDSORT 
003500 01  ORDER-TRAILER.                                               ORDSORT 
003600     05  OT-ID               PIC X(4).                            ORDSORT 
003700     05  OT-COUNT            PIC 9(7).                            ORDSORT 
003800     05  FILLER              PIC X(89).                           ORDSORT 
003900 FD  OPEN-ORD                                                     ORDSORT 
004000     LABEL RECORDS ARE STANDARD.                                  ORDSORT 
004100 01  OPEN-REC                PIC X(100).                          ORDSORT 
004200 FD  ORDER-OUT                                                    ORDSORT 
004300     LABEL RECORDS ARE STANDARD.                                  ORDSORT 
004400 01  ORDER-OUT-REC           PIC X(100).                          ORDSORT 
004500 FD  TAPE-ARCH                                                    ORDSORT 
004600     RECORDING MODE IS V                                          ORDSORT 
004700     RECORD CONTAINS 20 TO 100 CHARACTERS                         ORDSORT 
004800     LABEL RECORDS ARE STANDARD.                                  ORDSORT 
004900 01  ARCH-REC                PIC X(100).                          ORDSORT 
005000 SD  SORT-WORK                                                    ORDSORT 
005100     DATA RECORD IS SORT-REC.                                     ORDSORT 
005200 01  SORT-REC.                                                    ORDSORT 
005300     05  SR-REGION           PIC XX.                              ORDSORT 
005400     05  SR-CUSTOMER         PIC X(8).                            ORDSORT 
005500     05  SR-ORDER-NO         PIC 9(6).                            ORDSORT 
005600     05  FILLER              PIC X(84).                           ORDSORT 
005700 SD  MERGE-WORK.                                                  ORDSORT 
005800 01  MERGE-REC.                                                   ORDSORT 
005900     05  MR-REGION           PIC XX.                              ORDSORT 
006000     05  MR-CUSTOMER         PIC X(8).                            ORDSORT 
006100     05  FILLER              PIC X(90).                           ORDSORT 
006200 WORKING-STORAGE SECTION.                                         ORDSORT 
006300 77  WS-IN-COUNT             PIC S9(7) COMP-3 VALUE ZERO.         ORDSORT 
006400 77  WS-DROP-COUNT           PIC S9(7) COMP-3 VALUE ZERO.         ORDSORT 
006500 77  WS-AMOUNT-EDIT          PIC ZZZ.ZZ9,99.                      ORDSORT 
006600 77  WS-SWITCH               PIC 9 VALUE 1.                       ORDSORT 
006700 77  WS-EOF-SW               PIC X VALUE 'N'.                     ORDSORT 
006800     88  NO-MORE-ORDERS      VALUE 'Y'.                           ORDSORT 
006900 01  WS-MESSAGE.                                                  ORDSORT 
007000     05  WS-MSG-TEXT         PIC X(40).                           ORDSORT 
007100     05  WS-MSG-COUNT        PIC Z(6)9.                           ORDSORT 
007200 PROCEDURE DIVISION.                                              ORDSORT 
007300 DECLARATIVES.                                                    ORDSORT 
007400 IO-ERRORS SECTION.                                               ORDSORT 
007500     USE AFTER STANDARD ERROR PROCEDURE ON ORDER-IN.              ORDSORT 
007600 IO-ERR-1.                                                        ORDSORT 
007700     DISPLAY 'ORDSORT - I/O ERROR ON ORDER-IN' UPON CONSOLE.      ORDSORT 
007800     MOVE 12 TO RETURN-CODE.                                      ORDSORT 
007900 TAPE-LABELS SECTION.                                             ORDSORT 
008000     USE AFTER STANDARD BEGINNING FILE LABEL PROCEDURE            ORDSORT 
008100         ON TAPE-ARCH.                                            ORDSORT 
008200 TAPE-LAB-1.                                                      ORDSORT 
008300     EXIT.                                                        ORDSORT 
008400 END DECLARATIVES.                                                ORDSORT 
008500 MAIN-LINE SECTION.                                               ORDSORT 
008600 MAIN-1.                                                          ORDSORT 
008700     READY TRACE.                                                 ORDSORT 
008800     SORT SORT-WORK                                               ORDSORT 
008900         ON ASCENDING KEY SR-REGION SR-CUSTOMER                   ORDSORT 
009000         ON DESCENDING KEY SR-ORDER-NO                            ORDSORT 
009100         INPUT PROCEDURE IS SELECT-ORDERS                         ORDSORT 
009200         OUTPUT PROCEDURE IS WRITE-ORDERS THRU WRITE-EXIT.        ORDSORT 
009300     RESET TRACE.                                                 ORDSORT 
009400     IF SORT-RETURN NOT EQUAL TO ZERO                             ORDSORT 
009500         DISPLAY 'SORT FAILED ' SORT-RETURN                       ORDSORT 
009600         MOVE SORT-RETURN TO RETURN-CODE                          ORDSORT 
009700         STOP RUN.                                                ORDSORT 
009800     MERGE MERGE-WORK                                             ORDSORT 
009900         ON ASCENDING KEY MR-REGION MR-CUSTOMER                   ORDSORT 
010000         USING ORDER-OUT OPEN-ORD                                 ORDSORT 
010100         GIVING TAPE-ARCH.                                        ORDSORT 
010200     MOVE 'ORDERS DROPPED' TO WS-MSG-TEXT.                        ORDSORT 
010300     MOVE WS-DROP-COUNT TO WS-MSG-COUNT.                          ORDSORT 
010400     EXHIBIT NAMED WS-IN-COUNT WS-DROP-COUNT.                     ORDSORT 
010500     EXHIBIT CHANGED NAMED WS-SWITCH.                             ORDSORT 
010600     DISPLAY WS-MESSAGE.                                          ORDSORT 
010700     STOP RUN.                                                    ORDSORT 
010800 SELECT-ORDERS SECTION 50.                                        ORDSORT 
010900 SEL-OPEN.                                                        ORDSORT 
011000     OPEN INPUT ORDER-IN.                                         ORDSORT 
011100 SEL-READ.                                                        ORDSORT 
011200     READ ORDER-IN AT END GO TO SEL-CLOSE.                        ORDSORT 
011300     ADD 1 TO WS-IN-COUNT.                                        ORDSORT 
011400     ON 1000 AND EVERY 1000 UNTIL 50000                           ORDSORT 
011500         DISPLAY 'ORDERS READ ' WS-IN-COUNT.                      ORDSORT 
011600     ON 1                                                         ORDSORT 
011700         DISPLAY 'FIRST ORDER ' OR-NUMBER                         ORDSORT 
011800     ELSE                                                         ORDSORT 
011900         NEXT SENTENCE.                                           ORDSORT 
012000     IF OR-CANCELLED                                              ORDSORT 
012100         ADD 1 TO WS-DROP-COUNT                                   ORDSORT 
012200         GO TO SEL-READ.                                          ORDSORT 
012300     EXAMINE OR-CUSTOMER REPLACING ALL LOW-VALUE BY SPACE.        ORDSORT 
012400     EXAMINE OR-AMOUNT-X TALLYING LEADING SPACE                   ORDSORT 
012500         REPLACING BY ZERO.                                       ORDSORT 
012600     IF TALLY GREATER THAN 3                                      ORDSORT 
012700         DISPLAY 'SHORT AMOUNT ' OR-NUMBER.                       ORDSORT 
012800     TRANSFORM OR-REGION FROM 'abcdefghijklmnopqrstuvwxyz'        ORDSORT 
012900         TO 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.                         ORDSORT 
013000     RELEASE SORT-REC FROM ORDER-REC.                             ORDSORT 
013100     GO TO SEL-READ.                                              ORDSORT 
013200 SEL-CLOSE.                                                       ORDSORT 
013300     CLOSE ORDER-IN.                                              ORDSORT 
013400 WRITE-ORDERS SECTION 50.                                         ORDSORT 
013500 WRT-OPEN.                                                        ORDSORT 
013600     OPEN OUTPUT ORDER-OUT.                                       ORDSORT 
013700     ALTER WRT-SWITCH TO PROCEED TO WRT-RETURN.                   ORDSORT 
013800 WRT-SWITCH.                                                      ORDSORT 
013900     GO TO WRT-RETURN.                                            ORDSORT 
014000 WRT-RETURN.                                                      ORDSORT 
014100     RETURN SORT-WORK RECORD INTO ORDER-OUT-REC                   ORDSORT 
014200         AT END GO TO WRT-CLOSE.                                  ORDSORT 
014300     GO TO WRT-ONE WRT-TWO WRT-THREE DEPENDING ON WS-SWITCH.      ORDSORT 
014400     GO TO WRT-ONE.                                               ORDSORT 
014500 WRT-ONE.                                                         ORDSORT 
014600     WRITE ORDER-OUT-REC.                                         ORDSORT 
014700     GO TO WRT-RETURN.                                            ORDSORT 
014800 WRT-TWO.                                                         ORDSORT 
014900     WRITE ORDER-OUT-REC.                                         ORDSORT 
015000     GO TO WRT-RETURN.                                            ORDSORT 
015100 WRT-THREE.                                                       ORDSORT 
015200     GO TO WRT-RETURN.                                            ORDSORT 
015300 WRT-CLOSE.                                                       ORDSORT 
015400     CLOSE ORDER-OUT.                                             ORDSORT 
015500 WRITE-EXIT.                                                      ORDSORT 
015600     EXIT.                                                        ORDSORT 
