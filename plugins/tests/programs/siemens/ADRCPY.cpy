           05  STRASSE             PIC X(30).
           05  PLZ                 PIC 9(5).
           05  ORT                 PIC X(25).
           05  LAND                PIC XX VALUE "DE".
