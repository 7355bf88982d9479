# The README's crude-oil example typed as the README says, under each terminal
# type, through the density aid (degrees API) and the viscosity aid: the
# figures on the screens are those worked out by hand and those the README
# gives.
#
# By hand, each step a float: 30 deg API is 141.5 / (30 + 131.5) = .8761610.
# Viscosity: ln mu a straight line in 1 / (T + 459.67) through 15 cp at 60 and
# 5 cp at 150 deg F, so B = ln 3 / (1/519.67 - 1/609.67) and at 100 deg F
# mu = 15 exp(B (1/559.67 - 1/519.67)) = 8.812372 cp.
# 200 gpm through 1000 ft of 3.068 in, roughness .0018 in, no fittings:
# Re = 3157.44 / (3.068 x 8.812372) x 200 x .8761610 = 20464.48; Colebrook
# f = .0269930; gradient = 1.35 / 3.068^5 x .8761610 x f x 200^2 = 4.698413
# psi/100 ft, total 46.98413 psi; velocity = .408 / 3.068^2 x 200 = 8.669208
# ft/s; horsepower = 200 x 46.98413 / (1714 x .65) = 8.434455; yearly cost =
# 8.434455 x .7457 x 8760 x .10 = 5509.67.
source "$(dirname "$0")/lib.sh"

oil_example() {
  e2e_run_to_menu
  e2e_keys l
  e2e_wait_for "Anything descriptive of your problem."
  e2e_type_and_wait "crude transfer" "CRUDE TRANSFER_"
  e2e_keys Enter
  e2e_wait_for "Press F1 for help screen for flow units conversion"
  e2e_type_and_wait "200" "$(e2e_row_text "    Flow rate, gpm" 41 "200")"
  e2e_keys Enter
  e2e_wait_for "Press F1 for help screen for density conversion"
  e2e_keys F1
  e2e_wait_for "Which are your units of density?"
  e2e_keys 2
  e2e_wait_for "Enter density in your units"
  e2e_type 30
  e2e_keys Enter
  e2e_wait_for "$(e2e_row_text "    Specific gravity" 39 "=> .876161")"
  e2e_keys Enter  # keeps the aid's value
  e2e_type_and_wait "100" "$(e2e_row_text "    Temperature, deg F" 41 "100")"
  e2e_keys Enter
  e2e_wait_for "Press F1 for viscosity help screen"
  e2e_keys F1
  e2e_wait_for "Press escape to proceed."
  local value
  for value in 15 60 5 150; do
    e2e_type "$value"
    e2e_keys Enter
  done
  e2e_type 100
  e2e_keys Escape
  e2e_wait_for "Press any key to exit."
  e2e_expect_row 15 "viscosity at   100. degrees is  8.812372  centipoise"
  e2e_keys x
  e2e_wait_for "$(e2e_row_text "    Viscosity, cp" 39 "=> 8.812372")"
  e2e_keys Enter  # keeps the aid's value
  e2e_liquid_pipe_and_pump 3.068 1000 65 .10
  e2e_keys Escape
  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_expect_row 4 "$(e2e_row_text "Flow rate, gpm " 40 "   200.0")"
  e2e_expect_row 5 "$(e2e_row_text "Specific gravity" 45 "0.8762")"
  e2e_expect_row 6 "$(e2e_row_text "Viscosity, cp " 41 "    8.81")"
  e2e_expect_row 7 "$(e2e_row_text "Inside diameter, inches " 43 "  3.0680")"
  e2e_expect_row 9 "$(e2e_row_text "Length of straight pipe, ft" 40 "  1000.")"
  e2e_expect_row 16 "$(e2e_row_text "Pressure drop, psi/100 ft     " 43 "  4.6984")"
  e2e_expect_row 17 "$(e2e_row_text "Reynolds number          " 38 "   20464")"
  e2e_expect_row 18 "$(e2e_row_text "Velocity, ft/sec              " 43 "  8.669")"
  e2e_expect_row 19 "$(e2e_row_text "Friction factor                  " 46 ".02699")"
  e2e_expect_row 20 "$(e2e_row_text "Total pressure drop, psi     " 42 "  46.984")"
  e2e_expect_row 21 "$(e2e_row_text "Pump horsepower             " 41 "    8.43")"
  e2e_expect_row 22 "$(e2e_row_text "Yearly cost, \$            " 39 "   5510.")"
  e2e_expect_row 23 ""  # turbulent: no note
  e2e_keys x
  e2e_wait_for "What next?"
  e2e_keys 5
  e2e_expect_exit 0
}

e2e_start
for figure in "the form comes back showing .876161" \
  '`viscosity at   100. degrees is  8.812372  centipoise`' \
  "The results show a specific gravity of 0.8762 and 8.81 cp," \
  "a Reynolds number of 20464 (turbulent), a friction factor of .02699, 4.6984 psi per 100 feet," \
  "46.984 psi in all at 8.669 ft/sec, and a pump of 8.43 horsepower costing \$5510 a year."; do
  e2e_expect_readme_says "$figure"
done
e2e_each_term oil_example
e2e_pass
