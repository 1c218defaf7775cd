000010 IDENTIFICATION DIVISION.                                         FMTADDR 
000020 PROGRAM-ID. FMTADDR.                                             FMTADDR 
000030 AUTHOR. M VANDERBILT.                                            FMTADDR 
000040 DATE-WRITTEN. 02/11/85.                                          FMTADDR 
000050 REMARKS. CALLED BY THE BILLING RUN TO BUILD THE THREE PRINT      FMTADDR 
000060          LINES OF A MAILING ADDRESS; ENTRY FMTNAME BUILDS THE    FMTADDR 
000070          NAME LINE ONLY.                                         FMTADDR 
000080*                                                                 FMTADDR 
000090 ENVIRONMENT DIVISION.                                            FMTADDR 
000100 CONFIGURATION SECTION.                                           FMTADDR 
000110 SOURCE-COMPUTER. IBM-3081.                                       FMTADDR 
000120 OBJECT-COMPUTER. IBM-3081.                                       FMTADDR 
000130 SPECIAL-NAMES.                                                   FMTADDR 
000140     CONSOLE IS OPERATOR-CONSOLE.                                 FMTADDR 
000150*                                                                 FMTADDR 
000160 DATA DIVISION.                                                   FMTADDR 
000170 WORKING-STORAGE SECTION.                                         FMTADDR 
000180 77  WS-PTR                      PIC S9(3) COMP.                  FMTADDR 
000190 77  WS-TIME                     PIC 9(8).                        FMTADDR 
000200 77  WS-CALLS                    PIC S9(7) COMP-3 VALUE ZERO.     FMTADDR 
000210 01  WS-STATE-TABLE.                                              FMTADDR 
000220     05  WS-STATE-ENTRY OCCURS 50 TIMES                           FMTADDR 
000230             ASCENDING KEY IS WS-STATE-CODE                       FMTADDR 
000240             INDEXED BY ST-IX.                                    FMTADDR 
000250         10  WS-STATE-CODE       PIC XX.                          FMTADDR 
000260         10  WS-STATE-NAME       PIC X(14).                       FMTADDR 
000270*                                                                 FMTADDR 
000280 LINKAGE SECTION.                                                 FMTADDR 
000290 01  LK-CUSTOMER.                                                 FMTADDR 
000300     05  LK-FIRST-NAME           PIC X(15).                       FMTADDR 
000310     05  LK-LAST-NAME            PIC X(20).                       FMTADDR 
000320     05  LK-STREET               PIC X(30).                       FMTADDR 
000330     05  LK-CITY                 PIC X(20).                       FMTADDR 
000340     05  LK-STATE                PIC XX.                          FMTADDR 
000350     05  LK-ZIP                  PIC X(5).                        FMTADDR 
000360 01  LK-LINES.                                                    FMTADDR 
000370     05  LK-LINE OCCURS 3 TIMES  PIC X(40).                       FMTADDR 
000380*                                                                 FMTADDR 
000390 PROCEDURE DIVISION USING LK-CUSTOMER LK-LINES.                   FMTADDR 
000400 A000-ADDRESS.                                                    FMTADDR 
000410     MOVE SPACES TO LK-LINES.                                     FMTADDR 
000420     PERFORM B000-NAME-LINE.                                      FMTADDR 
000430     MOVE LK-STREET TO LK-LINE (2).                               FMTADDR 
000440     MOVE 1 TO WS-PTR.                                            FMTADDR 
000450     STRING LK-CITY DELIMITED BY '  '                             FMTADDR 
000460            ', ' DELIMITED BY SIZE                                FMTADDR 
000470            INTO LK-LINE (3) WITH POINTER WS-PTR                  FMTADDR 
000480         ON OVERFLOW                                              FMTADDR 
000490            DISPLAY 'FMTADDR CITY TRUNCATED ' LK-CITY             FMTADDR 
000500                UPON OPERATOR-CONSOLE.                            FMTADDR 
000510     SEARCH ALL WS-STATE-ENTRY                                    FMTADDR 
000520         AT END                                                   FMTADDR 
000530            STRING LK-STATE DELIMITED BY SIZE                     FMTADDR 
000540                INTO LK-LINE (3) WITH POINTER WS-PTR              FMTADDR 
000550         WHEN WS-STATE-CODE (ST-IX) = LK-STATE                    FMTADDR 
000560            STRING WS-STATE-NAME (ST-IX) DELIMITED BY '  '        FMTADDR 
000570                INTO LK-LINE (3) WITH POINTER WS-PTR.             FMTADDR 
000580     ADD 1 TO WS-PTR.                                             FMTADDR 
000590     STRING LK-ZIP DELIMITED BY SIZE                              FMTADDR 
000600         INTO LK-LINE (3) WITH POINTER WS-PTR.                    FMTADDR 
000610     GO TO Z000-RETURN.                                           FMTADDR 
000620*                                                                 FMTADDR 
000630     ENTRY 'FMTNAME' USING LK-CUSTOMER LK-LINES.                  FMTADDR 
000640 A100-NAME-ONLY.                                                  FMTADDR 
000650     MOVE SPACES TO LK-LINES.                                     FMTADDR 
000660     PERFORM B000-NAME-LINE.                                      FMTADDR 
000670     GO TO Z000-RETURN.                                           FMTADDR 
000680*                                                                 FMTADDR 
000690 B000-NAME-LINE.                                                  FMTADDR 
000700     MOVE 1 TO WS-PTR.                                            FMTADDR 
000710     STRING LK-FIRST-NAME DELIMITED BY ' '                        FMTADDR 
000720            ' ' DELIMITED BY SIZE                                 FMTADDR 
000730            LK-LAST-NAME DELIMITED BY '  '                        FMTADDR 
000740            INTO LK-LINE (1) WITH POINTER WS-PTR.                 FMTADDR 
000750     INSPECT LK-LINE (1) REPLACING ALL LOW-VALUES BY SPACES.      FMTADDR 
000760*                                                                 FMTADDR 
000770 Z000-RETURN.                                                     FMTADDR 
000780     ADD 1 TO WS-CALLS.                                           FMTADDR 
000790     ACCEPT WS-TIME FROM TIME.                                    FMTADDR 
000800     EXHIBIT CHANGED NAMED WS-CALLS.                              FMTADDR 
000810     EXIT PROGRAM.                                                FMTADDR 
