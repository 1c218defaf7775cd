       IDENTIFICATION DIVISION.
       PROGRAM-ID. ICLUPDT.
       AUTHOR. ACCOUNTS SYSTEMS GROUP.
       DATE-WRITTEN. 14 MARCH 1988.
      * Applies the day's transactions to the indexed customer master.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. ICL-2966.
       OBJECT-COMPUTER. ICL-2966.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT TRANS-FILE ASSIGN TO TRANSIN
               ORGANISATION IS SEQUENTIAL
               FILE STATUS IS WS-TRANS-STATUS.
           SELECT CUST-FILE ASSIGN TO CUSTMAST
               ORGANIZATION IS INDEXED
               ACCESS MODE IS DYNAMIC
               RECORD KEY IS CUST-KEY
               ALTERNATE RECORD KEY IS CUST-NAME WITH DUPLICATES
               FILE STATUS IS WS-CUST-STATUS.
           SELECT ERROR-FILE ASSIGN TO ERRLIST
               RESERVE 2 AREAS.
       DATA DIVISION.
       FILE SECTION.
       FD  TRANS-FILE
           LABEL RECORDS ARE STANDARD
           BLOCK CONTAINS 20 RECORDS
           RECORD CONTAINS 80 CHARACTERS.
       01  TRANS-REC.
           03  TR-TYPE                PIC X.
               88  TR-ADD             VALUE "A".
               88  TR-CHANGE          VALUE "C".
               88  TR-DELETE          VALUE "D".
           03  TR-KEY.
               05  TR-BRANCH          PIC 9(3).
               05  TR-NUMBER          PIC 9(6).
           03  TR-NAME                PIC X(30).
           03  TR-TOWN                PIC X(20).
           03  TR-AMOUNT              PIC S9(9)V99
                                      SIGN LEADING SEPARATE.
           03  FILLER                 PIC X(8).
       FD  CUST-FILE
           LABEL RECORDS ARE STANDARD.
       COPY ICLCUST.
       FD  ERROR-FILE
           LABEL RECORDS ARE OMITTED.
       01  ERROR-LINE                 PIC X(120).
       WORKING-STORAGE SECTION.
       77  WS-TRANS-STATUS            PIC XX.
       77  WS-CUST-STATUS             PIC XX.
           88  WS-CUST-OK             VALUE "00".
           88  WS-CUST-NOT-FOUND      VALUE "23".
       77  WS-EOF                     PIC X VALUE "N".
           88  END-OF-TRANS           VALUE "Y".
       01  WS-COUNTS.
           03  WS-READ                PIC 9(6) COMP VALUE ZERO.
           03  WS-ADDED               PIC 9(6) COMP VALUE ZERO.
           03  WS-CHANGED             PIC 9(6) COMP VALUE ZERO.
           03  WS-DELETED             PIC 9(6) COMP VALUE ZERO.
           03  WS-REJECTED            PIC 9(6) COMP VALUE ZERO.
       01  WS-ERROR-LINE.
           03  FILLER                 PIC X(10) VALUE "REJECTED: ".
           03  WE-KEY                 PIC 9(9).
           03  FILLER                 PIC X(3) VALUE SPACES.
           03  WE-REASON              PIC X(40).
           03  FILLER                 PIC X(3) VALUE SPACES.
           03  WE-STATUS              PIC XX.
       PROCEDURE DIVISION.
       DECLARATIVES.
       CUST-ERROR SECTION.
           USE AFTER STANDARD ERROR PROCEDURE ON CUST-FILE.
       CUST-ERROR-PARA.
           DISPLAY "CUSTMAST I-O ERROR " WS-CUST-STATUS UPON CONSOLE.
       TRANS-ERROR SECTION.
           USE AFTER ERROR PROCEDURE ON INPUT.
       TRANS-ERROR-PARA.
           DISPLAY "TRANSIN ERROR " WS-TRANS-STATUS.
       END DECLARATIVES.
       MAIN SECTION.
       MAIN-START.
           OPEN INPUT TRANS-FILE
                I-O CUST-FILE
                OUTPUT ERROR-FILE.
           PERFORM READ-TRANS.
           PERFORM PROCESS-TRANS THRU PROCESS-TRANS-EXIT
               UNTIL END-OF-TRANS.
           PERFORM LIST-BRANCH.
           CLOSE TRANS-FILE CUST-FILE
                 ERROR-FILE.
           DISPLAY "READ " WS-READ " ADDED " WS-ADDED
                   " CHANGED " WS-CHANGED " DELETED " WS-DELETED.
           IF WS-REJECTED NOT = ZERO
               DISPLAY "REJECTED " WS-REJECTED
               MOVE 8 TO RETURN-CODE.
           STOP RUN.
       READ-TRANS.
           READ TRANS-FILE
               AT END MOVE "Y" TO WS-EOF
               NOT AT END ADD 1 TO WS-READ
           END-READ.
       PROCESS-TRANS.
           MOVE TR-KEY TO CUST-KEY.
           EVALUATE TRUE
               WHEN TR-ADD
                   PERFORM ADD-CUSTOMER
               WHEN TR-CHANGE
               WHEN TR-DELETE
                   READ CUST-FILE
                       INVALID KEY
                           MOVE "NO SUCH CUSTOMER" TO WE-REASON
                           PERFORM REJECT-TRANS
                           GO TO PROCESS-TRANS-NEXT
                   END-READ
                   IF TR-CHANGE
                       PERFORM CHANGE-CUSTOMER
                   ELSE
                       PERFORM DELETE-CUSTOMER
               WHEN OTHER
                   MOVE "UNKNOWN TRANSACTION TYPE" TO WE-REASON
                   PERFORM REJECT-TRANS
           END-EVALUATE.
       PROCESS-TRANS-NEXT.
           PERFORM READ-TRANS.
       PROCESS-TRANS-EXIT.
           EXIT.
       ADD-CUSTOMER.
           MOVE SPACES TO CUST-REC.
           MOVE TR-KEY TO CUST-KEY.
           MOVE TR-NAME TO CUST-NAME.
           MOVE TR-TOWN TO CUST-TOWN.
           MOVE TR-AMOUNT TO CUST-BALANCE.
           MOVE 5000 TO CUST-LIMIT.
           SET CUST-ACTIVE TO TRUE.
           WRITE CUST-REC
               INVALID KEY
                   MOVE "DUPLICATE CUSTOMER" TO WE-REASON
                   PERFORM REJECT-TRANS
               NOT INVALID KEY
                   ADD 1 TO WS-ADDED
           END-WRITE.
       CHANGE-CUSTOMER.
           IF TR-NAME NOT = SPACES
               MOVE TR-NAME TO CUST-NAME.
           IF TR-TOWN NOT = SPACES
               MOVE TR-TOWN TO CUST-TOWN.
           ADD TR-AMOUNT TO CUST-BALANCE
               ON SIZE ERROR
                   MOVE "BALANCE OVERFLOW" TO WE-REASON
                   PERFORM REJECT-TRANS
           END-ADD.
           IF CUST-BALANCE > CUST-LIMIT AND CUST-ACTIVE
               MOVE "H" TO CUST-STATUS.
           REWRITE CUST-REC
               INVALID KEY
                   MOVE "REWRITE FAILED" TO WE-REASON
                   PERFORM REJECT-TRANS
           END-REWRITE.
           ADD 1 TO WS-CHANGED.
       DELETE-CUSTOMER.
           IF CUST-BALANCE NOT = ZERO
               MOVE "BALANCE NOT ZERO" TO WE-REASON
               PERFORM REJECT-TRANS
           ELSE
               DELETE CUST-FILE RECORD
                   INVALID KEY
                       MOVE "DELETE FAILED" TO WE-REASON
                       PERFORM REJECT-TRANS
                   NOT INVALID KEY
                       ADD 1 TO WS-DELETED
               END-DELETE.
       REJECT-TRANS.
           MOVE TR-KEY TO WE-KEY.
           MOVE WS-CUST-STATUS TO WE-STATUS.
           WRITE ERROR-LINE FROM WS-ERROR-LINE.
           ADD 1 TO WS-REJECTED.
       LIST-BRANCH SECTION.
       LIST-START.
           MOVE 100 TO CUST-BRANCH.
           MOVE ZERO TO CUST-NUMBER.
           START CUST-FILE KEY IS NOT LESS THAN CUST-KEY
               INVALID KEY GO TO LIST-EXIT.
       LIST-NEXT.
           READ CUST-FILE NEXT RECORD
               AT END GO TO LIST-EXIT.
           IF CUST-BRANCH > 100
               GO TO LIST-EXIT.
           IF CUST-HELD
               DISPLAY CUST-NUMBER " " CUST-NAME " HELD".
           GO TO LIST-NEXT.
       LIST-EXIT.
           EXIT.
