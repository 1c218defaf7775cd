       IDENTIFICATION DIVISION.
       PROGRAM-ID. RUFER.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           TERMINAL IS DIALOG
           SYSIPT IS KARTE
           ARGUMENT-NUMBER IS ARG-ANZ
           ARGUMENT-VALUE IS ARG-WERT
           SWITCH-1 IS TESTLAUF ON STATUS IS TEST-AN
                                OFF STATUS IS TEST-AUS.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  NUMMER                  PIC 9(8).
       01  PZ                      PIC 9.
       01  RC                      PIC S9(4) COMP.
       01  PROGNAME                PIC X(8) VALUE "PRUEFZ".
       01  ANZAHL                  PIC 9(4).
       01  PARAMETER-TEXT          PIC X(60).
       01  KOMMANDO                PIC X(80).
       01  KMD-RC                  PIC 9(4).
       01  UHRZEIT                 PIC 9(8).
       01  TAGESDATUM              PIC 9(6).
       01  JAHRESTAG               PIC 9(5).
       01  FLAGS.
           05  F-1                 PIC X.
               88  F-1-EIN         VALUE "J".
               88  F-1-AUS         VALUE "N".
           05  F-2                 PIC X.
               88  F-2-EIN         VALUE "J" WHEN SET TO FALSE "N".
       PROCEDURE DIVISION.
       START-PARA.
           ACCEPT ANZAHL FROM ARG-ANZ
           IF ANZAHL > 0
               ACCEPT PARAMETER-TEXT FROM ARG-WERT
           END-IF
           ACCEPT UHRZEIT FROM TIME
           ACCEPT TAGESDATUM FROM DATE
           ACCEPT JAHRESTAG FROM DAY
           DISPLAY "NUMMER EINGEBEN: " UPON DIALOG WITH NO ADVANCING
           ACCEPT NUMMER FROM DIALOG
           CALL "PRUEFZ" USING NUMMER PZ RC
           IF RC = ZERO
               DISPLAY "PRUEFZIFFER " PZ UPON DIALOG
           ELSE
               DISPLAY "FEHLER RC=" RC UPON DIALOG
           END-IF
           CALL PROGNAME USING BY REFERENCE NUMMER
                               BY CONTENT PZ
                               BY REFERENCE RC
               ON OVERFLOW
                   DISPLAY "PROGRAMM NICHT LADBAR" UPON DIALOG
           END-CALL
           CALL "PRUEFZP" USING NUMMER PZ RC
               ON EXCEPTION
                   DISPLAY "EINSPRUNG FEHLT" UPON DIALOG
               NOT ON EXCEPTION
                   CONTINUE
           END-CALL
           MOVE "/SHOW-FILE-ATTRIBUTES KUNDEN" TO KOMMANDO
           CALL UPON SYSTEM USING KOMMANDO STATUS KMD-RC
           SET F-1-EIN TO TRUE
           SET F-1-AUS F-2-EIN TO FALSE
           IF TEST-AN
               DISPLAY "TESTLAUF " UHRZEIT " " TAGESDATUM UPON DIALOG
           END-IF
           CANCEL "PRUEFZ"
           STOP RUN.
