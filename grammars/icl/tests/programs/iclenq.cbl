       IDENTIFICATION DIVISION.
       PROGRAM-ID. ICLENQ.
      * Account enquiry transaction: receives a key from the terminal,
      * looks the account up and sends the reply screen.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SOURCE-COMPUTER. ICL-2966.
       OBJECT-COMPUTER. ICL-2966.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CUST-FILE ASSIGN TO CUSTMAST
               ORGANISATION IS INDEXED
               ACCESS MODE IS RANDOM
               RECORD KEY IS CUST-KEY
               FILE STATUS IS WS-STATUS.
       DATA DIVISION.
       FILE SECTION.
       FD  CUST-FILE
           LABEL RECORDS ARE STANDARD.
       COPY ICLCUST.
       WORKING-STORAGE SECTION.
       77  WS-STATUS                  PIC XX.
       77  WS-TRIES                   PIC 9 COMP VALUE ZERO.
       01  WS-TERMINAL                PIC X(8).
       01  WS-CHECKPOINT              PIC X(40).
       MESSAGE SECTION.
       01  ENQ-IN                     INPUT.
           03  EI-FUNCTION            PIC X(4).
           03  EI-KEY                 PIC 9(9).
           03  FILLER                 PIC X(67).
       01  ENQ-OUT                    OUTPUT.
           03  EO-MESSAGE             PIC X(40).
           03  EO-NAME                PIC X(30).
           03  EO-TOWN                PIC X(20).
           03  EO-BALANCE             PIC -(9)9.99.
           03  EO-LINES               PIC X(20) OCCURS 3 TIMES.
       PROCEDURE DIVISION.
       DECLARATIVES.
       START-UP SECTION.
           USE TO INITIALISE.
       START-UP-PARA.
           OPEN INPUT CUST-FILE.
       CLOSE-DOWN SECTION.
           USE FINALIZE.
       CLOSE-DOWN-PARA.
           CLOSE CUST-FILE.
       END DECLARATIVES.
       ENQ-MAIN SECTION.
       ENQ-RECEIVE.
           RECEIVE ENQ-IN.
           TRANSLATE ENQ-IN TO EBCDIC.
           IF EI-FUNCTION = "QUIT"
               ABORT TRANSACTION
           ELSE
               IF EI-FUNCTION = "STOP"
                   BROADCAST "ENQUIRY SERVICE CLOSING" TO ALL TERMINALS
                   ABORT TASK WITH RETRY.
           IF EI-KEY NOT NUMERIC
               MOVE "KEY MUST BE NUMERIC" TO EO-MESSAGE
               GO TO ENQ-REPLY.
           MOVE EI-KEY TO CUST-KEY.
           READ CUST-FILE
               INVALID KEY
                   MOVE "ACCOUNT NOT ON FILE" TO EO-MESSAGE
                   GO TO ENQ-REPLY.
           MOVE SPACES TO EO-MESSAGE.
           MOVE CUST-NAME TO EO-NAME.
           MOVE CUST-TOWN TO EO-TOWN.
           MOVE CUST-BALANCE TO EO-BALANCE.
           SAVE WS-CHECKPOINT LABEL IS "ENQ1".
       ENQ-REPLY.
           SEND ENQ-OUT IN NEW FORMAT "ENQREPLY" TO SOURCE
               ENDING TRANSACTION.
           ADD 1 TO WS-TRIES.
           IF WS-TRIES < 3
               RESTORE WS-CHECKPOINT LABEL "ENQ1"
               GO TO ENQ-RECEIVE.
           SEND EO-LINES (2) TO WS-TERMINAL
               WITH REPLY-TASK-NAME "ENQTASK"
               STORING FOR RECALL.
           TRANSLATE EO-NAME EO-TOWN TO ISO.
           STOP RUN.
