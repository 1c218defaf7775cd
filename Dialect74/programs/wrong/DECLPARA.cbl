000100 IDENTIFICATION DIVISION.                                         DECLPARA
000200 PROGRAM-ID. DECLPARA.                                            DECLPARA
000300 PROCEDURE DIVISION.                                              DECLPARA
000400 DECLARATIVES.                                                    DECLPARA
000500 TRACE-PARA.                                                      DECLPARA
000600     EXIT.                                                        DECLPARA
000700 END DECLARATIVES.                                                DECLPARA
000800 MAIN-LINE.                                                       DECLPARA
000900     STOP RUN.                                                    DECLPARA
