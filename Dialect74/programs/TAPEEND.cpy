000100*STANDARD END OF A TAPE STEP                                      TAPEEND 
000200     DISPLAY 'RECORDS WRITTEN ' WS-RECORDS.                       TAPEEND 
000300     STOP RUN.                                                    TAPEEND 
