       IDENTIFICATION DIVISION.
       PROGRAM-ID. RELDAT.
      *    RELATIVDATEI, DRUCK MIT LINAGE, UNSTRING UND TABELLENSUCHE
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT F ASSIGN TO "F" ORGANIZATION RELATIVE
               ACCESS RANDOM RELATIVE KEY R-NR.
           SELECT P ASSIGN TO "P".
       DATA DIVISION.
       FILE SECTION.
       FD  F.
       01  F-SATZ PIC X(80).
       FD  P LINAGE 60 FOOTING 58.
       01  P-SATZ PIC X(132).
       WORKING-STORAGE SECTION.
       01  R-NR PIC 9(6).
       01  X PIC X(80).
       01  T1 PIC X(10).
       01  T2 PIC X(10).
       01  D1 PIC X.
       01  C1 PIC 99.
       01  PT PIC 99 VALUE 1.
       01  A PIC 99.
       01  B PIC 99.
       01  TAB.
           05  TE OCCURS 50 ASCENDING KEY TK1 TK2 INDEXED BY IX.
               10  TK1 PIC 99.
               10  TK2 PIC 99.
               10  TW PIC X(5).
       PROCEDURE DIVISION.
       P-0.
           READ F INTO X
               INVALID KEY DISPLAY "NF"
               NOT INVALID KEY DISPLAY "OK"
           END-READ
           REWRITE F-SATZ FROM X
           DELETE F
           WRITE P-SATZ FROM X AFTER ADVANCING 2 LINES
               AT EOP PERFORM P-1
               NOT AT END-OF-PAGE CONTINUE
           END-WRITE
           UNSTRING X DELIMITED BY "," OR "/"
               INTO T1 DELIMITER IN D1 COUNT IN C1
                    T2
               WITH POINTER PT
               TALLYING A
           END-UNSTRING
           INITIALIZE TAB REPLACING NUMERIC DATA BY ZERO
                                    ALPHANUMERIC BY SPACE
           SEARCH ALL TE
               WHEN TK1 (IX) = A AND TK2 (IX) = B
                   DISPLAY TW (IX)
           END-SEARCH
           IF A = 1 OR NOT > B AND < 50
               CONTINUE
           END-IF
           PERFORM P-1 VARYING A FROM 1 BY 1 UNTIL A > 5
                   AFTER B FROM 1 BY 1 UNTIL B > 5
           GO TO.
       P-1.
           ADD A B GIVING C1 ON SIZE ERROR CONTINUE END-ADD
           MULTIPLY 2 BY A B
           DIVIDE A BY 2 GIVING B ROUNDED REMAINDER C1
           SUBTRACT CORR TAB FROM TAB
           STOP RUN.
