000100 IDENTIFICATION DIVISION.                                         BADLIT  
000200 PROGRAM-ID. BADLIT.                                              BADLIT  
000300 PROCEDURE DIVISION.                                              BADLIT  
000400 0000-START.                                                      BADLIT  
000500     STOP 'RUN ENDED.                                             BADLIT  
000600 0000-END.                                                        BADLIT  
000700     STOP RUN.                                                    BADLIT  
