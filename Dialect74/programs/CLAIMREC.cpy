000100*    CLAIMS MASTER RECORD. ONE RECORD A CLAIM; THE WEEKLY BENEFIT CLAIMREC
000200*    HISTORY HOLDS THE LAST 26 WEEKS, NEWEST FIRST.               CLAIMREC
000300 01  CLAIM-RECORD.                                                CLAIMREC
000400     05  CL-CLAIMANT-SSN         PIC 9(9).                        CLAIMREC
000500     05  CL-CLAIMANT-SSN-X REDEFINES CL-CLAIMANT-SSN.             CLAIMREC
000600         10  CL-SSN-AREA         PIC 999.                         CLAIMREC
000700         10  CL-SSN-GROUP        PIC 99.                          CLAIMREC
000800         10  CL-SSN-SERIAL       PIC 9(4).                        CLAIMREC
000900     05  CL-OFFICE               PIC 999.                         CLAIMREC
001000     05  CL-STATUS               PIC X.                           CLAIMREC
001100         88  CL-ACTIVE           VALUE 'A'.                       CLAIMREC
001200         88  CL-SUSPENDED        VALUE 'S'.                       CLAIMREC
001300         88  CL-CLOSED           VALUE 'C' 'X'.                   CLAIMREC
001400     05  CL-FILED-DATE           PIC 9(6) COMP-3.                 CLAIMREC
001500     05  CL-WEEKLY-AMOUNT        PIC S9(5)V99 COMP-3.             CLAIMREC
001600     05  CL-WEEKS-PAID           PIC S9(3) COMP SYNC.             CLAIMREC
001700     05  CL-HISTORY OCCURS 26 TIMES                               CLAIMREC
001800                     INDEXED BY CL-HIST-IX.                       CLAIMREC
001900         10  CL-WEEK-ENDING      PIC 9(6).                        CLAIMREC
002000         10  CL-AMOUNT-PAID      PIC S9(5)V99 COMP-3.             CLAIMREC
002100         10  CL-PAY-CODE         PIC X.                           CLAIMREC
002200             88  CL-PAID-IN-FULL VALUE '1' THRU '3'.              CLAIMREC
002300     05  CL-BALANCE              PIC S9(7)V99                     CLAIMREC
002400                         SIGN IS TRAILING SEPARATE CHARACTER.     CLAIMREC
002500     05  FILLER                  PIC X(3).                        CLAIMREC
