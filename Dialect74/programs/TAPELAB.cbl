000100 IDENTIFICATION DIVISION.                                         TAPELAB 
000200 PROGRAM-ID. TAPELAB.                                             TAPELAB 
000300 AUTHOR. H NAKAMURA.                                              TAPELAB 
000400 DATE-WRITTEN. 10/02/77.                                          TAPELAB 
