000100*PAYROLL INPUT RECORD - 80 BYTES                                  PAYREC  
000200     05  PR-DEPT              PIC X(4).                           PAYREC  
000300     05  PR-EMP-NO            PIC X(6).                           PAYREC  
000400     05  PR-NAME              PIC X(20).                          PAYREC  
000500     05  PR-GROSS             PIC S9(5)V99 COMP-3.                PAYREC  
000600     05  PR-FED-TAX           PIC S9(5)V99 COMP-3.                PAYREC  
000700     05  PR-FICA              PIC S9(5)V99 COMP-3.                PAYREC  
000800     05  FILLER               PIC X(38).                          PAYREC  
