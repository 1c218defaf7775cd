000100 IDENTIFICATION DIVISION.                                         FAKTURA
000200 PROGRAM-ID. FAKTURA.                                             FAKTURA
000300 AUTHOR. H. LINDQVIST.                                            FAKTURA
000400 INSTALLATION. NORDISKA FORSAKRINGS AB, DATAAVDELNINGEN.          FAKTURA
000500 DATE-WRITTEN. 1984-09-17.                                        FAKTURA
000600*                                                                 FAKTURA
000700*    INVOICE PRINT FOR THE SWEDISH BRANCH: AMOUNTS ARE WRITTEN    FAKTURA
000800*    WITH A DECIMAL COMMA AND THE KRONA SIGN K.                   FAKTURA
000900*                                                                 FAKTURA
001000 ENVIRONMENT DIVISION.                                            FAKTURA
001100 CONFIGURATION SECTION.                                           FAKTURA
001200 SOURCE-COMPUTER. IBM-4341.                                       FAKTURA
001300 OBJECT-COMPUTER. IBM-4341.                                       FAKTURA
001400 SPECIAL-NAMES.                                                   FAKTURA
001500     C01 IS FORMULAR-START                                        FAKTURA
001600     CURRENCY SIGN IS 'K'                                         FAKTURA
001700     DECIMAL-POINT IS COMMA.                                      FAKTURA
001800 INPUT-OUTPUT SECTION.                                            FAKTURA
001900 FILE-CONTROL.                                                    FAKTURA
002000     SELECT FAKTURA-IN  ASSIGN TO UT-S-FAKTIN                     FAKTURA
002100         FILE STATUS IS WS-IN-STATUS.                             FAKTURA
002200     SELECT FAKTURA-UT  ASSIGN TO UR-1403-S-FAKTUT.               FAKTURA
002300 DATA DIVISION.                                                   FAKTURA
002400 FILE SECTION.                                                    FAKTURA
002500 FD  FAKTURA-IN                                                   FAKTURA
002600     RECORDING MODE IS F                                          FAKTURA
002700     BLOCK CONTAINS 0 RECORDS                                     FAKTURA
002800     LABEL RECORDS ARE STANDARD.                                  FAKTURA
002900 01  FI-REKORD.                                                   FAKTURA
003000     05  FI-KUNDNR               PIC 9(8).                        FAKTURA
003100     05  FI-BELOPP               PIC S9(7)V99 COMP-3.             FAKTURA
003200     05  FI-MOMS-SATS            PIC V999.                        FAKTURA
003300     05  FILLER                  PIC X(62).                       FAKTURA
003400 FD  FAKTURA-UT                                                   FAKTURA
003500     LABEL RECORDS ARE OMITTED                                    FAKTURA
003600     LINAGE IS 60 LINES WITH FOOTING AT 55                        FAKTURA
003700         LINES AT TOP 3 LINES AT BOTTOM 3.                        FAKTURA
003800 01  FU-RAD                      PIC X(132).                      FAKTURA
003900 WORKING-STORAGE SECTION.                                         FAKTURA
004000 77  WS-IN-STATUS                PIC XX VALUE SPACES.             FAKTURA
004100 77  WS-MOMS-SATS                PIC V999 VALUE 0,250.            FAKTURA
004200 77  WS-MINSTA-BELOPP            PIC S9(5)V99 COMP-3 VALUE 100,00.FAKTURA
004300 77  WS-AVGIFT                   PIC S9(3)V99 COMP-3 VALUE 12,50. FAKTURA
004400 01  WS-DETALJ.                                                   FAKTURA
004500     05  FILLER                  PIC X(10) VALUE SPACES.          FAKTURA
004600     05  WD-KUNDNR               PIC 9(8).                        FAKTURA
004700     05  FILLER                  PIC X(5) VALUE SPACES.           FAKTURA
004800     05  WD-BELOPP               PIC KKK.KKK.KK9,99-.             FAKTURA
004900     05  FILLER                  PIC X(5) VALUE SPACES.           FAKTURA
005000     05  WD-MOMS                 PIC ZZ.ZZ9,99.                   FAKTURA
005100 PROCEDURE DIVISION.                                              FAKTURA
005200 0000-HUVUDRUTIN.                                                 FAKTURA
005300     STOP RUN.                                                    FAKTURA
