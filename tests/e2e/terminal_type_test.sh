# A terminal type that cannot place the cursor is refused at start with a
# message naming it, before anything is drawn: TERM=dumb, and a description
# of its own that has no cursor addressing. An unknown type is refused the same way.
source "$(dirname "$0")/lib.sh"

command -v tic >/dev/null || { echo "tic is not installed" >&2; exit 1; }
mkdir -p "$E2E_DIR/terminfo"
cat >"$E2E_DIR/nocup.src" <<'ENTRY'
torvex-nocup|a screen without cursor addressing,
	cols#80, lines#25, bel=^G, clear=\E[H\E[2J, cr=\r, ind=\n,
ENTRY
tic -x -o "$E2E_DIR/terminfo" "$E2E_DIR/nocup.src" || e2e_fail "tic failed"

e2e_start
refused() {
  local type=$1 message=$2
  e2e_clear
  E2E_TERM=$type e2e_run
  e2e_expect_exit 1
  e2e_expect_row 2 "torvex: Cannot use the terminal type \"$type\"$message"
  e2e_expect_row 3 "STTY=same"
  e2e_expect_terminal_given_back
  [ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "TERM=$type wrote a time log"
}
refused dumb ": it cannot place the cursor"
E2E_ENV="TERMINFO=$E2E_DIR/terminfo" refused torvex-nocup ": it cannot place the cursor"
refused torvex-no-such-type ""
e2e_pass
