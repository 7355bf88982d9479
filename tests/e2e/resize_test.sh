# A window smaller than 80 x 25 shows a one-line notice and takes no keys;
# large enough again, the screen comes back as it was and the program goes on.
# A larger window keeps the screen at the top-left.
source "$(dirname "$0")/lib.sh"

notice="Please make this window"
e2e_start
e2e_run
e2e_wait_for "NOTICE OF DISCLAIMER"

tmx resize-window -t torvex -x 79 -y 30
e2e_wait_for "$notice"
e2e_wait_gone "NOTICE OF DISCLAIMER"
e2e_keys x Enter  # not taken while the screen cannot be seen

tmx resize-window -t torvex -x 80 -y 30
e2e_wait_for "NOTICE OF DISCLAIMER"
e2e_wait_gone "$notice"
sleep 0.3
e2e_expect_row 5 "            ║$(printf '%23s' '')TORVEX$(printf '%24s' '')║"
e2e_expect_row 16 "         MARNOLEX MAKES NO WARRANTIES OF ANY KIND WITH RESPECT TO THIS"
e2e_expect_color 5 37 "93 44"

e2e_keys x
e2e_wait_for "Q QUITS"

tmx resize-window -t torvex -x 80 -y 24
e2e_wait_for "$notice"
tmx resize-window -t torvex -x 100 -y 40
e2e_wait_for "Q QUITS"
e2e_expect_row 10 "         LIQUID OR GAS FLOW (L OR G)"
e2e_expect_row 11 "         Q QUITS"

tmx resize-window -t torvex -x 80 -y 30
e2e_keys q
e2e_expect_exit 0
e2e_pass
