# Without a terminal, or with an argument, the program says so in one line on
# standard error and ends with status 2, leaving the terminal alone.
source "$(dirname "$0")/lib.sh"

cd "$E2E_DIR" || exit 1
out=$("$E2E_BIN" </dev/null 2>err.txt)
status=$?
[ "$status" = 2 ] || e2e_fail "standard input not a terminal: status $status"
[ -z "$out" ] || e2e_fail "standard input not a terminal: wrote [$out]"
[ "$(wc -l <err.txt)" = 1 ] && [ -s err.txt ] || e2e_fail "not one line on standard error: $(cat err.txt)"

e2e_start
# Standard output not a terminal.
e2e_command "\"$E2E_BIN\" >out.txt 2>err2.txt; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=2' || e2e_fail "standard output not a terminal: not status 2"
[ ! -s out.txt ] || e2e_fail "standard output not a terminal: wrote to it"
[ "$(wc -l <err2.txt)" = 1 ] || e2e_fail "standard output not a terminal: $(cat err2.txt)"

# An argument, on a terminal.
e2e_clear
e2e_run extra
e2e_expect_exit 2
e2e_expect_row_re 2 'usage'
e2e_expect_row 3 "STTY=same"
[ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen is on"
[ ! -e torvex.log ] || e2e_fail "a time log was written"
e2e_pass
