# A whole liquid problem typed from the starting menu: the form, ESC, the
# results screen, the What-next menu, and leaving by choice 5 with the log line.
# 500 gpm of water (specific gravity 1, 1 cp) through 100 ft of 3.068 in pipe
# with the default roughness .0018 in and no pump economics. Worked out by hand:
# Re = 3157.44 / 3.068 x 500 = 514576.3; Colebrook f = .0181584;
# gradient = 1.35 / 3.068^5 x f x 500^2 = 22.54630 psi/100 ft;
# velocity = .408 / 3.068^2 x 500 = 21.67302 ft/s.
source "$(dirname "$0")/lib.sh"

e2e_start_at_menu
e2e_keys l  # Caps Lock is on: arrives as L
e2e_wait_for "Anything descriptive of your problem."
e2e_expect_row 2 "$(e2e_row_text "    Problem identifier" 39 "=>")"
e2e_type_and_wait "water main" "WATER MAIN"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for flow units conversion"
e2e_type_and_wait "500" "500"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for density conversion"
e2e_keys Enter Enter Enter  # specific gravity, temperature, viscosity keep their defaults
e2e_wait_for "Press F1 for diameter help screen."
e2e_type_and_wait "3.068" "3.068"
e2e_keys Enter
e2e_wait_for "Commercial steel pipe  0.0018     Drawn tubing 0.00006"
e2e_keys Enter Enter  # roughness .0018, length 100
e2e_wait_for "You must press F1 to enter data here."
e2e_keys Enter Enter Enter  # fittings (any key moves on), pump efficiency, cost of power
e2e_wait_for "=>WATER MAIN"  # back at the identifier, the old text still shown
e2e_expect_row 3 "$(e2e_row_text "    Flow rate, gpm" 41 "500")"
e2e_expect_row 7 "$(e2e_row_text "    Inside diameter, inches" 41 "3.068")"
e2e_keys Escape
e2e_wait_for "*****CALCULATED RESULTS*****"

e2e_expect_row_re 1 "^CALCULATION DATE: {11}[0-9]{2}-[0-9]{2}-[0-9]{4}$"
e2e_expect_row 2 ""
e2e_expect_row 3 "*****INPUT DATA*****"
e2e_expect_row 4 "$(e2e_row_text "Flow rate, gpm " 40 "   500.0")"
e2e_expect_row 5 "$(e2e_row_text "Specific gravity" 45 "1.0000")"
e2e_expect_row 6 "$(e2e_row_text "Viscosity, cp " 41 "    1.00")"
e2e_expect_row 7 "$(e2e_row_text "Inside diameter, inches " 43 "  3.0680")"
e2e_expect_row 8 "$(e2e_row_text "Absolute roughness, inches " 45 "0.00180")"
e2e_expect_row 9 "$(e2e_row_text "Length of straight pipe, ft" 40 "   100.")"
e2e_expect_row 10 "$(e2e_row_text "Equivalent length of fittings, ft" 41 "    0.")"
e2e_expect_row 11 "$(e2e_row_text "Total length, ft " 40 "   100.")"
e2e_expect_row 12 ""
e2e_expect_row 13 "*****CALCULATED RESULTS*****"
e2e_expect_row 14 "$(e2e_row_text "Pressure drop, psi/100 ft     " 43 " 22.5463")"
e2e_expect_row 15 "$(e2e_row_text "Reynolds number          " 38 "  514576")"
e2e_expect_row 16 "$(e2e_row_text "Velocity, ft/sec              " 43 " 21.673")"
e2e_expect_row 17 "$(e2e_row_text "Friction factor                  " 46 ".01816")"
e2e_expect_row 18 "$(e2e_row_text "Total pressure drop, psi     " 42 "  22.546")"
e2e_expect_row 19 ""  # turbulent: no note
e2e_expect_color 4 1 "93 44"

e2e_keys x
e2e_wait_for "What next?"
e2e_expect_row 12 "              1  Recalculate"
e2e_expect_row 16 "              5  Quit"
e2e_keys 5
e2e_expect_exit 0
e2e_wait_for "TIME SPENT IN THIS PROGRAM"
grep -qE $'^"[0-9]{2}-[0-9]{2}-[0-9]{4}","WATER MAIN",[-.0-9E+]+\r$' "$E2E_DIR/torvex.log" ||
  e2e_fail "log line: $(cat -A "$E2E_DIR/torvex.log")"
e2e_pass
