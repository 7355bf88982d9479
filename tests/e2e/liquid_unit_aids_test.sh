# A liquid problem whose flow, specific gravity and viscosity come from the F1
# aids, to the results.
# Flow: 10 cubic meters per hour = 10 x 264.2 / 60 = 44.03334 gpm.
# Specific gravity: 30 degrees API = 141.5 / (30 + 131.5) = .876161.
# Viscosity: 10 cp at 60 deg F and 2 cp at 200 deg F, ln(viscosity) straight in
# 1 / (T + 459.67): B = ln 5 / (1/519.67 - 1/659.67) = 3940.95, and at 100 deg F
# ln mu = ln 10 + B (1/559.67 - 1/519.67) = 1.76058, mu = 5.815827 cp.
# 2.067 in, roughness .0018 in, 300 ft, no fittings, pump 75 %, .08 $/kwh.
# Worked out by hand: Re = 3157.44 / (2.067 x 5.815827) x 44.03334 x .876161 =
# 10133.2; Colebrook f = .032093; gradient = 1.35 / 2.067^5 x .876161 x f x
# 44.03334^2 = 1.95072 psi/100 ft; velocity .408 / 2.067^2 x 44.03334 = 4.20495
# ft/s; total drop 5.85216 psi; 44.03334 x 5.85216 / (1714 x .75) = .20046 hp;
# .20046 x .7457 x 8760 x .08 = 104.76 $ a year.
source "$(dirname "$0")/lib.sh"

e2e_start_at_menu
e2e_keys l
e2e_wait_for "Anything descriptive of your problem."
e2e_type_and_wait "units" "UNITS"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for flow units conversion"

e2e_keys F1
e2e_wait_for "Which are your units of flow?"
e2e_expect_row 5 "         These are the units of flow available for conversion:"
e2e_expect_row 13 "         7  Cubic meters per hour"
e2e_keys Escape x  # ignored
e2e_keys 7
e2e_wait_for "Enter flow rate in your units"
e2e_type_and_wait "10" "Enter flow rate in your units 10"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for flow units conversion"
e2e_wait_gone "Which are your units of flow?"
e2e_expect_row 3 "$(e2e_row_text "    Flow rate, gpm" 39 "=> 44.03334")"
e2e_keys Enter  # keeps the aid's value
e2e_wait_for "Press F1 for help screen for density conversion"

e2e_keys F1
e2e_wait_for "Which are your units of density?"
e2e_expect_row 8 "         2  Degrees API"
e2e_keys 2
e2e_wait_for "Enter density in your units ?"
e2e_type_and_wait "30" "Enter density in your units ? 30"
e2e_keys Enter
e2e_wait_for "Press F1 for help screen for density conversion"
e2e_wait_gone "Which are your units of density?"
e2e_expect_row 4 "$(e2e_row_text "    Specific gravity" 39 "=> .876161")"
e2e_keys Enter Enter  # keeps it; temperature
e2e_wait_for "Press F1 for viscosity help screen"

e2e_keys F1
e2e_wait_for "Press escape to proceed."
e2e_expect_row 6 "$(e2e_row_text "Viscosity at first temp, cp:" 40 "=>  0")"
# Each field is read at column 42; a second character leaves no underscore.
e2e_type "10"
e2e_wait_for_re '^Viscosity at first temp, cp: {13}10$'
e2e_keys Enter
e2e_type "60"
e2e_wait_for_re '^First temperature, deg F: {16}60$'
e2e_keys Enter
e2e_type "2"
e2e_wait_for_re '^Viscosity at second temp, cp: {12}2_$'
e2e_keys Enter
e2e_type "200"
e2e_wait_for_re '^Second temperature, deg F: {15}200$'
e2e_keys Enter
e2e_type "100"
e2e_wait_for_re '^Desired temperature, deg F: {14}100$'
e2e_keys Escape
e2e_wait_for "Press any key to exit."
e2e_expect_row 15 "viscosity at   100. degrees is  5.815827  centipoise"
e2e_expect_row 19 "         NOTE:  This calculation uses a linear viscosity-temperature"
e2e_keys x
e2e_wait_for "Press F1 for viscosity help screen"
e2e_wait_gone "Press any key to exit."
e2e_expect_row 6 "$(e2e_row_text "    Viscosity, cp" 39 "=> 5.815827")"
e2e_keys Enter
e2e_wait_for "Press F1 for diameter help screen."
e2e_type_and_wait "2.067" "2.067"
e2e_keys Enter
e2e_wait_for "Commercial steel pipe"
e2e_keys Enter
e2e_wait_for "Length of straight pipe not including valves and fittings"
e2e_type_and_wait "300" "300"
e2e_keys Enter
e2e_wait_for "You must press F1 to enter data here."
e2e_keys x
e2e_wait_for "This is optional."
e2e_type_and_wait "75" "75"
e2e_keys Enter
e2e_wait_for "If you left pump efficiency zero leave this zero also."
e2e_type_and_wait ".08" ".08"
e2e_keys Escape
e2e_wait_for "*****CALCULATED RESULTS*****"

e2e_expect_row 4 "$(e2e_row_text "Flow rate, gpm " 40 "    44.0")"
e2e_expect_row 5 "$(e2e_row_text "Specific gravity" 45 "0.8762")"
e2e_expect_row 6 "$(e2e_row_text "Viscosity, cp " 41 "    5.82")"
e2e_expect_row 7 "$(e2e_row_text "Inside diameter, inches " 43 "  2.0670")"
e2e_expect_row 9 "$(e2e_row_text "Length of straight pipe, ft" 40 "   300.")"
e2e_expect_row 10 "$(e2e_row_text "Equivalent length of fittings, ft" 41 "    0.")"
e2e_expect_row 11 "$(e2e_row_text "Total length, ft " 40 "   300.")"
e2e_expect_row 16 "$(e2e_row_text "Pressure drop, psi/100 ft     " 43 "  1.9507")"
e2e_expect_row 17 "$(e2e_row_text "Reynolds number          " 38 "   10133")"
e2e_expect_row 18 "$(e2e_row_text "Velocity, ft/sec              " 43 "  4.205")"
e2e_expect_row 19 "$(e2e_row_text "Friction factor                  " 46 ".03209")"
e2e_expect_row 20 "$(e2e_row_text "Total pressure drop, psi     " 42 "   5.852")"
e2e_expect_row 21 "$(e2e_row_text "Pump horsepower             " 41 "    0.20")"
e2e_expect_row 22 "$(e2e_row_text "Yearly cost, \$            " 39 "    105.")"

e2e_keys x
e2e_wait_for "What next?"
e2e_keys F10
e2e_expect_exit 0
e2e_wait_for "TIME SPENT IN THIS PROGRAM"
e2e_pass
