000100 IDENTIFICATION DIVISION.                                         TBLSORT 
000200 PROGRAM-ID. TBLSORT.                                             TBLSORT 
000300 AUTHOR. P NAKAMURA.                                              TBLSORT 
000400 DATE-WRITTEN. 09/02/86.                                          TBLSORT 
000500 REMARKS. SORTS THE BRANCH SALES BY REGION AND AMOUNT, LOOKS EACH TBLSORT 
000600     BRANCH UP IN THE BRANCH TABLE AND LISTS THE RESULT.          TBLSORT 
000700 ENVIRONMENT DIVISION.                                            TBLSORT 
000800 CONFIGURATION SECTION.                                           TBLSORT 
000900 SOURCE-COMPUTER. IBM-4341.                                       TBLSORT 
001000 OBJECT-COMPUTER. IBM-4341.                                       TBLSORT 
001100 INPUT-OUTPUT SECTION.                                            TBLSORT 
001200 FILE-CONTROL.                                                    TBLSORT 
001300     SELECT SALES-IN ASSIGN TO UT-S-SALESIN.                      TBLSORT 
001400     SELECT SORT-WORK ASSIGN TO UT-S-SORTWK01.                    TBLSORT 
001500     SELECT LIST-OUT ASSIGN TO UT-S-LISTOUT.                      TBLSORT 
001600 DATA DIVISION.                                                   TBLSORT 
001700 FILE SECTION.                                                    TBLSORT 
001800 FD  SALES-IN                                                     TBLSORT 
001900     LABEL RECORDS ARE STANDARD.                                  TBLSORT 
002000 01  SALES-IN-REC.                                                TBLSORT 
002100     05  SI-BRANCH            PIC X(3).                           TBLSORT 
002200     05  SI-REGION            PIC X(2).                           TBLSORT 
002300     05  SI-AMOUNT            PIC S9(7)V99.                       TBLSORT 
002400 SD  SORT-WORK.                                                   TBLSORT 
002500 01  SORT-REC.                                                    TBLSORT 
002600     05  SR-BRANCH            PIC X(3).                           TBLSORT 
002700     05  SR-REGION            PIC X(2).                           TBLSORT 
002800     05  SR-AMOUNT            PIC S9(7)V99.                       TBLSORT 
002900 FD  LIST-OUT                                                     TBLSORT 
003000     LABEL RECORDS ARE OMITTED.                                   TBLSORT 
003100 01  LIST-LINE                PIC X(80).                          TBLSORT 
003200 WORKING-STORAGE SECTION.                                         TBLSORT 
003300 77  WS-IN-EOF                PIC X      VALUE 'N'.               TBLSORT 
003400 77  WS-SORT-EOF              PIC X      VALUE 'N'.               TBLSORT 
003500 77  WS-COUNT                 PIC S9(4)  COMP VALUE ZERO.         TBLSORT 
003600 01  BRANCH-TABLE.                                                TBLSORT 
003700     05  BRANCH-ENTRY OCCURS 50 TIMES                             TBLSORT 
003800             ASCENDING KEY IS BT-CODE                             TBLSORT 
003900             INDEXED BY BT-IX.                                    TBLSORT 
004000         10  BT-CODE          PIC X(3).                           TBLSORT 
004100         10  BT-NAME          PIC X(20).                          TBLSORT 
004200 01  WS-LIST.                                                     TBLSORT 
004300     05  WL-BRANCH            PIC X(3).                           TBLSORT 
004400     05  FILLER               PIC X      VALUE SPACE.             TBLSORT 
004500     05  WL-NAME              PIC X(20).                          TBLSORT 
004600     05  FILLER               PIC X      VALUE SPACE.             TBLSORT 
004700     05  WL-AMOUNT            PIC Z(6)9.99-.                      TBLSORT 
004800 PROCEDURE DIVISION.                                              TBLSORT 
004900 0000-MAIN SECTION.                                               TBLSORT 
005000 0000-START.                                                      TBLSORT 
005100     PERFORM 0100-LOAD-TABLE.                                     TBLSORT 
005200     SORT SORT-WORK                                               TBLSORT 
005300         ASCENDING KEY SR-REGION                                  TBLSORT 
005400         DESCENDING KEY SR-AMOUNT                                 TBLSORT 
005500         INPUT PROCEDURE IS 1000-SELECT                           TBLSORT 
005600         OUTPUT PROCEDURE IS 2000-LIST.                           TBLSORT 
005700     STOP RUN.                                                    TBLSORT 
005800 0100-LOAD-TABLE.                                                 TBLSORT 
005900     MOVE SPACES TO BRANCH-TABLE.                                 TBLSORT 
006000     SET BT-IX TO 1.                                              TBLSORT 
006100     MOVE '001' TO BT-CODE (BT-IX).                               TBLSORT 
006200     MOVE 'MAIN OFFICE' TO BT-NAME (BT-IX).                       TBLSORT 
006300*                                                                 TBLSORT 
006400 1000-SELECT SECTION.                                             TBLSORT 
006500 1000-START.                                                      TBLSORT 
006600     OPEN INPUT SALES-IN.                                         TBLSORT 
006700 1000-READ.                                                       TBLSORT 
006800     READ SALES-IN AT END GO TO 1000-END.                         TBLSORT 
006900     IF SI-AMOUNT NOT GREATER THAN ZERO GO TO 1000-READ.          TBLSORT 
007000     MOVE SALES-IN-REC TO SORT-REC.                               TBLSORT 
007100     RELEASE SORT-REC.                                            TBLSORT 
007200     GO TO 1000-READ.                                             TBLSORT 
007300 1000-END.                                                        TBLSORT 
007400     CLOSE SALES-IN.                                              TBLSORT 
007500*                                                                 TBLSORT 
007600 2000-LIST SECTION.                                               TBLSORT 
007700 2000-START.                                                      TBLSORT 
007800     OPEN OUTPUT LIST-OUT.                                        TBLSORT 
007900 2000-RETURN.                                                     TBLSORT 
008000     RETURN SORT-WORK AT END GO TO 2000-END.                      TBLSORT 
008100     MOVE SR-BRANCH TO WL-BRANCH.                                 TBLSORT 
008200     MOVE SR-AMOUNT TO WL-AMOUNT.                                 TBLSORT 
008300     SEARCH ALL BRANCH-ENTRY                                      TBLSORT 
008400         AT END MOVE 'UNKNOWN BRANCH' TO WL-NAME                  TBLSORT 
008500         WHEN BT-CODE (BT-IX) = SR-BRANCH                         TBLSORT 
008600             MOVE BT-NAME (BT-IX) TO WL-NAME.                     TBLSORT 
008700     WRITE LIST-LINE FROM WS-LIST.                                TBLSORT 
008800     ADD 1 TO WS-COUNT.                                           TBLSORT 
008900     GO TO 2000-RETURN.                                           TBLSORT 
009000 2000-END.                                                        TBLSORT 
009100     CLOSE LIST-OUT.                                              TBLSORT 
