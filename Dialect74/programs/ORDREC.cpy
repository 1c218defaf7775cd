000100*ORDER RECORD OF THE DAILY ORDER FILE (100 BYTES)                 ORDREC  
000200     05  OR-REGION           PIC XX.                              ORDREC  
000300     05  OR-CUSTOMER         PIC X(8).                            ORDREC  
000400     05  OR-NUMBER           PIC 9(6).                            ORDREC  
000500     05  OR-STATUS           PIC X.                               ORDREC  
000600         88  OR-CANCELLED    VALUE 'X'.                           ORDREC  
000700     05  OR-AMOUNT-X         PIC X(9).                            ORDREC  
000800     05  OR-AMOUNT REDEFINES OR-AMOUNT-X PIC 9(7)V99.             ORDREC  
000900     05  FILLER              PIC X(74).                           ORDREC  
