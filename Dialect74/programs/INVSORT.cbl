000010 IDENTIFICATION DIVISION.                                         INVSORT 
000020 PROGRAM-ID. INVSORT.                                             INVSORT 
000030 AUTHOR. R HALVERSON.                                             INVSORT 
000040 INSTALLATION. MIDWEST DISTRIBUTION DATA CENTER.                  INVSORT 
000050 DATE-WRITTEN. 03/14/79.                                          INVSORT 
000060 DATE-COMPILED.                                                   INVSORT 
000070 REMARKS. SORTS THE DAILY INVENTORY TRANSACTIONS BY WAREHOUSE AND INVSORT 
000080     PART NUMBER AND PRINTS THE STOCK MOVEMENT REPORT.            INVSORT 
000090*                                                                 INVSORT 
000100 ENVIRONMENT DIVISION.                                            INVSORT 
000110 CONFIGURATION SECTION.                                           INVSORT 
000120 SOURCE-COMPUTER. IBM-370.                                        INVSORT 
000130 OBJECT-COMPUTER. IBM-370.                                        INVSORT 
000140 SPECIAL-NAMES.                                                   INVSORT 
000150     C01 IS TOP-OF-FORM.                                          INVSORT 
000160 INPUT-OUTPUT SECTION.                                            INVSORT 
000170 FILE-CONTROL.                                                    INVSORT 
000180     SELECT TRANS-FILE ASSIGN TO UT-S-TRANSIN.                    INVSORT 
000190     SELECT SORT-FILE ASSIGN TO UT-S-SORTWK01.                    INVSORT 
000200     SELECT REPORT-FILE ASSIGN TO UT-S-PRINTER.                   INVSORT 
000210*                                                                 INVSORT 
000220 DATA DIVISION.                                                   INVSORT 
000230 FILE SECTION.                                                    INVSORT 
000240 FD  TRANS-FILE                                                   INVSORT 
000250     LABEL RECORDS ARE STANDARD                                   INVSORT 
000260     BLOCK CONTAINS 0 RECORDS                                     INVSORT 
000270     RECORD CONTAINS 80 CHARACTERS                                INVSORT 
000280     DATA RECORD IS TRANS-REC.                                    INVSORT 
000290 01  TRANS-REC                   PIC X(80).                       INVSORT 
000300 SD  SORT-FILE                                                    INVSORT 
000310     DATA RECORD IS SORT-REC.                                     INVSORT 
000320 01  SORT-REC.                                                    INVSORT 
000330     05  SR-WAREHOUSE            PIC X(3).                        INVSORT 
000340     05  SR-PART-NO              PIC X(8).                        INVSORT 
000350     05  SR-TRANS-CODE           PIC X.                           INVSORT 
000360     05  SR-QUANTITY             PIC S9(7) COMP-3.                INVSORT 
000370     05  SR-DESCRIPTION          PIC X(30).                       INVSORT 
000380     05  FILLER                  PIC X(34).                       INVSORT 
000390 FD  REPORT-FILE                                                  INVSORT 
000400     LABEL RECORDS ARE OMITTED                                    INVSORT 
000410     DATA RECORD IS PRINT-LINE.                                   INVSORT 
000420 01  PRINT-LINE                  PIC X(133).                      INVSORT 
000430*                                                                 INVSORT 
000440 WORKING-STORAGE SECTION.                                         INVSORT 
000450 77  WS-EOF-SW                   PIC X VALUE 'N'.                 INVSORT 
000460 77  WS-LINE-COUNT               PIC S9(3) COMP VALUE +99.        INVSORT 
000470 77  WS-PAGE-COUNT               PIC S9(3) COMP VALUE ZERO.       INVSORT 
000480 77  WS-BLANK-COUNT              PIC S9(3) COMP VALUE ZERO.       INVSORT 
000490 77  WS-PTR                      PIC S9(3) COMP VALUE +1.         INVSORT 
000500 01  WS-RUN-DATE                 PIC 9(6).                        INVSORT 
000510 01  WS-HEADING-1.                                                INVSORT 
000520     05  FILLER                  PIC X VALUE SPACE.               INVSORT 
000530     05  FILLER                  PIC X(40) VALUE                  INVSORT 
000540         'STOCK MOVEMENT REPORT'.                                 INVSORT 
000550     05  WS-HDG-DATE             PIC X(8).                        INVSORT 
000560     05  FILLER                  PIC X(84) VALUE SPACES.          INVSORT 
000570 01  WS-DETAIL-LINE.                                              INVSORT 
000580     05  FILLER                  PIC X VALUE SPACE.               INVSORT 
000590     05  DL-WAREHOUSE            PIC X(3).                        INVSORT 
000600     05  FILLER                  PIC X(2) VALUE SPACES.           INVSORT 
000610     05  DL-PART-NO              PIC X(8).                        INVSORT 
000620     05  FILLER                  PIC X(2) VALUE SPACES.           INVSORT 
000630     05  DL-DESCRIPTION          PIC X(30).                       INVSORT 
000640     05  DL-QUANTITY             PIC Z,ZZZ,ZZ9-.                  INVSORT 
000650     05  FILLER                  PIC X(77) VALUE SPACES.          INVSORT 
000660 01  WS-CODE-TABLE.                                               INVSORT 
000670     05  WS-CODE-ENTRY OCCURS 4 TIMES INDEXED BY CODE-IX.         INVSORT 
000680         10  WS-CODE             PIC X.                           INVSORT 
000690         10  WS-CODE-NAME        PIC X(10).                       INVSORT 
000700*                                                                 INVSORT 
000710 PROCEDURE DIVISION.                                              INVSORT 
000720 0000-MAIN SECTION.                                               INVSORT 
000730 0000-START.                                                      INVSORT 
000740     NOTE THIS PROGRAM SORTS THE TRANSACTIONS AND PRINTS THEM.    INVSORT 
000750     ACCEPT WS-RUN-DATE FROM DATE.                                INVSORT 
000760     MOVE SPACES TO WS-HDG-DATE.                                  INVSORT 
000770     STRING WS-RUN-DATE DELIMITED BY SIZE INTO WS-HDG-DATE        INVSORT 
000780         WITH POINTER WS-PTR.                                     INVSORT 
000790     EXHIBIT NAMED WS-RUN-DATE WS-PTR.                            INVSORT 
000800     SORT SORT-FILE                                               INVSORT 
000810         ON ASCENDING KEY SR-WAREHOUSE SR-PART-NO                 INVSORT 
000820         ON DESCENDING KEY SR-TRANS-CODE                          INVSORT 
000830         INPUT PROCEDURE IS 1000-EDIT-INPUT THRU 1000-EXIT        INVSORT 
000840         OUTPUT PROCEDURE IS 2000-PRINT-REPORT THRU 2000-EXIT.    INVSORT 
000850     STOP RUN.                                                    INVSORT 
000860*                                                                 INVSORT 
000870 1000-EDIT-INPUT SECTION.                                         INVSORT 
000880 1000-OPEN.                                                       INVSORT 
000890     OPEN INPUT TRANS-FILE.                                       INVSORT 
000900 1000-READ.                                                       INVSORT 
000910     READ TRANS-FILE INTO SORT-REC                                INVSORT 
000920         AT END GO TO 1000-CLOSE.                                 INVSORT 
000930     EXAMINE SR-PART-NO REPLACING LEADING SPACE BY ZERO.          INVSORT 
000940     INSPECT SR-DESCRIPTION TALLYING WS-BLANK-COUNT FOR ALL SPACE INVSORT 
000950         BEFORE INITIAL '*'.                                      INVSORT 
000960     TRANSFORM SR-TRANS-CODE FROM 'abcd' TO 'ABCD'.               INVSORT 
000970     RELEASE SORT-REC.                                            INVSORT 
000980     GO TO 1000-READ.                                             INVSORT 
000990 1000-CLOSE.                                                      INVSORT 
001000     CLOSE TRANS-FILE WITH LOCK.                                  INVSORT 
001010 1000-EXIT.                                                       INVSORT 
001020     EXIT.                                                        INVSORT 
001030*                                                                 INVSORT 
001040 2000-PRINT-REPORT SECTION.                                       INVSORT 
001050 2000-OPEN.                                                       INVSORT 
001060     OPEN OUTPUT REPORT-FILE.                                     INVSORT 
001070     MOVE 'N' TO WS-EOF-SW.                                       INVSORT 
001080 2000-RETURN.                                                     INVSORT 
001090     RETURN SORT-FILE AT END                                      INVSORT 
001100         MOVE 'Y' TO WS-EOF-SW                                    INVSORT 
001110         GO TO 2000-CLOSE.                                        INVSORT 
001120     IF WS-LINE-COUNT GREATER THAN 55                             INVSORT 
001130         PERFORM 2100-HEADINGS.                                   INVSORT 
001140     MOVE SR-WAREHOUSE TO DL-WAREHOUSE.                           INVSORT 
001150     MOVE SR-PART-NO TO DL-PART-NO.                               INVSORT 
001160     MOVE SR-DESCRIPTION TO DL-DESCRIPTION.                       INVSORT 
001170     MOVE SR-QUANTITY TO DL-QUANTITY.                             INVSORT 
001180     SET CODE-IX TO 1.                                            INVSORT 
001190     SEARCH WS-CODE-ENTRY VARYING CODE-IX                         INVSORT 
001200         AT END MOVE '?' TO DL-DESCRIPTION                        INVSORT 
001210         WHEN WS-CODE (CODE-IX) = SR-TRANS-CODE                   INVSORT 
001220             MOVE WS-CODE-NAME (CODE-IX) TO DL-DESCRIPTION.       INVSORT 
001230     WRITE PRINT-LINE FROM WS-DETAIL-LINE                         INVSORT 
001240         AFTER ADVANCING 1 LINES.                                 INVSORT 
001250     ADD 1 TO WS-LINE-COUNT.                                      INVSORT 
001260     GO TO 2000-RETURN.                                           INVSORT 
001270 2000-CLOSE.                                                      INVSORT 
001280     CLOSE REPORT-FILE.                                           INVSORT 
001290 2000-EXIT.                                                       INVSORT 
001300     EXIT.                                                        INVSORT 
001310*                                                                 INVSORT 
001320 2100-HEADINGS SECTION.                                           INVSORT 
001330 2100-START.                                                      INVSORT 
001340     ADD 1 TO WS-PAGE-COUNT.                                      INVSORT 
001350     WRITE PRINT-LINE FROM WS-HEADING-1                           INVSORT 
001360         AFTER ADVANCING TOP-OF-FORM.                             INVSORT 
001370     MOVE ZERO TO WS-LINE-COUNT.                                  INVSORT 
001380 2100-EXIT.                                                       INVSORT 
001390     EXIT.                                                        INVSORT 
