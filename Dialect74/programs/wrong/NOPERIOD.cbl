000100 IDENTIFICATION DIVISION.                                         NOPERIOD
000200 PROGRAM-ID. NOPERIOD.                                            NOPERIOD
000300 PROCEDURE DIVISION.                                              NOPERIOD
000400 0000-START.                                                      NOPERIOD
000500     EXIT                                                         NOPERIOD
000600 0000-END.                                                        NOPERIOD
000700     STOP RUN.                                                    NOPERIOD
