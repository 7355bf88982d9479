# Ctrl-C ends at once with status 130 and no log line; SIGTERM ends with 143
# and SIGHUP with 129. Each time the terminal's modes come back and the last
# screen stays visible. While it waits for a key the program uses no CPU.
source "$(dirname "$0")/lib.sh"

e2e_start

e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_keys C-c
e2e_expect_exit 130
e2e_expect_row 15 "$(printf '%30s' '')NOTICE OF DISCLAIMER"
[ "$(e2e_flag keypad_flag)" = 0 ] || e2e_fail "the keypad is still in application mode"
[ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "Ctrl-C wrote a time log"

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
e2e_expect_row 11 "         LIQUID OR GAS FLOW (L OR G)"
[ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "SIGTERM wrote a time log"

e2e_clear
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"
kill -HUP "$(e2e_pid)"
e2e_expect_exit 129
e2e_expect_row 17 "         MARNOLEX MAKES NO WARRANTIES OF ANY KIND WITH RESPECT TO THIS"
[ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen is still on"
e2e_pass
