       IDENTIFICATION DIVISION.
       PROGRAM-ID. STATIST.
      *    MONATSSTATISTIK MIT FUNKTIONEN UND BEREICHSAUSWERTUNG
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
           SYSOPT IS LISTE
           ENVIRONMENT-NAME IS UMG-NAME
           ENVIRONMENT-VALUE IS UMG-WERT.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT BAND ASSIGN TO "BAND01"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  BAND
           LABEL RECORDS ARE STANDARD
           VALUE OF ID IS "STAT.BAND".
       01  BAND-SATZ               PIC X(100).
       WORKING-STORAGE SECTION.
       01  ANSCHRIFT.
           COPY ADRCPY.
       01  LIEFERADRESSE.
           COPY ADRCPY REPLACING LAND BY LAENDERCODE.
       01  MONATSWERTE.
           05  MW PIC S9(7) COMP-3 OCCURS 12
               VALUE FROM (1) ARE 0 REPEATED 12 TIMES.
       01  ZEITSTEMPEL.
           05  ZS-DATUM            PIC 9(8).
           05  ZS-ZEIT             PIC 9(8).
           05  ZS-REST             PIC X(5).
       01  ZS-NEU REDEFINES ZEITSTEMPEL.
           05  ZS-JAHR             PIC 9(4).
           05  FILLER              PIC X(17).
           66  ZS-DATUM-ZEIT RENAMES ZS-DATUM THRU ZS-ZEIT.
       01  W-TEXT                  PIC X(30).
       01  W-LAENGE                PIC 9(4) COMP.
       01  W-MONAT                 PIC 99.
       01  W-WERT                  PIC S9(7) COMP-3.
       01  W-MAX                   PIC S9(7) COMP-3.
       01  W-KLASSE                PIC X(10).
       01  W-UMG                   PIC X(54).
       PROCEDURE DIVISION.
       DECLARATIVES.
       BAND-ETIKETT SECTION.
           USE AFTER STANDARD ENDING FILE LABEL PROCEDURE ON BAND.
       BE-1.
           DISPLAY "BANDENDE ERREICHT" UPON LISTE.
       END DECLARATIVES.
       HAUPT SECTION.
       H-1.
           MOVE FUNCTION CURRENT-DATE TO ZEITSTEMPEL
           MOVE FUNCTION UPPER-CASE (ORT OF ANSCHRIFT) TO W-TEXT
           COMPUTE W-LAENGE = FUNCTION LENGTH (W-TEXT)
           COMPUTE W-MAX = FUNCTION MAX (MW (ALL))
           DISPLAY "UMGEBUNG" UPON UMG-NAME
           ACCEPT W-UMG FROM UMG-WERT
           PERFORM VARYING W-MONAT FROM 1 BY 1 UNTIL W-MONAT > 12
               MOVE MW (W-MONAT) TO W-WERT
               EVALUATE W-WERT
                   WHEN < 0
                       MOVE "NEGATIV" TO W-KLASSE
                   WHEN ZERO
                       MOVE "NULL" TO W-KLASSE
                   WHEN > 0 AND < 1000
                       MOVE "KLEIN" TO W-KLASSE
                   WHEN 1000 THRU 99999
                       MOVE "MITTEL" TO W-KLASSE
                   WHEN OTHER
                       MOVE "GROSS" TO W-KLASSE
               END-EVALUATE
               IF W-KLASSE = "GROSS"
                   EXIT PERFORM
               END-IF
               DISPLAY W-MONAT " " W-KLASSE UPON LISTE
           END-PERFORM
           MOVE ZS-DATUM-ZEIT TO W-TEXT
           MOVE W-TEXT (1:4) TO ZS-JAHR
           MOVE CORRESPONDING ANSCHRIFT TO LIEFERADRESSE
           OPEN OUTPUT BAND
           WRITE BAND-SATZ FROM ANSCHRIFT
           CLOSE BAND
           STOP RUN.
