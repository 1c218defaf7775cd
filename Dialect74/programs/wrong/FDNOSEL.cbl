000100 IDENTIFICATION DIVISION.                                         FDNOSEL
000200 PROGRAM-ID. FDNOSEL.                                             FDNOSEL
000300 ENVIRONMENT DIVISION.                                            FDNOSEL
000400 INPUT-OUTPUT SECTION.                                            FDNOSEL
000500 FILE-CONTROL.                                                    FDNOSEL
000600     SELECT IN-FILE ASSIGN TO UT-S-INFILE.                        FDNOSEL
000700 DATA DIVISION.                                                   FDNOSEL
000800 FILE SECTION.                                                    FDNOSEL
000900 FD  IN-FILE LABEL RECORDS ARE STANDARD.                          FDNOSEL
001000 01  IN-REC                      PIC X(80).                       FDNOSEL
001100 FD  OUT-FILE LABEL RECORDS ARE OMITTED.                          FDNOSEL
001200 01  OUT-REC                     PIC X(133).                      FDNOSEL
001300 PROCEDURE DIVISION.                                              FDNOSEL
001400 0000-MAIN.                                                       FDNOSEL
001500     STOP RUN.                                                    FDNOSEL
