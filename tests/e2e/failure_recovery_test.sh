# An arithmetic failure is shown and the problem kept: 9999999999 gpm (1E+10
# as a 32-bit value) through .0001 in makes the gradient 1.35 / 1E-20 x 0.2 x
# 1E+20 = 2.7E+39 psi per 100 ft, beyond the 32-bit range. The message names
# the failure and the entries to look at from row 10, column 10; after a key
# the form is back with every value kept and the identifier being edited; the
# run goes on, and F10 leaves it with its log line. Nothing shows "inf" or
# "nan".
source "$(dirname "$0")/lib.sh"

e2e_start

overflowing_gradient() {
  e2e_run
  e2e_wait_for "NOTICE OF DISCLAIMER"
  e2e_keys x
  e2e_wait_for "LIQUID OR GAS FLOW"
  e2e_keys l
  e2e_wait_for "Anything descriptive of your problem."
  e2e_type_and_wait "steep" "STEEP"
  e2e_keys Enter
  e2e_wait_for "Press F1 for help screen for flow units conversion"
  e2e_type_and_wait "9999999999" "9999999999"  # ten characters end the entry by themselves
  e2e_wait_for "Press F1 for help screen for density conversion"
  e2e_keys Enter Enter Enter  # specific gravity, temperature, viscosity keep their defaults
  e2e_wait_for "Press F1 for diameter help screen."
  e2e_type_and_wait ".0001" ".0001"
  e2e_keys Escape
  e2e_wait_for "Press any key."
  local row
  for row in $(seq 1 25); do
    case $row in
      10) e2e_expect_row 10 "         Overflow in the pressure gradient." ;;
      11) e2e_expect_row 11 "         Look at these entries: flow rate, specific gravity, inside diameter." ;;
      12) e2e_expect_row 12 "         Press any key." ;;
      *) e2e_expect_row "$row" "" ;;
    esac
  done
  e2e_keys x
  e2e_wait_for "Anything descriptive of your problem."
  e2e_expect_row 2 "$(e2e_row_text "    Problem identifier" 39 "=>STEEP")"
  e2e_expect_row 3 "$(e2e_row_text "    Flow rate, gpm" 42 "1E+10")"
  e2e_expect_row 4 "$(e2e_row_text "    Specific gravity" 42 "1")"
  e2e_expect_row 7 "$(e2e_row_text "    Inside diameter, inches" 42 ".0001")"
  e2e_expect_row 9 "$(e2e_row_text "    Line length, feet" 42 "100")"
  e2e_expect_color 3 5 "$(e2e_yellow_on_blue)"
  e2e_screen | grep -qiE '\binf\b|\bnan\b' && e2e_fail "inf or nan on the screen"
  # The form goes on: the identifier is edited anew (F10 abandons the edit, so
  # the log names the identifier kept).
  e2e_type_and_wait "x" "X_"
  e2e_keys F10
  e2e_wait_for "TIME SPENT IN THIS PROGRAM"
  e2e_expect_exit 0
  grep -q '^"[0-9-]*","STEEP",' "$E2E_DIR/torvex.log" || e2e_fail "no log line for the run"
  rm -f "$E2E_DIR/torvex.log"
}
e2e_each_term overflowing_gradient
e2e_pass
