# "Q" at the starting menu: the program ends at once with status 0, the
# terminal's modes are as they were, the menu stays visible above the shell's
# prompt, and no time log is written.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_keys Enter
e2e_wait_for "Q QUITS"
# Keys the menu does not know beep and change nothing.
e2e_keys x F1 Up 7
sleep 0.2
e2e_expect_row 10 "         LIQUID OR GAS FLOW (L OR G)"
e2e_expect_row 11 "         Q QUITS"

e2e_keys Q
e2e_expect_exit 0
# The command line is row 1; the screen that was left follows it.
e2e_expect_row 1 "$ bash run.sh"
e2e_expect_row 11 "         LIQUID OR GAS FLOW (L OR G)"
e2e_expect_row 12 "         Q QUITS"
e2e_expect_row 27 "STTY=same"
e2e_expect_row 28 "EXIT=0"
e2e_expect_color 11 10 "93 44"
e2e_expect_color 2 80 "- 44" background
e2e_expect_color 26 80 "- 44" background
e2e_expect_color 27 1 "39 49"
[ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
[ "$(e2e_flag keypad_flag)" = 0 ] || e2e_fail "the keypad is still in application mode"
[ "$(e2e_flag cursor_flag)" = 1 ] || e2e_fail "the text cursor is still hidden"
[ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "Q wrote a time log"
e2e_pass
