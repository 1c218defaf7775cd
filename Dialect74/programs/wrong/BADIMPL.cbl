000100 IDENTIFICATION DIVISION.                                         BADIMPL
000200 PROGRAM-ID. BADIMPL.                                             BADIMPL
000300 ENVIRONMENT DIVISION.                                            BADIMPL
000400 CONFIGURATION SECTION.                                           BADIMPL
000500 SOURCE-COMPUTER. IBM-370.                                        BADIMPL
000600 OBJECT-COMPUTER. IBM-370.                                        BADIMPL
000700 SPECIAL-NAMES.                                                   BADIMPL
000800     C01 IS TOP-OF-FORM                                           BADIMPL
000900     UPSI-9 IS LAST-SWITCH ON STATUS IS LAST-ON.                  BADIMPL
001000 PROCEDURE DIVISION.                                              BADIMPL
001100 0000-MAIN.                                                       BADIMPL
001200     STOP RUN.                                                    BADIMPL
