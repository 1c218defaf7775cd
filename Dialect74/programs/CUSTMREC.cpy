000100*    CUSTOMER MASTER RECORD, KEYED ON THE CUSTOMER NUMBER.        CUSTMREC
000200*    THE BALANCE IS KEPT PACKED, IN DOLLARS AND CENTS.            CUSTMREC
000300 01  CUST-REC.                                                    CUSTMREC
000400     05  CM-CUST-NO              PIC X(6).                        CUSTMREC
000500     05  CM-NAME                 PIC X(30).                       CUSTMREC
000600     05  CM-STREET               PIC X(25).                       CUSTMREC
000700     05  CM-CITY                 PIC X(18).                       CUSTMREC
000800     05  CM-BALANCE              PIC S9(7)V99 COMP-3.             CUSTMREC
