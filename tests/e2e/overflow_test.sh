# A result beyond the 32-bit range is an arithmetic failure: an inside diameter
# of .000000001 in makes the gradient (1.35 / D^5 x ...) overflow. The program
# ends with status 1 and names the failure on the line below the cursor; nothing shows
# "inf" or "nan" and no time log is written.
source "$(dirname "$0")/lib.sh"

e2e_start_at_menu
e2e_keys l
e2e_wait_for "Anything descriptive of your problem."
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for flow units conversion"
e2e_type_and_wait "500" "500"
e2e_keys Enter Enter Enter Enter
e2e_wait_for "Press F1 for diameter help screen."
e2e_type_and_wait ".000000001" ".000000001"  # ten characters end the entry by themselves
e2e_wait_for "Commercial steel pipe"
e2e_keys Escape
e2e_expect_exit 1
# The message has a line of its own, the shell's lines follow it, and the form
# is still above it.
e2e_screen | grep -A1 -x 'torvex: Overflow in the liquid calculation' | grep -qx 'STTY=same' ||
  e2e_fail "no overflow message on a line of its own"
e2e_screen | grep -q '^    Inside diameter, inches  *\.000000001$' || e2e_fail "the form is gone"
e2e_screen | grep -qiE '\binf\b|\bnan\b' && e2e_fail "inf or nan on the screen"
[ ! -e "$E2E_DIR/torvex.log" ] || e2e_fail "a failure wrote a time log"
e2e_pass
