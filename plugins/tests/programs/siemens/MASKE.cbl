       IDENTIFICATION DIVISION.
       PROGRAM-ID. MASKE.
      *    DIALOGPROGRAMM MIT IDMS-MASKE UND SET-ABFRAGEN
       ENVIRONMENT DIVISION.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  KD-MAP.
           05  M-NUMMER            PIC 9(8).
           05  M-NAME              PIC X(30).
           05  M-MELDUNG           PIC X(60).
       01  KUNDE-AUFTRAG           PIC X(8).
       01  ZUSTAND                 PIC X.
           88  FERTIG              VALUE "E".
       01  TEXTE.
           05  T-FEHLER            PIC X(60) VALUE
               "EINGABE UNVOLLSTAENDIG - BITTE ALLE FELDER AUSFUELLEN".
       PROCEDURE DIVISION.
       P-1.
           INQUIRE MAP KD-MAP
               IF INPUT CHANGED
               THEN
                   PERFORM PRUEFEN
               ELSE
                   MOVE SPACES TO M-MELDUNG
           END-IF
           INQUIRE MAP KD-MAP
               IF ANY DFLD M-NUMMER DATA IS NO
               THEN MOVE T-FEHLER TO M-MELDUNG
           END-IF
           INQUIRE MAP KD-MAP
               IF CURSOR AT DFLD M-NAME
               THEN MOVE "NAME" TO M-MELDUNG
           END-IF
           IF KUNDE-AUFTRAG IS EMPTY
               MOVE "KEINE AUFTRAEGE" TO M-MELDUNG
           ELSE
               IF NOT KUNDE-AUFTRAG MEMBER
                   MOVE "NICHT ZUGEORDNET" TO M-MELDUNG
               END-IF
           END-IF
           GOBACK.
       PRUEFEN.
           IF M-NUMMER NOT NUMERIC OR M-NAME = SPACES
               MOVE T-FEHLER TO M-MELDUNG
           ELSE
               SET FERTIG TO TRUE
           END-IF.
