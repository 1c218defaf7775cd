000100*COMMON ERROR EXIT: MOVES THE CODE AND STOPS                      PROCCPY 
000200 ABEND-ROUTINE.                                                   PROCCPY 
000300     DISPLAY 'PROGRAM XXPGM ABENDING, CODE '                      PROCCPY 
000400         WS-ABEND-CODE UPON CONSOLE.                              PROCCPY 
000500     MOVE WS-ABEND-CODE TO RETURN-CODE.                           PROCCPY 
000600     STOP RUN.                                                    PROCCPY 
