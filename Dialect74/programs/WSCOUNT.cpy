000100*COUNTERS SHARED BY THE LABEL ROUTINES                            WSCOUNT 
000200 01  PFX-COUNTERS.                                                WSCOUNT 
000300     05  PFX-TOTAL           PIC S9(5) COMP-3 VALUE ZERO.         WSCOUNT 
000400     05  PFX-LIMIT           PIC S9(5) COMP-3 VALUE +500.         WSCOUNT 
