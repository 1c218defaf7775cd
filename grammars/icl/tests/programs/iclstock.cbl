       IDENTIFICATION DIVISION.
       PROGRAM-ID. ICLSTOCK.
       INSTALLATION. CENTRAL STORES.
       DATE-COMPILED.
       SECURITY. UNCLASSIFIED.
      * Stock movements: relative stock file, merged movement files,
      * switches from the job and checks on the input.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. ICL-2966 WITH DEBUGGING MODE.
       OBJECT-COMPUTER. ICL-2966
           MEMORY SIZE 256000 CHARACTERS
           PROGRAM COLLATING SEQUENCE IS EBC.
       SPECIAL-NAMES.
           SWITCH-1 IS RERUN-SWITCH ON STATUS IS RERUN-WANTED
                                    OFF STATUS IS FIRST-RUN
           CONSOLE IS OPERATOR-CONSOLE
           ALPHABET EBC IS EBCDIC.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT STOCK-FILE ASSIGN TO STOCKREL
               ORGANISATION IS RELATIVE
               ACCESS MODE IS RANDOM
               RELATIVE KEY IS WS-STOCK-NO
               FILE STATUS IS WS-STATUS.
           SELECT OPTIONAL MOVES-A ASSIGN TO MOVESA
               PROCESSING MODE IS SEQUENTIAL.
           SELECT MOVES-B ASSIGN TO MOVESB.
           SELECT MERGE-FILE ASSIGN TO MERGEWK.
           SELECT MOVES-ALL ASSIGN TO MOVESALL.
           SELECT AUDIT-FILE ASSIGN TO AUDIT
               ORGANISATION SEQUENTIAL.
       I-O-CONTROL.
           SAME RECORD AREA FOR MOVES-A MOVES-B.
       DATA DIVISION.
       FILE SECTION.
       FD  STOCK-FILE
           LABEL RECORD IS STANDARD
           VALUE OF ID IS "STOCKREL"
           DATA RECORD IS STOCK-REC.
       01  STOCK-REC.
           03  ST-DESC                PIC X(30).
           03  ST-QTY                 PIC S9(7) COMP-3.
           03  ST-REORDER             PIC S9(7) COMP-3.
           03  ST-PRICE               PIC 9(5)V99 COMP-3.
           03  ST-BIN                 PIC X(6).
           03  ST-BIN-PARTS REDEFINES ST-BIN.
               05  ST-AISLE           PIC XX.
               05  ST-BAY             PIC 99.
               05  ST-SHELF           PIC 99.
       FD  MOVES-A
           LABEL RECORDS ARE STANDARD
           RECORDING MODE IS F
           CODE-SET IS EBC.
       01  MOVE-A-REC                 PIC X(40).
       FD  MOVES-B
           LABEL RECORDS ARE STANDARD.
       01  MOVE-B-REC                 PIC X(40).
       SD  MERGE-FILE
           DATA RECORDS ARE MERGE-REC.
       01  MERGE-REC.
           03  MR-STOCK-NO            PIC 9(6).
           03  MR-DATE                PIC 9(6).
           03  MR-TYPE                PIC X.
           03  MR-QTY                 PIC S9(7).
           03  FILLER                 PIC X(20).
       FD  MOVES-ALL
           LABEL RECORDS ARE STANDARD.
       01  MOVE-REC.
           03  MV-STOCK-NO            PIC 9(6).
           03  MV-DATE                PIC 9(6).
           03  MV-TYPE                PIC X.
               88  MV-RECEIPT         VALUE "R".
               88  MV-ISSUE           VALUE "I".
               88  MV-ADJUST          VALUE "A" THRU "C".
           03  MV-QTY                 PIC S9(7).
           03  MV-REF                 PIC X(20).
       FD  AUDIT-FILE
           LABEL RECORDS ARE OMITTED
           RECORD CONTAINS 60 TO 132 CHARACTERS.
       01  AUDIT-SHORT                PIC X(60).
       01  AUDIT-LONG                 PIC X(132).
       WORKING-STORAGE SECTION.
       77  WS-STOCK-NO                PIC 9(6) COMP.
       77  WS-STATUS                  PIC XX.
       77  WS-EOF                     PIC X VALUE "N".
       77  WS-TYPE-NO                 PIC 9 COMP.
       77  WS-TIME                    PIC 9(8).
       77  WS-DAY                     PIC 9(5).
       77  WS-LEN                     PIC 99 COMP.
       77  WS-DELIM                   PIC X.
       77  WS-FLD-COUNT               PIC 99 COMP VALUE ZERO.
       01  WS-VALUE                   PIC S9(11)V99 COMP-3.
       01  WS-HEADER.
           03  WH-PROG                PIC X(8) VALUE "ICLSTOCK".
           03  WH-DASHES              PIC X(20) VALUE ALL "-".
           03  WH-DAY                 PIC 9(5).
           03  WH-COUNT               PIC ZZ,ZZ9 BLANK WHEN ZERO.
           03  WH-NAME                PIC X(10) JUSTIFIED RIGHT.
       01  WS-DATE-GROUP.
           03  WS-DG-YY               PIC 99.
           03  WS-DG-MMDD             PIC 9(4).
           66  WS-DG-ALL RENAMES WS-DG-YY THRU WS-DG-MMDD.
       01  WS-FIELDS.
           03  WS-FLD                 PIC X(10) OCCURS 1 TO 8 TIMES
                                      DEPENDING ON WS-FLD-COUNT.
       01  WS-BINARY                  PIC 9(9) USAGE IS COMP-1
                                      SYNCHRONISED RIGHT.
       01  WS-FLOAT                   COMP-2.
       01  WS-INDEX                   USAGE INDEX.
       PROCEDURE DIVISION.
       START-UP SECTION.
       S-1.
           ACCEPT WS-TIME FROM TIME.
           ACCEPT WS-DAY FROM DAY.
           IF RERUN-WANTED
               DISPLAY "RERUN OF STOCK UPDATE" UPON OPERATOR-CONSOLE
           ELSE
               NEXT SENTENCE.
           MERGE MERGE-FILE ON ASCENDING KEY MR-STOCK-NO MR-DATE
               USING MOVES-A MOVES-B
               GIVING MOVES-ALL.
           OPEN INPUT MOVES-ALL I-O STOCK-FILE.
           OPEN EXTEND AUDIT-FILE.
           INITIALIZE WS-HEADER REPLACING NUMERIC DATA BY ZERO
                                          ALPHANUMERIC DATA BY SPACES.
           MOVE WS-DAY TO WH-DAY.
           WRITE AUDIT-SHORT FROM WS-HEADER.
       MAIN-LOOP.
           READ MOVES-ALL INTO MERGE-REC AT END GO TO CLOSE-DOWN.
           MOVE MV-STOCK-NO TO WS-STOCK-NO.
           READ STOCK-FILE INVALID KEY GO TO NO-STOCK.
           MOVE 1 TO WS-TYPE-NO.
           IF MV-ISSUE MOVE 2 TO WS-TYPE-NO.
           IF MV-ADJUST MOVE 3 TO WS-TYPE-NO.
           GO TO DO-RECEIPT DO-ISSUE DO-ADJUST DEPENDING ON WS-TYPE-NO.
           GO TO MAIN-LOOP.
       DO-RECEIPT.
           ADD MV-QTY TO ST-QTY.
           GO TO UPDATE-STOCK.
       DO-ISSUE.
           SUBTRACT MV-QTY FROM ST-QTY
               ON SIZE ERROR DISPLAY "ISSUE TOO LARGE " MV-STOCK-NO.
           IF ST-QTY < ST-REORDER AND ST-QTY NOT NEGATIVE
               OR ST-QTY = ZERO
               PERFORM REORDER-NOTE.
           GO TO UPDATE-STOCK.
       DO-ADJUST.
           EVALUATE MV-TYPE ALSO MV-QTY
               WHEN "A" ALSO ZERO
                   CONTINUE
               WHEN "A" ALSO NOT ZERO
                   MOVE MV-QTY TO ST-QTY
               WHEN "B" THRU "C" ALSO ANY
                   COMPUTE ST-QTY = ST-QTY + MV-QTY
           END-EVALUATE.
       UPDATE-STOCK.
           REWRITE STOCK-REC INVALID KEY GO TO NO-STOCK.
           MULTIPLY ST-QTY BY ST-PRICE GIVING WS-VALUE.
           IF ST-AISLE = "ZZ" OR "YY" OR "XX"
               MOVE "DEAD STOCK" TO AUDIT-SHORT
               WRITE AUDIT-SHORT.
           GO TO MAIN-LOOP.
       NO-STOCK.
           STRING "NO STOCK RECORD " DELIMITED BY SIZE
                  MV-STOCK-NO DELIMITED BY SIZE
                  " REF " MV-REF DELIMITED BY "  "
                  INTO AUDIT-LONG
               ON OVERFLOW DISPLAY "AUDIT LINE OVERFLOW".
           WRITE AUDIT-LONG.
           GO TO MAIN-LOOP.
       REORDER-NOTE.
           UNSTRING MV-REF DELIMITED BY "/" OR ALL SPACES
               INTO WS-FLD (1) DELIMITER IN WS-DELIM COUNT IN WS-LEN
                    WS-FLD (2)
               TALLYING IN WS-FLD-COUNT.
           MOVE SPACES TO AUDIT-SHORT.
           COPY ICLMOVE REPLACING ==:SRC:== BY ==ST-DESC==
                                  ==:DST:== BY ==AUDIT-SHORT==.
           WRITE AUDIT-SHORT.
       CLOSE-DOWN.
           CLOSE MOVES-ALL STOCK-FILE WITH LOCK
                 AUDIT-FILE.
           IF ST-QTY OF STOCK-REC IS POSITIVE
              AND ST-PRICE IN STOCK-REC NOT = 0
               DISPLAY "LAST ITEM IN STOCK".
           STOP RUN.
