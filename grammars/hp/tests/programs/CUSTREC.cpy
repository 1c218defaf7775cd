000100 01  CUST-REC.
000200     05  CUST-KEY.
000300         10  CUST-REGION         PIC XX.
000400         10  CUST-NUMBER         PIC 9(6).
000500     05  CUST-NAME               PIC X(30).
000600     05  CUST-ADDR               PIC X(40).
000700     05  CUST-BALANCE            PIC S9(7)V99 COMP-3.
000800     05  CUST-CREDIT-LIMIT       PIC S9(7)V99 COMP-3.
000900     05  CUST-STATUS             PIC X.
001000         88  CUST-ACTIVE         VALUE "A".
001100         88  CUST-CLOSED         VALUE "C".
001200         88  CUST-ON-HOLD        VALUE "H" "S".
001300     05  CUST-LAST-DATE          PIC 9(6).
001400     05  FILLER                  PIC X(10).
