# The title screen: its box of PC line-drawing glyphs, the name, the
# disclaimer, yellow on blue; the text cursor hidden and the keypad in
# application mode; a key with no PC character code is refused with the bell;
# ESC (at once, not after curses' usual second) leads to the starting menu.
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"

blanks12="            "
top="╔$(printf '▄%.0s' $(seq 53))╗"
bottom="╚$(printf '▄%.0s' $(seq 53))╝"
e2e_expect_row 1 ""
e2e_expect_row 2 "$blanks12$top"
for row in 3 4 6 7 8 9 10; do
  e2e_expect_row $row "$blanks12║$(printf '%53s' '')║"
done
e2e_expect_row 5 "$blanks12║$(printf '%23s' '')TORVEX$(printf '%24s' '')║"
e2e_expect_row 11 "$blanks12$bottom"
e2e_expect_row 14 "$(printf '%30s' '')NOTICE OF DISCLAIMER"
e2e_expect_row 15 ""
e2e_expect_row 16 "         MARNOLEX MAKES NO WARRANTIES OF ANY KIND WITH RESPECT TO THIS"
e2e_expect_row 17 "    PROGRAM AND WILL NOT BE LIABLE FOR DAMAGES OF WHATEVER KIND,  INCLUDING"
e2e_expect_row 18 "    CONSEQUENTIAL DAMAGES, RESULTING FROM THE USE OR MISUSE OF THIS PROGRAM."

# Yellow (bright: the terminal's colour 11, SGR 93) on blue (SGR 44), the
# blanks between the texts included. (tmux does not report rows that were
# only erased, so the colours are looked at on rows with text.)
e2e_expect_color 2 13 "93 44"
e2e_expect_color 5 37 "93 44"
e2e_expect_color 5 20 "- 44" background
e2e_expect_color 16 5 "- 44" background
e2e_expect_color 16 10 "93 44"

[ "$(e2e_flag cursor_flag)" = 0 ] || e2e_fail "the text cursor is shown"
[ "$(e2e_flag keypad_flag)" = 1 ] || e2e_fail "the keypad is not in application mode"
[ "$(e2e_flag window_bell_flag)" = 0 ] || e2e_fail "a bell before any key"

# The euro sign has no PC character code: dropped with the bell, and the title
# screen still waits.
e2e_type "€"
deadline=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
until [ "$(e2e_flag window_bell_flag)" = 1 ]; do
  [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "no bell for a key without a PC code"
  sleep 0.05
done
e2e_expect_row 14 "$(printf '%30s' '')NOTICE OF DISCLAIMER"

# ESC alone: the starting menu comes well within curses' default delay of a second.
start=$(date +%s%N)
e2e_keys Escape
e2e_wait_for "Q QUITS"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -lt 800 ] || e2e_fail "ESC took $elapsed_ms ms to arrive"

e2e_expect_row 10 "         LIQUID OR GAS FLOW (L OR G)"
e2e_expect_row 11 "         Q QUITS"
e2e_expect_row 2 ""
e2e_expect_color 10 10 "93 44"
e2e_expect_color 10 5 "- 44" background

e2e_keys q
e2e_expect_exit 0
e2e_pass
