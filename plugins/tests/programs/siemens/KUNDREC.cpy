      *    KUNDENSATZ - GEMEINSAME SATZBESCHREIBUNG
       01  KUNDEN-SATZ.
           05  KD-NUMMER           PIC 9(8).
           05  KD-NAME             PIC X(30).
           05  KD-ORT              PIC X(20).
           05  KD-PLZ              PIC 9(5).
           05  KD-UMSATZ           PIC S9(9)V99 COMP-3.
           05  KD-STATUS           PIC X.
               88  KD-AKTIV        VALUE "A".
               88  KD-GESPERRT     VALUE "S".
               88  KD-GELOESCHT    VALUE "L".
           05  FILLER              PIC X(10).
