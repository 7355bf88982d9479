# The README's control valve example typed as the README says, under each
# terminal type: the hot water of the standard's first reference calculation
# (360 m3/h from 680 to 220 kPa at 363 K) in US units, through a contoured
# globe valve of 150 mm; then F1 on the style, the report, and a refusal.
#
# By hand, each step a float: FF = 0.96 - 0.28 sqrt(10.167 / 3208.2) =
# 0.944238; the drop that chokes it, 0.9^2 x (98.626 - 0.944238 x 10.167) =
# 72.111 psi, above the drop of 98.626 - 31.908 = 66.718 psi: not choked.
# Cv = 1585 x sqrt(0.9663 / 66.718) = 190.75, Kv = 190.75 / 1.15610 = 164.99
# (the standard prints 165 m3/h). Rev = 17300 x 0.46 x 1585 / (nu sqrt(190.75
# x 0.9)), nu = 0.3147 x 62.428 / (0.9663 x 62.366) = 0.32599 cSt: 2.97e6,
# turbulent (the standard prints 2.97e6).
source "$(dirname "$0")/lib.sh"

valve_example() {
  e2e_run_to_menu
  e2e_expect_row 12 "         V CONTROL VALVE SIZING"
  e2e_keys v
  e2e_wait_for "Anything descriptive of your problem."
  e2e_type_and_wait "hot water valve" "HOT WATER VALVE"
  e2e_keys Enter
  e2e_wait_for "Enter 1 for a liquid, 2 for a gas or vapour."
  e2e_keys Enter  # keeps 1, a liquid
  e2e_wait_for "Enter 1 for gpm, 2 for lb/hr."
  e2e_keys Enter  # keeps 1, gpm
  e2e_wait_for "Press F1 for help screen for flow units conversion"
  e2e_type_and_wait "1585" "$(e2e_row_text "    Flow rate, gpm" 41 "1585")"
  e2e_keys Enter
  e2e_wait_for "Pressure upstream of the valve and its reducers, absolute."
  e2e_type_and_wait "98.626" "$(e2e_row_text "    Inlet pressure, psia" 41 "98.626")"
  e2e_keys Enter
  e2e_wait_for "Pressure downstream of the valve and its expanders, absolute."
  e2e_type_and_wait "31.908" "$(e2e_row_text "    Outlet pressure, psia" 41 "31.908")"
  e2e_keys Enter
  e2e_type_and_wait "193.73" "$(e2e_row_text "    Temperature, deg F" 41 "193.73")"
  e2e_keys Enter
  e2e_wait_for "For the valve's Reynolds number."
  e2e_type_and_wait ".3147" "$(e2e_row_text "    Viscosity, cp" 41 ".3147")"
  e2e_keys Enter
  e2e_wait_for "Relative to water at 60 deg F."
  e2e_type_and_wait ".9663" "$(e2e_row_text "    Specific gravity" 41 ".9663")"
  e2e_keys Enter
  e2e_wait_for "Press F1 for water's, from the temperature."
  e2e_type_and_wait "10.167" "$(e2e_row_text "    Liquid: vapour pressure, psia" 41 "10.167")"
  e2e_keys Enter
  e2e_wait_for "Water's is 3200.1 psia."
  e2e_type_and_wait "3208.2" "$(e2e_row_text "    Liquid: critical pressure, psia" 41 "3208.2")"
  e2e_keys Enter
  # F1 on the style: the table of styles, and the number chosen there.
  e2e_wait_for "Press F1 for the table of valve styles."
  e2e_keys F1
  e2e_wait_for "VALVE STYLES: TYPICAL FACTORS AT FULL RATED TRAVEL"
  e2e_expect_row 4 "      1  Globe, contoured plug, flow to open        0.90   0.72   0.46"
  e2e_expect_row 10 "      7  Ball, segmented                            0.60   0.30   0.98"
  e2e_keys Enter  # keeps style 1
  e2e_wait_for "Press F1 for the table of valve styles."
  e2e_expect_row 2 "$(e2e_row_text "    Problem identifier" 41 "HOT WATER VALVE")"
  e2e_keys Enter
  # The maker's factors on the style's row, each left at 0 (the style's).
  e2e_wait_for "The valve maker's FL, 0.1 to 1."
  e2e_keys Enter
  e2e_wait_for "The valve maker's xT, 0.05 to 1."
  e2e_keys Enter
  e2e_wait_for "The valve maker's Fd, 0.01 to 1."
  e2e_keys Enter
  e2e_type_and_wait "5.906" "$(e2e_row_text "    Valve size, inches" 41 "5.906")"
  e2e_keys Enter
  e2e_wait_for "Zero or the valve's size: no reducer."
  e2e_keys Escape
  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_expect_row 3 "$(e2e_row_text "Flow rate, gpm" 37 "1585")"
  e2e_expect_row 6 "Style 1: Globe, contoured plug, flow to open"
  e2e_expect_row 8 "$(e2e_row_text "Required Cv" 37 "190.7496")"
  e2e_expect_row 9 "$(e2e_row_text "Required Kv, m3/h at 1 bar" 37 "164.9942")"
  e2e_expect_row 10 "Flow turbulent (FR = 1)"
  e2e_expect_row 11 "Not choked; allowable (choked) drop 72.11101 psi"
  e2e_expect_row 12 "$(e2e_row_text "Pressure drop, psi" 37 "66.718")"
  e2e_expect_row 13 "$(e2e_row_text "FF, liquid critical pressure ratio" 37 "0.9442")"
  e2e_expect_row_re 14 "^Valve Reynolds number +297[0-9]{4}$"
  e2e_expect_row 15 ""  # no warning
  e2e_keys x
  e2e_wait_for "What next?"
  e2e_keys 2
  e2e_wait_for "What next?"
  grep -q "CONTROL VALVE SIZING BY MARNOLEX PROGRAM TORVEX" "$E2E_DIR/torvex.prn" ||
    e2e_fail "no report heading"
  grep -q "^Required Cv  *190.7496" "$E2E_DIR/torvex.prn" || e2e_fail "no Cv in the report"
  grep -q "^  FL .9   xT .72   Fd .46" "$E2E_DIR/torvex.prn" || e2e_fail "no style factors"
  # Recalculate with the outlet above the inlet: refused by name, nothing lost.
  e2e_keys 1
  e2e_wait_for "=>HOT WATER VALVE"
  e2e_keys Enter Enter Enter Enter Enter
  e2e_wait_for "Pressure downstream of the valve and its expanders, absolute."
  e2e_type_and_wait "120" "$(e2e_row_text "    Outlet pressure, psia" 41 "120")"
  e2e_keys Escape
  e2e_wait_for "The outlet pressure is at or above the inlet pressure.  Press any key."
  e2e_keys x
  e2e_wait_for "=>HOT WATER VALVE"
  e2e_expect_row 5 "$(e2e_row_text "    Flow rate, gpm" 41 " 1585")"
  e2e_expect_row 7 "$(e2e_row_text "    Outlet pressure, psia" 41 " 120")"
  e2e_keys F10
  e2e_wait_for "TIME SPENT IN THIS PROGRAM"
  e2e_expect_exit 0
}

e2e_start
for figure in "The results show a required Cv of 190.75 (Kv 164.99, the standard's 165), turbulent flow," \
  "not choked (the drop that chokes it is 72.11 psi against the 66.72 psi taken), FF 0.9442 and a"; do
  e2e_expect_readme_says "$figure"
done
e2e_each_term valve_example
e2e_pass
