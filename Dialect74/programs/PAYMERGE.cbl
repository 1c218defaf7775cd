000010 IDENTIFICATION DIVISION.                                         PAYMERGE
000020 PROGRAM-ID. PAYMERGE.                                            PAYMERGE
000030 AUTHOR. J T OKAFOR.                                              PAYMERGE
000040 DATE-WRITTEN. 06/02/88.                                          PAYMERGE
000050*                                                                 PAYMERGE
000060*    MERGES THE THREE REGIONAL PAYROLL EXTRACTS (ALREADY IN       PAYMERGE
000070*    EMPLOYEE ORDER), LOOKS UP THE TAX CLASS OF EACH EMPLOYEE IN  PAYMERGE
000080*    THE RATE TABLE AND APPENDS THE RESULT TO THE YTD FILE.       PAYMERGE
000090*                                                                 PAYMERGE
000100 ENVIRONMENT DIVISION.                                            PAYMERGE
000110 CONFIGURATION SECTION.                                           PAYMERGE
000120 SOURCE-COMPUTER. IBM-4341.                                       PAYMERGE
000130 OBJECT-COMPUTER. IBM-4341.                                       PAYMERGE
000140 INPUT-OUTPUT SECTION.                                            PAYMERGE
000150 FILE-CONTROL.                                                    PAYMERGE
000160     SELECT EAST-FILE  ASSIGN TO UT-S-PAYEAST.                    PAYMERGE
000170     SELECT WEST-FILE  ASSIGN TO UT-S-PAYWEST.                    PAYMERGE
000180     SELECT SOUTH-FILE ASSIGN TO UT-S-PAYSOUTH.                   PAYMERGE
000190     SELECT MERGE-WORK ASSIGN TO UT-S-SORTWK01.                   PAYMERGE
000200     SELECT MERGED-FILE ASSIGN TO UT-S-PAYALL.                    PAYMERGE
000210     SELECT YTD-FILE   ASSIGN TO UT-S-PAYYTD.                     PAYMERGE
000220*                                                                 PAYMERGE
000230 DATA DIVISION.                                                   PAYMERGE
000240 FILE SECTION.                                                    PAYMERGE
000250 FD  EAST-FILE  LABEL RECORDS ARE STANDARD.                       PAYMERGE
000260 01  EAST-REC                    PIC X(60).                       PAYMERGE
000270 FD  WEST-FILE  LABEL RECORDS ARE STANDARD.                       PAYMERGE
000280 01  WEST-REC                    PIC X(60).                       PAYMERGE
000290 FD  SOUTH-FILE LABEL RECORDS ARE STANDARD.                       PAYMERGE
000300 01  SOUTH-REC                   PIC X(60).                       PAYMERGE
000310 SD  MERGE-WORK.                                                  PAYMERGE
000320 01  MERGE-REC.                                                   PAYMERGE
000330     05  MR-EMP-NO               PIC X(7).                        PAYMERGE
000340     05  MR-REGION               PIC X.                           PAYMERGE
000350     05  MR-TAX-CLASS            PIC XX.                          PAYMERGE
000360     05  MR-GROSS                PIC S9(7)V99.                    PAYMERGE
000370     05  MR-NAME                 PIC X(41).                       PAYMERGE
000380 FD  MERGED-FILE LABEL RECORDS ARE STANDARD.                      PAYMERGE
000390 01  MERGED-REC.                                                  PAYMERGE
000400     05  MG-EMP-NO               PIC X(7).                        PAYMERGE
000410     05  MG-REGION               PIC X.                           PAYMERGE
000420     05  MG-TAX-CLASS            PIC XX.                          PAYMERGE
000430     05  MG-GROSS                PIC S9(7)V99.                    PAYMERGE
000440     05  MG-NAME                 PIC X(41).                       PAYMERGE
000450 FD  YTD-FILE   LABEL RECORDS ARE STANDARD.                       PAYMERGE
000460 01  YTD-REC                     PIC X(72).                       PAYMERGE
000470*                                                                 PAYMERGE
000480 WORKING-STORAGE SECTION.                                         PAYMERGE
000490 77  WS-END-OF-MERGED            PIC X VALUE 'N'.                 PAYMERGE
000500 77  WS-NAME-COMMAS              PIC S9(3) COMP VALUE ZERO.       PAYMERGE
000510 01  WS-RATE-TABLE.                                               PAYMERGE
000520     05  WS-RATE-ENTRY OCCURS 20 TIMES                            PAYMERGE
000530             ASCENDING KEY IS WS-RATE-CLASS                       PAYMERGE
000540             INDEXED BY RATE-IX.                                  PAYMERGE
000550         10  WS-RATE-CLASS       PIC XX.                          PAYMERGE
000560         10  WS-RATE-PERCENT     PIC V999.                        PAYMERGE
000570 01  WS-YTD-LINE.                                                 PAYMERGE
000580     05  YL-EMP-NO               PIC X(7).                        PAYMERGE
000590     05  YL-NAME                 PIC X(41).                       PAYMERGE
000600     05  YL-RATE                 PIC V999.                        PAYMERGE
000610     05  YL-GROSS                PIC S9(7)V99.                    PAYMERGE
000620     05  FILLER                  PIC X(12) VALUE SPACES.          PAYMERGE
000630*                                                                 PAYMERGE
000640 PROCEDURE DIVISION.                                              PAYMERGE
000650 A000-MAINLINE.                                                   PAYMERGE
000660     MERGE MERGE-WORK                                             PAYMERGE
000670         ON ASCENDING KEY MR-EMP-NO                               PAYMERGE
000680         USING EAST-FILE WEST-FILE SOUTH-FILE                     PAYMERGE
000690         GIVING MERGED-FILE.                                      PAYMERGE
000700     OPEN INPUT MERGED-FILE                                       PAYMERGE
000710          EXTEND YTD-FILE.                                        PAYMERGE
000720 A100-NEXT-EMPLOYEE.                                              PAYMERGE
000730     READ MERGED-FILE                                             PAYMERGE
000740         AT END GO TO A900-FINISH.                                PAYMERGE
000750     INSPECT MG-NAME TALLYING WS-NAME-COMMAS FOR ALL ','          PAYMERGE
000760         REPLACING ALL ',' BY SPACE.                              PAYMERGE
000770     SEARCH ALL WS-RATE-ENTRY                                     PAYMERGE
000780         AT END MOVE ZERO TO YL-RATE                              PAYMERGE
000790         WHEN WS-RATE-CLASS (RATE-IX) = MG-TAX-CLASS              PAYMERGE
000800             MOVE WS-RATE-PERCENT (RATE-IX) TO YL-RATE.           PAYMERGE
000810     MOVE MG-EMP-NO TO YL-EMP-NO.                                 PAYMERGE
000820     MOVE MG-NAME TO YL-NAME.                                     PAYMERGE
000830     MOVE MG-GROSS TO YL-GROSS.                                   PAYMERGE
000840     WRITE YTD-REC FROM WS-YTD-LINE.                              PAYMERGE
000850     GO TO A100-NEXT-EMPLOYEE.                                    PAYMERGE
000860 A900-FINISH.                                                     PAYMERGE
000870     CLOSE MERGED-FILE                                            PAYMERGE
000880           YTD-FILE WITH LOCK.                                    PAYMERGE
000890     STOP RUN.                                                    PAYMERGE
