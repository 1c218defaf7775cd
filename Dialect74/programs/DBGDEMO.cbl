000100 IDENTIFICATION DIVISION.                                         DBGDEMO 
000200 PROGRAM-ID. DBGDEMO.                                             DBGDEMO 
000300 AUTHOR. R HOLLOWAY.                                              DBGDEMO 
000400 INSTALLATION. DATA CENTER 2, BUILDING C.                         DBGDEMO 
000500 DATE-WRITTEN. MARCH 1979.                                        DBGDEMO 
000600 DATE-COMPILED.                                                   DBGDEMO 
000700 REMARKS. DRIVER OF THE NIGHTLY CHECKPOINT STEPS. THE DEBUGGING   DBGDEMO 
000800     SECTION TRACES EVERY PROCEDURE WHEN THE PROGRAM IS COMPILED  DBGDEMO 
000900     WITH THE DEBUGGING MODE ON.                                  DBGDEMO 
001000*CHANGE LOG                                                       DBGDEMO 
001100*  790312 RH  FIRST VERSION                                       DBGDEMO 
001200*  811104 KM  RESTART STEP ADDED                                  DBGDEMO 
001300 ENVIRONMENT DIVISION.                                            DBGDEMO 
001400 DATA DIVISION.                                                   DBGDEMO 
001500 WORKING-STORAGE SECTION.                                         DBGDEMO 
001600 01  WS-STEP-COUNT            PIC 9(4).                           DBGDEMO 
001700 01  WS-RETURN                PIC X(2).                           DBGDEMO 
001800 PROCEDURE DIVISION.                                              DBGDEMO 
001900 DECLARATIVES.                                                    DBGDEMO 
002000 DEBUG-PROCS SECTION.                                             DBGDEMO 
002100     USE FOR DEBUGGING ON ALL PROCEDURES.                         DBGDEMO 
002200 DEBUG-EXIT.                                                      DBGDEMO 
002300     EXIT.                                                        DBGDEMO 
002400 END DECLARATIVES.                                                DBGDEMO 
002500*                                                                 DBGDEMO 
002600 0000-MAINLINE SECTION.                                           DBGDEMO 
002700 0000-START.                                                      DBGDEMO 
002800     EXIT.                                                        DBGDEMO 
002900 0000-END.                                                        DBGDEMO 
003000     STOP RUN.                                                    DBGDEMO 
003100*                                                                 DBGDEMO 
003200 1000-CHECKPOINT SECTION 50.                                      DBGDEMO 
003300 1000-START.                                                      DBGDEMO 
003400     EXIT.                                                        DBGDEMO 
003500 1000-EXIT.                                                       DBGDEMO 
003600     EXIT.                                                        DBGDEMO 
003700/                                                                 DBGDEMO 
003800 2000-RESTART SECTION 50.                                         DBGDEMO 
003900     EXIT.                                                        DBGDEMO 
004000 2000-EXIT.                                                       DBGDEMO 
004100     EXIT PROGRAM.                                                DBGDEMO 
