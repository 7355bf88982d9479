# F10 leaves from the starting menu and from the title screen: the time-spent
# screen stays visible, status 0, and each run appends one line to torvex.log
# in the current directory: "mm-dd-yyyy","",minutes with CR LF.
source "$(dirname "$0")/lib.sh"

log=$E2E_DIR/torvex.log

check_time_spent() {  # the screen left behind, one row below the command line
  e2e_expect_row 17 "TIME SPENT IN THIS PROGRAM"
  e2e_expect_row 18 ""
  e2e_expect_row_re 19 '^ {25}0 {16}HOURS$'
  e2e_expect_row_re 20 '^ {25}0 {16}MINUTES$'
  e2e_expect_row_re 21 '^ {25}[0-9] +SECONDS$'
  e2e_expect_row_re 21 '^.{42}SECONDS$'
  e2e_expect_color 19 26 "93 44"
}

e2e_start
first_day=$(date +%m-%d-%Y)

e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_keys x
e2e_wait_for "Q QUITS"
e2e_keys F10
e2e_expect_exit 0
check_time_spent
[ -f "$log" ] || e2e_fail "no time log"
[ "$(wc -l <"$log")" = 1 ] || e2e_fail "the log has $(wc -l <"$log") lines after one run"

e2e_clear
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_keys F10
e2e_expect_exit 0
check_time_spent
last_day=$(date +%m-%d-%Y)

[ "$(wc -l <"$log")" = 2 ] || e2e_fail "the log has $(wc -l <"$log") lines after two runs"
[ "$(tail -c 2 "$log" | od -An -tx1 | tr -d ' ')" = 0d0a ] || e2e_fail "the log does not end in CR LF"
cr=$'\r'
while IFS= read -r line; do
  # Leaving within a few seconds: 0 minutes, or a few seconds / 60 (1.666667E-02, .05 ...).
  [[ $line =~ ^\"($first_day|$last_day)\",\"\",(0|[0-9]*\.[0-9]+(E-0[0-9])?)$cr$ ]] ||
    e2e_fail "log line $(printf '%q' "$line")"
done <"$log"
e2e_pass
