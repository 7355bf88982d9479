# The README's natural-gas example typed as the README says, under each
# terminal type, then recalculated at 750 SCFM for the loss warning the README
# tells of: the figures are those worked out by hand and those the README gives.
#
# Specific gravity .65, 60 deg F, 100 psia, Z 1, .011 cp, 2.067 in, 500 ft,
# roughness .0018 in, no fittings. By hand, each step a float: flow area
# 3.14159 x 2.067^2 / 576 = .02330279 ft^2; density = 519.67 / (519.67 x 379.46
# x 14.696) x .65 x 28.9644 x 100 = .3376080 lb/ft^3.
# At 600 SCFM: line flow = 519.67 / (60 x 519.67 x 100) x 600 x 14.696 = 1.4696
# ft^3/s; velocity 63.06540 ft/s; 600 x .65 x 1737.864 / 379.46 = 1786.135
# lb/hr; Re = 22700 / (2.067 x .011) x 1.4696 x .3376080 = 495341.3; Colebrook
# f = .0196572; gradient = 43.5 / 2.067^5 x f x 100 x .3376080 x 1.4696^2 =
# 1.652419 psi/100 ft; loss 8.262097 psi, 8.262 % of the inlet: no warning;
# sonic velocity 1384.63 ft/s, so 4.6 % of sonic: no warning.
# At 750 SCFM: line flow 1.837 ft^3/s, velocity 78.83176 ft/s, 2232.669 lb/hr,
# Re 619176.7, f .0195304, gradient 2.565241, loss 12.82621 psi = 12.826 %.
source "$(dirname "$0")/lib.sh"

# The results rows that change with the flow: lb/hr, gradient, loss in psi and
# in per cent, Reynolds number, velocity and friction factor, as printed.
expect_flow_figures() {
  e2e_expect_row 3 "$(e2e_row_text "Flow rate, lbs/hr" 34 "$1")"
  e2e_expect_row 16 "$(e2e_row_text "Pressure gradient, psi/100 feet" 38 "$2")"
  e2e_expect_row 17 "$(e2e_row_text "Gradient times total length, psi" 37 "$3")"
  e2e_expect_row 18 "$(e2e_row_text "Pressure loss, % of inlet" 39 "$4")"
  e2e_expect_row 19 "$(e2e_row_text "Reynolds number                " 33 "$5")"
  e2e_expect_row 20 "$(e2e_row_text "Velocity, ft/sec                   " 37 "$6")"
  e2e_expect_row 21 "$(e2e_row_text "Friction factor                       " 40 "$7")"
}

gas_example() {
  e2e_run_to_menu
  e2e_keys g
  e2e_wait_for "Anything descriptive of your problem."
  e2e_type_and_wait "fuel gas header" "FUEL GAS HEADER_"
  e2e_keys Enter
  e2e_wait_gone "Anything descriptive of your problem."
  e2e_type_and_wait "60" "$(e2e_row_text "    Temperature, deg F" 40 "60")"
  e2e_keys Enter
  e2e_wait_for "Pressure units pounds per square inch, absolute"
  e2e_type_and_wait "100" "$(e2e_row_text "    Pressure, psia" 40 "100")"
  e2e_keys Enter
  e2e_wait_for "Compressibility factor Z is 1.0 for perfect gases."
  e2e_keys Enter  # Z keeps 1
  e2e_wait_for "Press F1 to input density in lb/ft^3."
  e2e_type_and_wait ".65" "$(e2e_row_text "    Specific gravity" 40 ".65")"
  e2e_keys Enter
  # The sixth field, just before the flow rate.
  e2e_wait_for "Enter 1 for SCFM, 2 for lbs/hr."
  e2e_expect_row 7 "$(e2e_row_text "    Flow units:  SCFM or lb/hr" 38 "=> 1")"
  e2e_keys Enter  # keeps 1, SCFM
  e2e_wait_for "$(e2e_row_text "    Flow rate  SCFM" 38 "=> 0")"
  e2e_type_and_wait "600" "$(e2e_row_text "    Flow rate  SCFM" 40 "600")"
  e2e_keys Enter
  e2e_wait_for "$(e2e_row_text "    Viscosity, cp" 38 "=> .02")"
  e2e_type_and_wait ".011" "$(e2e_row_text "    Viscosity, cp" 40 ".011")"
  e2e_keys Enter
  e2e_wait_for "Print F1 for diameter help screen."
  e2e_type_and_wait "2.067" "$(e2e_row_text "    Line inside diameter, inches" 40 "2.067")"
  e2e_keys Enter
  e2e_wait_for "Length of straight pipe not including valves and fittings"
  e2e_type_and_wait "500" "$(e2e_row_text "    Line length, ft" 40 "500")"
  e2e_keys Enter
  e2e_wait_for "You must press F1 to enter data here."
  e2e_keys Enter
  e2e_wait_for "Commercial steel pipe 0.0018"
  e2e_keys Enter  # roughness keeps .0018
  e2e_wait_gone "Commercial steel pipe 0.0018"
  e2e_keys Escape
  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_expect_row 1 "*****INPUT DATA*****"  # no velocity warning beside it
  e2e_expect_row 2 "$(e2e_row_text "Flow rate, SCFM " 35 "   600.00")"
  e2e_expect_row 5 "$(e2e_row_text "Pressure, psia" 36 "  100.00")"
  e2e_expect_row 6 "$(e2e_row_text "Specific gravity  " 40 "0.650")"
  e2e_expect_row 13 "$(e2e_row_text "Total length, ft " 35 "   500.")"
  expect_flow_figures "   1786." "  1.6524" "   8.262" " 8.262" "  495341" "  63.07" "0.01966"
  e2e_expect_row 22 ""  # no loss warning, turbulent
  [ "$(e2e_flag window_bell_flag)" = 0 ] || e2e_fail "a bell without a warning"

  # Recalculate at 750 SCFM: the flow rate is the seventh stop.
  e2e_keys x
  e2e_wait_for "What next?"
  e2e_keys 1
  e2e_wait_for "=>FUEL GAS HEADER"
  e2e_keys Enter Enter Enter Enter Enter Enter
  e2e_wait_for "$(e2e_row_text "    Flow rate  SCFM" 38 "=> 600")"
  e2e_type_and_wait "750" "$(e2e_row_text "    Flow rate  SCFM" 40 "750")"
  e2e_keys Escape
  e2e_wait_for "*****CALCULATED RESULTS*****"
  expect_flow_figures "   2233." "  2.5652" "  12.826" "12.826" "  619177" "  78.83" "0.01953"
  e2e_expect_row 22 "Pressure loss exceeds 10% of inlet pressure."
  e2e_expect_row 23 "Shorten the pipe run and recalculate."
  e2e_keys x
  e2e_wait_for "What next?"
  e2e_keys 5
  e2e_expect_exit 0
}

e2e_start
for figure in "The results show 1786 lb/hr, 1.6524 psi per 100 feet, 8.262 psi in all, which is 8.262 % of the" \
  "inlet pressure, a Reynolds number of 495341, 63.07 ft/sec and a friction factor of 0.01966, with" \
  "no warning. At 750 SCFM the loss reaches 12.826 % and the screen adds \"Pressure loss exceeds 10%" \
  "| Flow units | ENTER (keeps 1, SCFM;"; do
  e2e_expect_readme_says "$figure"
done
e2e_each_term gas_example
e2e_pass
