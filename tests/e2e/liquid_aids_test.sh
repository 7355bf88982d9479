# A liquid problem whose inside diameter comes from the pipe size selector and
# whose fittings come from the valves-and-fittings table, to the results.
# Schedule 40 (key 4), 2 inch (letter F): 2.067 in. Two globe valves (slot 1,
# L/D 340) and four standard elbows (slot 23, L/D 30): 800 diameters, so the
# equivalent length is 800 x 2.067 / 12 = 137.8 ft and the total 437.8 ft.
# 200 gpm, specific gravity .9, 2 cp, 300 ft, pump 75 %, power .08 $/kwh.
# Worked out by hand: Re = 3157.44 / (2.067 x 2) x 200 x .9 = 137479.2;
# Colebrook f = .0210965; gradient = 27.17348 psi/100 ft; velocity 19.09894 ft/s;
# total drop 118.9655 psi; 18.5088 hp; 9672.46 $ a year.
source "$(dirname "$0")/lib.sh"

e2e_start_at_menu
e2e_keys l
e2e_wait_for "Anything descriptive of your problem."
e2e_type_and_wait "aids" "AIDS"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for flow units conversion"
e2e_type_and_wait "200" "200"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for density conversion"
e2e_type_and_wait ".9" ".9"
e2e_keys Enter Enter  # temperature
e2e_wait_for "Press F1 for viscosity help screen"
e2e_type_and_wait "2" "2_"
e2e_keys Enter
e2e_wait_for "Press F1 for diameter help screen."

e2e_keys F1
e2e_wait_for "SELECT PIPE SCHEDULE"
[ "$(e2e_flag cursor_flag)" = 0 ] || e2e_fail "the text cursor is shown before it was asked for"
e2e_keys 4
e2e_wait_for "ENTER NOMINAL DIAMETER"
e2e_wait_for "F   2    INCH"
# Schedule 40 asks for the text cursor at the prompt, row 23, column 45.
[ "$(e2e_flag cursor_flag)" = 1 ] || e2e_fail "the text cursor is not shown at the size prompt"
[ "$(e2e_flag cursor_y),$(e2e_flag cursor_x)" = "22,44" ] ||
  e2e_fail "cursor at $(e2e_flag cursor_y),$(e2e_flag cursor_x), expected row 23, column 45"
e2e_keys f
e2e_wait_gone "ENTER NOMINAL DIAMETER"
e2e_wait_for "Press F1 for diameter help screen."
e2e_expect_row 7 "$(e2e_row_text "    Inside diameter, inches" 39 "=> 2.067")"
e2e_keys Enter  # keeps the selector's value
e2e_wait_for "Commercial steel pipe"
e2e_keys Enter
e2e_wait_for "Length of straight pipe not including valves and fittings"
e2e_type_and_wait "300" "300"
e2e_keys Enter
e2e_wait_for "You must press F1 to enter data here."

e2e_keys F1
e2e_wait_for "PRESS ENTER TO ACCEPT DATA, ESC TO ACCEPT SCREEN"
e2e_wait_for "Globe valve, perp stem, flat, bevel, plug seat"
e2e_type_and_wait "2" "2_"
e2e_keys Enter Escape  # slot 1 is 2; ESC on slot 2 goes to page 2
e2e_wait_for "Type of fitting"
e2e_keys Enter Enter Enter Enter Enter Enter  # slots 17 to 22
e2e_type_and_wait "4" "4_"
e2e_keys Escape  # slot 23 is 4, and the sum
e2e_wait_for "You must press F1 to enter data here."
e2e_expect_row 10 "$(e2e_row_text "    Equivalent diameters of fittings" 39 "=> 800")"
e2e_keys x  # any key moves on
e2e_wait_for "This is optional."
e2e_type_and_wait "75" "75"
e2e_keys Enter
e2e_wait_for "If you left pump efficiency zero leave this zero also."
e2e_type_and_wait ".08" ".08"
e2e_keys Escape
e2e_wait_for "*****CALCULATED RESULTS*****"

e2e_expect_row 4 "$(e2e_row_text "Flow rate, gpm " 40 "   200.0")"
e2e_expect_row 5 "$(e2e_row_text "Specific gravity" 45 "0.9000")"
e2e_expect_row 6 "$(e2e_row_text "Viscosity, cp " 41 "    2.00")"
e2e_expect_row 7 "$(e2e_row_text "Inside diameter, inches " 43 "  2.0670")"
e2e_expect_row 9 "$(e2e_row_text "Length of straight pipe, ft" 40 "   300.")"
e2e_expect_row 10 "$(e2e_row_text "Equivalent length of fittings, ft" 41 "  138.")"
e2e_expect_row 11 "$(e2e_row_text "Total length, ft " 40 "   438.")"
e2e_expect_row 12 "$(e2e_row_text "Pump efficiency, per cent" 44 "75.000")"
e2e_expect_row 13 "$(e2e_row_text "Cost of power, \$/kwh " 46 ".08000")"
e2e_expect_row 15 "*****CALCULATED RESULTS*****"
# The gradient and the total drop lie close to a rounding boundary in their
# last place; the other figures do not.
e2e_expect_row_re 16 "^Pressure drop, psi/100 ft {18}27\.173[45]$"
e2e_expect_row 17 "$(e2e_row_text "Reynolds number          " 38 "  137479")"
e2e_expect_row 18 "$(e2e_row_text "Velocity, ft/sec              " 43 " 19.099")"
e2e_expect_row 19 "$(e2e_row_text "Friction factor                  " 46 ".02110")"
e2e_expect_row_re 20 "^Total pressure drop, psi {18}118\.96[56]$"
e2e_expect_row 21 "$(e2e_row_text "Pump horsepower             " 41 "   18.51")"
e2e_expect_row 22 "$(e2e_row_text "Yearly cost, \$            " 39 "   9672.")"

e2e_keys x
e2e_wait_for "What next?"
e2e_keys F10
e2e_expect_exit 0
e2e_wait_for "TIME SPENT IN THIS PROGRAM"
grep -qE $'^"[0-9]{2}-[0-9]{2}-[0-9]{4}","AIDS",[-.0-9E+]+\r$' "$E2E_DIR/torvex.log" ||
  e2e_fail "log line: $(cat -A "$E2E_DIR/torvex.log")"
e2e_pass
