000100 IDENTIFICATION DIVISION.                                         CUSTSUB 
000200 PROGRAM-ID. CUSTSUB.                                             CUSTSUB 
000300 AUTHOR. D OKONKWO.                                               CUSTSUB 
000400 DATE-WRITTEN. 1987-06-22.                                        CUSTSUB 
000500 REMARKS. FORMATS A CUSTOMER NAME AND ADDRESS FOR THE MAILING     CUSTSUB 
000600     LABELS. CALLED FROM CUSTLBL AND CUSTINQ.                     CUSTSUB 
000700 ENVIRONMENT DIVISION.                                            CUSTSUB 
000800 CONFIGURATION SECTION.                                           CUSTSUB 
000900 SOURCE-COMPUTER. IBM-4341.                                       CUSTSUB 
001000 OBJECT-COMPUTER. IBM-4341.                                       CUSTSUB 
001100 DATA DIVISION.                                                   CUSTSUB 
001200 WORKING-STORAGE SECTION.                                         CUSTSUB 
001300 77  WS-PTR                  PIC S9(4) COMP VALUE +1.             CUSTSUB 
001400 77  WS-COUNT                PIC S9(4) COMP VALUE ZERO.           CUSTSUB 
001500 77  WS-I                    PIC S9(4) COMP.                      CUSTSUB 
001600 77  WS-J                    PIC S9(4) COMP.                      CUSTSUB 
001700 77  WS-DELIM                PIC X.                               CUSTSUB 
001800 01  WS-WORDS.                                                    CUSTSUB 
001900     05  WS-WORD             PIC X(15) OCCURS 6 TIMES.            CUSTSUB 
002000 01  WS-GRID.                                                     CUSTSUB 
002100     05  WS-ROW OCCURS 4 TIMES INDEXED BY ROW-IX.                 CUSTSUB 
002200         10  WS-CELL         PIC 9 OCCURS 5 TIMES                 CUSTSUB 
002300                 INDEXED BY COL-IX.                               CUSTSUB 
002400     COPY WSCOUNT REPLACING ==PFX-TOTAL== BY ==WS-TOTAL==         CUSTSUB 
002500                            PFX-LIMIT BY WS-LIMIT.                CUSTSUB 
002600 01  WS-COMREG-AREA          PIC X(8).                            CUSTSUB 
002700 LINKAGE SECTION.                                                 CUSTSUB 
002800 01  LK-CUSTOMER.                                                 CUSTSUB 
002900     05  LK-NAME             PIC X(30).                           CUSTSUB 
003000     05  LK-STREET           PIC X(30).                           CUSTSUB 
003100     05  LK-CITY             PIC X(20).                           CUSTSUB 
003200     05  LK-STATE            PIC XX.                              CUSTSUB 
003300     05  LK-ZIP              PIC 9(5).                            CUSTSUB 
003400 01  LK-LABEL.                                                    CUSTSUB 
003500     05  LK-LINE-COUNT       PIC S9(4) COMP.                      CUSTSUB 
003600     05  LK-LINE             PIC X(40)                            CUSTSUB 
003700             OCCURS 1 TO 5 TIMES DEPENDING ON LK-LINE-COUNT.      CUSTSUB 
003800 01  LK-RESULT               PIC S9(4) COMP.                      CUSTSUB 
003900 PROCEDURE DIVISION USING LK-CUSTOMER LK-LABEL.                   CUSTSUB 
004000 FORMAT-MAIN.                                                     CUSTSUB 
004100     MOVE 1 TO WS-PTR.                                            CUSTSUB 
004200     MOVE SPACES TO WS-WORDS.                                     CUSTSUB 
004300     UNSTRING LK-NAME DELIMITED BY ALL SPACE OR ','               CUSTSUB 
004400         INTO WS-WORD (1) DELIMITER IN WS-DELIM COUNT IN WS-COUNT CUSTSUB 
004500              WS-WORD (2) WS-WORD (3)                             CUSTSUB 
004600         WITH POINTER WS-PTR                                      CUSTSUB 
004700         TALLYING IN WS-I                                         CUSTSUB 
004800         ON OVERFLOW DISPLAY 'CUSTSUB - NAME TOO LONG'.           CUSTSUB 
004900     MOVE 3 TO LK-LINE-COUNT.                                     CUSTSUB 
005000     MOVE SPACES TO LK-LINE (1) LK-LINE (2) LK-LINE (3).          CUSTSUB 
005100     MOVE 1 TO WS-PTR.                                            CUSTSUB 
005200     STRING WS-WORD (1) DELIMITED BY SPACE                        CUSTSUB 
005300            ' ' DELIMITED BY SIZE                                 CUSTSUB 
005400            WS-WORD (2) DELIMITED BY SPACE                        CUSTSUB 
005500         INTO LK-LINE (1)                                         CUSTSUB 
005600         WITH POINTER WS-PTR                                      CUSTSUB 
005700         ON OVERFLOW MOVE 8 TO RETURN-CODE.                       CUSTSUB 
005800     MOVE LK-STREET TO LK-LINE (2).                               CUSTSUB 
005900     STRING LK-CITY DELIMITED BY '  '                             CUSTSUB 
006000            ', ' LK-STATE '  ' LK-ZIP DELIMITED BY SIZE           CUSTSUB 
006100         INTO LK-LINE (3).                                        CUSTSUB 
006200     INSPECT LK-LINE (3) TALLYING WS-COUNT FOR ALL ','            CUSTSUB 
006300         REPLACING ALL LOW-VALUES BY SPACES.                      CUSTSUB 
006400     INSPECT LK-LINE (1) REPLACING FIRST 'MC ' BY 'MC'            CUSTSUB 
006500         CHARACTERS BY '*' AFTER INITIAL '#'.                     CUSTSUB 
006600     PERFORM CLEAR-GRID VARYING ROW-IX FROM 1 BY 1                CUSTSUB 
006700         UNTIL ROW-IX GREATER 4                                   CUSTSUB 
006800         AFTER COL-IX FROM 1 BY 1 UNTIL COL-IX > 5.               CUSTSUB 
006900     PERFORM COUNT-LINES 3 TIMES.                                 CUSTSUB 
007000     PERFORM COUNT-LINES WS-I TIMES.                              CUSTSUB 
007100     MOVE COM-REG TO WS-COMREG-AREA.                              CUSTSUB 
007200     GOBACK.                                                      CUSTSUB 
007300 CLEAR-GRID.                                                      CUSTSUB 
007400     MOVE ZERO TO WS-CELL (ROW-IX, COL-IX).                       CUSTSUB 
007500 COUNT-LINES.                                                     CUSTSUB 
007600     ADD 1 TO WS-TOTAL.                                           CUSTSUB 
007700     IF WS-TOTAL IS NOT LESS THAN WS-LIMIT                        CUSTSUB 
007800         SUBTRACT 1 FROM WS-TOTAL                                 CUSTSUB 
007900     ELSE                                                         CUSTSUB 
008000         MULTIPLY 2 BY WS-TOTAL                                   CUSTSUB 
008100             ON SIZE ERROR MOVE ZERO TO WS-TOTAL.                 CUSTSUB 
008200     DIVIDE WS-TOTAL BY 3 GIVING WS-J REMAINDER WS-I.             CUSTSUB 
008300     COMPUTE WS-J ROUNDED = (WS-TOTAL ** 2 + WS-I) / 4            CUSTSUB 
008400         ON SIZE ERROR MOVE 99 TO WS-J.                           CUSTSUB 
008500     ENTRY 'CUSTCNT' USING LK-RESULT.                             CUSTSUB 
008600     MOVE WS-TOTAL TO LK-RESULT.                                  CUSTSUB 
008700     GOBACK.                                                      CUSTSUB 
