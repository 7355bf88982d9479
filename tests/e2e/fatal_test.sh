# A failure ends the program with status 1 and a message after the last
# screen: here the time log cannot be written (torvex.log is a directory), so
# F10 leaves the time-spent lines and then names the failure.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_DIR/torvex.log"
e2e_start
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_keys F10
e2e_expect_exit 1
e2e_expect_row 17 "TIME SPENT IN THIS PROGRAM"
e2e_expect_row_re 27 '^torvex: .*torvex\.log'
e2e_expect_row 28 "STTY=same"
[ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
e2e_pass
