000100 IDENTIFICATION DIVISION.                                         DIRUPD  
000200 PROGRAM-ID. DIRUPD.                                              DIRUPD  
000300 AUTHOR. F ROSSI.                                                 DIRUPD  
000400 DATE-WRITTEN. JUNE 1975.                                         DIRUPD  
000500 REMARKS. UPDATES THE DIRECT (BDAM) STOCK FILE IN PLACE. THE      DIRUPD  
000600     TRACK ADDRESS COMES FROM THE RANDOMIZING ROUTINE.            DIRUPD  
000700 ENVIRONMENT DIVISION.                                            DIRUPD  
000800 CONFIGURATION SECTION.                                           DIRUPD  
000900 SOURCE-COMPUTER. IBM-370.                                        DIRUPD  
001000 OBJECT-COMPUTER. IBM-370.                                        DIRUPD  
001100 INPUT-OUTPUT SECTION.                                            DIRUPD  
001200 FILE-CONTROL.                                                    DIRUPD  
001300     SELECT STOCK-FILE ASSIGN TO DA-2314-D-STOCK                  DIRUPD  
001400         ACCESS IS RANDOM                                         DIRUPD  
001500         ACTUAL KEY IS WS-ACTUAL-KEY                              DIRUPD  
001600         TRACK-AREA IS 2500 CHARACTERS.                           DIRUPD  
001700     SELECT CHANGES ASSIGN TO UT-S-CHANGES.                       DIRUPD  
001800 DATA DIVISION.                                                   DIRUPD  
001900 FILE SECTION.                                                    DIRUPD  
002000 FD  STOCK-FILE                                                   DIRUPD  
002100     LABEL RECORDS ARE STANDARD.                                  DIRUPD  
002200 01  STOCK-REC.                                                   DIRUPD  
002300     05  SR-ITEM             PIC X(8).                            DIRUPD  
002400     05  SR-QTY              PIC S9(7) COMP-3.                    DIRUPD  
002500     05  FILLER              PIC X(88).                           DIRUPD  
002600 FD  CHANGES                                                      DIRUPD  
002700     LABEL RECORDS ARE OMITTED.                                   DIRUPD  
002800 01  CHG-REC.                                                     DIRUPD  
002900     05  CH-ITEM             PIC X(8).                            DIRUPD  
003000     05  CH-QTY              PIC S9(7).                           DIRUPD  
003100     05  FILLER              PIC X(65).                           DIRUPD  
003200 WORKING-STORAGE SECTION.                                         DIRUPD  
003300 01  WS-ACTUAL-KEY.                                               DIRUPD  
003400     05  WS-TRACK            PIC S9(8) COMP.                      DIRUPD  
003500     05  WS-REC-ID           PIC X(8).                            DIRUPD  
003600 77  WS-END                  PIC X VALUE 'N'.                     DIRUPD  
003700 PROCEDURE DIVISION.                                              DIRUPD  
003800 MAIN-LINE.                                                       DIRUPD  
003900     OPEN INPUT CHANGES I-O STOCK-FILE.                           DIRUPD  
004000     PERFORM APPLY-CHANGE UNTIL WS-END = 'Y'.                     DIRUPD  
004100     CLOSE CHANGES STOCK-FILE.                                    DIRUPD  
004200     STOP RUN.                                                    DIRUPD  
004300 APPLY-CHANGE.                                                    DIRUPD  
004400     READ CHANGES AT END MOVE 'Y' TO WS-END GO TO APPLY-EXIT.     DIRUPD  
004500     CALL 'RANDOMZ' USING CH-ITEM WS-TRACK.                       DIRUPD  
004600     MOVE CH-ITEM TO WS-REC-ID.                                   DIRUPD  
004700     SEEK STOCK-FILE RECORD.                                      DIRUPD  
004800     READ STOCK-FILE INVALID KEY                                  DIRUPD  
004900         DISPLAY 'ITEM NOT ON FILE ' CH-ITEM                      DIRUPD  
005000         GO TO APPLY-EXIT.                                        DIRUPD  
005100     ADD CH-QTY TO SR-QTY.                                        DIRUPD  
005200     REWRITE STOCK-REC INVALID KEY                                DIRUPD  
005300         DISPLAY 'REWRITE FAILED ' CH-ITEM.                       DIRUPD  
005400 APPLY-EXIT.                                                      DIRUPD  
005500     EXIT.                                                        DIRUPD  
