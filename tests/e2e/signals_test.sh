# Ctrl-C ends at once with status 130 and no log line; SIGTERM ends with 143
# and SIGHUP with 129. Each time the terminal's modes come back, the last
# screen stays where it was drawn and the shell goes on at the program's
# cursor. While it waits for a key the program uses no CPU.
source "$(dirname "$0")/lib.sh"

e2e_start

ctrl_c_at_title() {
  e2e_run
  e2e_wait_for "NOTICE OF DISCLAIMER"
  e2e_keys C-c
  e2e_expect_exit 130
  e2e_expect_row 5 "            ║$(printf '%23s' '')TORVEX$(printf '%24s' '')║"
  e2e_expect_row 14 "$(printf '%30s' '')NOTICE OF DISCLAIMER"
  e2e_expect_row 18 "    CONSEQUENTIAL DAMAGES, RESULTING FROM THE USE OR MISUSE OF THIS PROGRAM."
  e2e_expect_row 19 ""
  e2e_expect_row 20 "STTY=same"  # the title screen leaves its cursor at row 20, column 1
  e2e_expect_row 21 "EXIT=130"
  e2e_expect_color 14 31 "$(e2e_yellow_on_blue)"
  e2e_expect_terminal_given_back
  [ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "Ctrl-C wrote a time log"
}
# The box is drawn with line-drawing glyphs under every terminal type.
e2e_each_term ctrl_c_at_title

e2e_clear
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
pid=$(e2e_pid)
e2e_keys Enter
e2e_wait_for "Q QUITS"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu_ticks)
sleep 1
after=$(cpu_ticks)
[ $((after - before)) -le 2 ] || e2e_fail "waiting at the menu used $((after - before)) ticks of CPU in 1 s"
kill -TERM "$pid"
e2e_expect_exit 143
e2e_expect_row 10 "         LIQUID OR GAS FLOW (L OR G)"
e2e_expect_row 12 "STTY=same"
[ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "SIGTERM wrote a time log"

e2e_clear
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
kill -HUP "$(e2e_pid)"
e2e_expect_exit 129
e2e_expect_row 16 "         MARNOLEX MAKES NO WARRANTIES OF ANY KIND WITH RESPECT TO THIS"
e2e_expect_row 20 "STTY=same"
e2e_expect_terminal_given_back
e2e_pass
