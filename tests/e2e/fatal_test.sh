# A failure ends the program with status 1 and a message on the line where
# the program's cursor stood, below the last screen left in place: here the
# time log cannot be written (torvex.log is a directory), so F10 leaves the
# time-spent lines on rows 16 to 20 and the message comes on row 21.
source "$(dirname "$0")/lib.sh"

mkdir "$E2E_DIR/torvex.log"
e2e_start

unwritable_log() {
  e2e_run
  e2e_wait_for "NOTICE OF DISCLAIMER"
  e2e_keys F10
  e2e_expect_exit 1
  e2e_expect_row 16 "TIME SPENT IN THIS PROGRAM"
  e2e_expect_row_re 20 '^ {25}[0-9] +SECONDS$'
  e2e_expect_row_re 21 '^torvex: .*torvex\.log'
  e2e_expect_row 22 "STTY=same"
  e2e_expect_row 23 "EXIT=1"
  e2e_expect_color 16 1 "$(e2e_yellow_on_blue)"
  e2e_expect_color 21 1 "39 49"
  e2e_expect_terminal_given_back
}
e2e_each_term unwritable_log
e2e_pass
