       IDENTIFICATION DIVISION.
       PROGRAM-ID. ICLREPT.
      * Branch balance report: control break on branch, page headings,
      * totals, printed from the customer master in key order.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. ICL-2966.
       OBJECT-COMPUTER. ICL-2966.
       SPECIAL-NAMES.
           CURRENCY SIGN IS "L"
           DECIMAL-POINT IS COMMA.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CUST-FILE ASSIGN TO CUSTMAST
               ORGANISATION IS INDEXED
               ACCESS MODE IS SEQUENTIAL
               RECORD KEY IS CUST-KEY
               FILE STATUS IS WS-STATUS.
           SELECT PRINT-FILE ASSIGN TO LISTING.
       DATA DIVISION.
       FILE SECTION.
       FD  CUST-FILE
           LABEL RECORDS ARE STANDARD.
       COPY ICLCUST.
       FD  PRINT-FILE
           LABEL RECORDS ARE OMITTED
           LINAGE IS 60 LINES WITH FOOTING AT 56
               LINES AT TOP 3 LINES AT BOTTOM 3.
       01  PRINT-LINE                 PIC X(132).
       WORKING-STORAGE SECTION.
       77  WS-STATUS                  PIC XX.
       77  WS-EOF                     PIC X VALUE "N".
       77  WS-PAGE                    PIC 9(4) COMP VALUE ZERO.
       77  WS-PREV-BRANCH             PIC 9(3) VALUE ZERO.
       77  WS-BRANCH-TOTAL            PIC S9(11)V99 COMP-3 VALUE ZERO.
       77  WS-GRAND-TOTAL             PIC S9(11)V99 COMP-3 VALUE ZERO.
       01  WS-TODAY.
           03  WS-YY                  PIC 99.
           03  WS-MM                  PIC 99.
           03  WS-DD                  PIC 99.
       01  HEAD-1.
           03  FILLER                 PIC X(20) VALUE "BRANCH BALANCES".
           03  FILLER                 PIC X(6) VALUE "DATE ".
           03  H1-DATE                PIC X(8).
           03  FILLER                 PIC X(80) VALUE SPACES.
           03  FILLER                 PIC X(5) VALUE "PAGE ".
           03  H1-PAGE                PIC ZZZ9.
       01  HEAD-2.
           03  FILLER                 PIC X(10) VALUE "BRANCH".
           03  FILLER                 PIC X(10) VALUE "NUMBER".
           03  FILLER                 PIC X(32) VALUE "NAME".
           03  FILLER                 PIC X(20) VALUE "BALANCE".
       01  DETAIL-LINE.
           03  DL-BRANCH              PIC ZZ9.
           03  FILLER                 PIC X(7) VALUE SPACES.
           03  DL-NUMBER              PIC 9(6).
           03  FILLER                 PIC X(4) VALUE SPACES.
           03  DL-NAME                PIC X(30).
           03  FILLER                 PIC XX VALUE SPACES.
           03  DL-BALANCE             PIC LLL.LLL.LL9,99-.
           03  DL-FLAG                PIC X(4).
       01  TOTAL-LINE.
           03  FILLER                 PIC X(20) VALUE SPACES.
           03  TL-TEXT                PIC X(32).
           03  TL-AMOUNT              PIC L.LLL.LLL.LL9,99CR.
           03  FILLER                 PIC X(2) VALUE "**".
       PROCEDURE DIVISION.
       MAIN-PARA.
           ACCEPT WS-TODAY FROM DATE.
           STRING WS-DD "/" WS-MM "/" WS-YY DELIMITED BY SIZE
               INTO H1-DATE.
           OPEN INPUT CUST-FILE OUTPUT PRINT-FILE.
           PERFORM PRINT-HEADINGS.
           READ CUST-FILE AT END MOVE "Y" TO WS-EOF.
           IF WS-EOF = "N"
               MOVE CUST-BRANCH TO WS-PREV-BRANCH.
           PERFORM PRINT-CUSTOMER UNTIL WS-EOF = "Y".
           PERFORM BRANCH-TOTAL.
           MOVE "GRAND TOTAL" TO TL-TEXT.
           MOVE WS-GRAND-TOTAL TO TL-AMOUNT.
           WRITE PRINT-LINE FROM TOTAL-LINE AFTER ADVANCING 3 LINES.
           CLOSE CUST-FILE PRINT-FILE.
           STOP RUN.
       PRINT-CUSTOMER.
           IF CUST-BRANCH NOT = WS-PREV-BRANCH
               PERFORM BRANCH-TOTAL
               MOVE CUST-BRANCH TO WS-PREV-BRANCH.
           MOVE CUST-BRANCH TO DL-BRANCH.
           MOVE CUST-NUMBER TO DL-NUMBER.
           MOVE CUST-NAME TO DL-NAME.
           MOVE CUST-BALANCE TO DL-BALANCE.
           IF CUST-BALANCE IS NEGATIVE
               MOVE " DR" TO DL-FLAG
           ELSE
               IF CUST-BALANCE > CUST-LIMIT
                   MOVE " OVR" TO DL-FLAG
               ELSE
                   MOVE SPACES TO DL-FLAG.
           WRITE PRINT-LINE FROM DETAIL-LINE AFTER ADVANCING 1 LINE
               AT END-OF-PAGE PERFORM PRINT-HEADINGS.
           ADD CUST-BALANCE TO WS-BRANCH-TOTAL WS-GRAND-TOTAL.
           READ CUST-FILE AT END MOVE "Y" TO WS-EOF.
       BRANCH-TOTAL.
           MOVE "BRANCH TOTAL" TO TL-TEXT.
           MOVE WS-BRANCH-TOTAL TO TL-AMOUNT.
           WRITE PRINT-LINE FROM TOTAL-LINE AFTER 2.
           MOVE SPACES TO PRINT-LINE.
           WRITE PRINT-LINE BEFORE ADVANCING 1.
           MOVE ZERO TO WS-BRANCH-TOTAL.
       PRINT-HEADINGS.
           ADD 1 TO WS-PAGE.
           MOVE WS-PAGE TO H1-PAGE.
           WRITE PRINT-LINE FROM HEAD-1 AFTER ADVANCING PAGE.
           WRITE PRINT-LINE FROM HEAD-2 AFTER ADVANCING 2 LINES.
           MOVE ALL "-" TO PRINT-LINE.
           WRITE PRINT-LINE AFTER 1.
