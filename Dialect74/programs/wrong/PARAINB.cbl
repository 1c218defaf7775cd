000100 IDENTIFICATION DIVISION.                                         PARAINB 
000200 PROGRAM-ID. PARAINB.                                             PARAINB 
000300 PROCEDURE DIVISION.                                              PARAINB 
000400 MAIN-LINE.                                                       PARAINB 
000500     EXIT.                                                        PARAINB 
000600      LATE-PARA.                                                  PARAINB 
000700     STOP RUN.                                                    PARAINB 
