000100 IDENTIFICATION DIVISION.                                         PRTLIST 
000200 PROGRAM-ID. PRTLIST.                                             PRTLIST 
000300 AUTHOR. C DUBOIS.                                                PRTLIST 
000400 DATE-WRITTEN. 02/11/82.                                          PRTLIST 
000500 REMARKS. LISTS THE CARD DECK, 55 CARDS TO THE PAGE. THE LISTING  PRTLIST 
000600     DIRECTIVES KEEP EACH DIVISION ON A PAGE OF ITS OWN.          PRTLIST 
000700 ENVIRONMENT DIVISION.                                            PRTLIST 
000800 CONFIGURATION SECTION.                                           PRTLIST 
000900 SOURCE-COMPUTER. IBM-370.                                        PRTLIST 
001000 OBJECT-COMPUTER. IBM-370.                                        PRTLIST 
001100 SPECIAL-NAMES.                                                   PRTLIST 
001200     C01 IS NEW-PAGE.                                             PRTLIST 
001300 INPUT-OUTPUT SECTION.                                            PRTLIST 
001400 FILE-CONTROL.                                                    PRTLIST 
001500     SELECT CARDS   ASSIGN TO UT-S-CARDS.                         PRTLIST 
001600     SELECT LISTING ASSIGN TO UT-S-LISTING.                       PRTLIST 
001700      EJECT                                                       PRTLIST 
001800 DATA DIVISION.                                                   PRTLIST 
001900 FILE SECTION.                                                    PRTLIST 
002000 FD  CARDS                                                        PRTLIST 
002100     LABEL RECORDS ARE OMITTED.                                   PRTLIST 
002200 01  CARD-IMAGE              PIC X(80).                           PRTLIST 
002300 FD  LISTING                                                      PRTLIST 
002400     LABEL RECORDS ARE OMITTED.                                   PRTLIST 
002500 01  LIST-LINE.                                                   PRTLIST 
002600     05  LL-CC               PIC X.                               PRTLIST 
002700     05  LL-COUNT            PIC ZZZZ9.                           PRTLIST 
002800     05  FILLER              PIC XX.                              PRTLIST 
002900     05  LL-CARD             PIC X(80).                           PRTLIST 
003000      SKIP2                                                       PRTLIST 
003100 WORKING-STORAGE SECTION.                                         PRTLIST 
003200 77  WS-CARDS               PIC S9(5) COMP-3 VALUE ZERO.          PRTLIST 
003300 77  WS-ON-PAGE             PIC S9(3) COMP   VALUE +55.           PRTLIST 
003400 77  WS-END                 PIC X            VALUE 'N'.           PRTLIST 
003500      EJECT                                                       PRTLIST 
003600 PROCEDURE DIVISION.                                              PRTLIST 
003700 MAIN-LINE.                                                       PRTLIST 
003800     OPEN INPUT CARDS OUTPUT LISTING.                             PRTLIST 
003900     PERFORM LIST-CARD UNTIL WS-END = 'Y'.                        PRTLIST 
004000     CLOSE CARDS LISTING.                                         PRTLIST 
004100     STOP RUN.                                                    PRTLIST 
004200      SKIP1                                                       PRTLIST 
004300 LIST-CARD.                                                       PRTLIST 
004400     READ CARDS AT END MOVE 'Y' TO WS-END GO TO LIST-EXIT.        PRTLIST 
004500     ADD 1 TO WS-CARDS.                                           PRTLIST 
004600     MOVE SPACES TO LIST-LINE.                                    PRTLIST 
004700     MOVE WS-CARDS TO LL-COUNT.                                   PRTLIST 
004800     MOVE CARD-IMAGE TO LL-CARD.                                  PRTLIST 
004900     IF WS-ON-PAGE NOT LESS THAN 55                               PRTLIST 
005000         WRITE LIST-LINE AFTER ADVANCING NEW-PAGE                 PRTLIST 
005100         MOVE 1 TO WS-ON-PAGE                                     PRTLIST 
005200     ELSE                                                         PRTLIST 
005300         WRITE LIST-LINE AFTER ADVANCING 1 LINE                   PRTLIST 
005400         ADD 1 TO WS-ON-PAGE.                                     PRTLIST 
005500      SKIP3                                                       PRTLIST 
005600 LIST-EXIT.                                                       PRTLIST 
005700     EXIT.                                                        PRTLIST 
