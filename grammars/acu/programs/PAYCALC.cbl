000100 identification division.
000200 program-id. paycalc.
000300*    Weekly pay calculation for the hourly staff; written in
000400*    lower case as the payroll team keeps its sources.
000500 environment division.
000600 configuration section.
000700 source-computer. acucobol-gt with debugging mode.
000800 input-output section.
000900 file-control.
001000     select time-file assign to "TIMECARD.DAT"
001100         organization is line sequential
001200         file status is ws-time-status.
001300     select pay-file assign to "PAYROLL.DAT"
001400         organization is sequential
001500         file status is ws-pay-status.
001600 data division.
001700 file section.
001800 fd  time-file.
001900 01  time-card.
002000     05  tc-employee             pic 9(6).
002100     05  tc-hours occurs 7 times pic 99v99.
002200     05  tc-rate                 pic 999v99.
002300     05  tc-tax-code             pic x.
002400 fd  pay-file.
002500 01  pay-record.
002600     05  pr-employee             pic 9(6).
002700     05  pr-gross    pic s9(7)v99 sign is leading separate.
002800     05  pr-tax      pic s9(7)v99 trailing separate character.
002900     05  pr-net                  pic s9(7)v99.
003000 working-storage section.
003100 78  standard-week               value 40.
003200 78  overtime-factor             value 1.5.
003300 01  ws-time-status              pic xx.
003400 01  ws-pay-status               pic xx.
003500 01  ws-eof                      pic x value "n".
003600 01  ws-day                      pic 9 comp-x.
003700 01  ws-totals.
003800     05  ws-hours                pic 9(3)v99.
003900     05  ws-overtime             pic 9(3)v99.
004000     05  ws-gross                pic s9(7)v99.
004100     05  ws-tax                  pic s9(7)v99.
004200     05  ws-net                  pic s9(7)v99.
004300 01  ws-out.
004400     05  ws-gross                pic s9(7)v99.
004500     05  ws-tax                  pic s9(7)v99.
004600     05  ws-net                  pic s9(7)v99.
004700 01  ws-tax-rates.
004800     05  ws-tax-rate             pic v999 occurs 4 times.
004900 01  ws-tax-index                pic 9 binary.
005000 01  ws-banner                   pic x(60) value "PAYCALC - WEE
005100-    "KLY PAY RUN FOR HOURLY STAFF".
005200 01  ws-name-just                pic x(10) justified right.
005300 01  ws-count                    pic 9(5) value zero
005400                                 blank when zero.
005500 01  ws-amount-edit              pic ---,---,--9.99.
005600 procedure division.
005700 main-0100.
005800     display ws-banner
005900     move .100 to ws-tax-rate (1)
006000     move .200 to ws-tax-rate (2)
006100     move .300 to ws-tax-rate (3)
006200     move .400 to ws-tax-rate (4)
006300     open input time-file
006400          output pay-file
006500     perform read-0200 thru read-0200-exit
006600     perform calc-0300 thru calc-0300-exit
006700         until ws-eof = "y"
006800     close time-file pay-file
006900     display "CARDS PROCESSED: " ws-count
007000     stop run.
007100 read-0200.
007200     read time-file
007300         at end move "y" to ws-eof
007400     end-read
007500     if ws-eof not = "y" then
007600         add 1 to ws-count
007700     end-if.
007800 read-0200-exit.
007900     exit.
008000 calc-0300.
008100     initialize ws-totals
008200     perform varying ws-day from 1 by 1 until ws-day > 7
008300         add tc-hours (ws-day) to ws-hours
008400     end-perform
008500     if ws-hours > standard-week
008600         subtract standard-week from ws-hours
008700             giving ws-overtime
008800         compute ws-gross in ws-totals rounded =
008900             tc-rate * (standard-week
009000             + ws-overtime * overtime-factor)
009100     else
009200         multiply tc-rate by ws-hours
009300             giving ws-gross in ws-totals rounded
009400     end-if
009500     evaluate tc-tax-code
009600         when "a" thru "d"
009700             compute ws-tax-index =
009800                 function ord (tc-tax-code) - function ord ("a")
009900                 + 1
010000         when other
010100             move 4 to ws-tax-index
010200     end-evaluate
010300     compute ws-tax of ws-totals rounded =
010400         ws-gross of ws-totals * ws-tax-rate (ws-tax-index)
010500         on size error
010600             move zero to ws-tax of ws-totals
010700     end-compute
010800     subtract ws-tax of ws-totals from ws-gross of ws-totals
010900         giving ws-net of ws-totals
011000d    display "EMP " tc-employee " NET " ws-net of ws-totals
011100     move corresponding ws-totals to ws-out
011200     move tc-employee to pr-employee
011300     move ws-gross of ws-out to pr-gross
011400     move ws-tax of ws-out to pr-tax
011500     move ws-net of ws-out to pr-net
011600     write pay-record
011700     if ws-pay-status > "09"
011800         move ws-net of ws-out to ws-amount-edit
011900         display "PAY WRITE FAILED " ws-pay-status " "
012000                 ws-amount-edit
012100         move "y" to ws-eof
012200         go to calc-0300-exit
012300     end-if
012400     perform read-0200 thru read-0200-exit.
012500 calc-0300-exit.
012600     exit.
