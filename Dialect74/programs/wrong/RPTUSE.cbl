000100 IDENTIFICATION DIVISION.                                         RPTUSE  
000200 PROGRAM-ID. RPTUSE.                                              RPTUSE  
000300 ENVIRONMENT DIVISION.                                            RPTUSE  
000400 DATA DIVISION.                                                   RPTUSE  
000500 WORKING-STORAGE SECTION.                                         RPTUSE  
000600 77  WS-PAGE                 PIC 9(3) VALUE ZERO.                 RPTUSE  
000700 PROCEDURE DIVISION.                                              RPTUSE  
000800 DECLARATIVES.                                                    RPTUSE  
000900 PAGE-HEAD SECTION.                                               RPTUSE  
001000     USE BEFORE REPORTING PAGE-HEADING.                           RPTUSE  
001100 PAGE-HEAD-1.                                                     RPTUSE  
001200     ADD 1 TO WS-PAGE.                                            RPTUSE  
001300 END DECLARATIVES.                                                RPTUSE  
001400 MAIN SECTION.                                                    RPTUSE  
001500 MAIN-1.                                                          RPTUSE  
001600     DISPLAY WS-PAGE.                                             RPTUSE  
001700     STOP RUN.                                                    RPTUSE  
