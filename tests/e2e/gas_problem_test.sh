# A whole gas problem typed from the starting menu: the gas form, ESC, the
# results screen with the loss and near-sonic warnings and the bell, then
# "1  Recalculate" into a laminar problem whose note falls on row 24 and
# scrolls the screen, and leaving by choice 5 with the log line.
#
# The worked example: 1000 SCFM of air (specific gravity 1) at 60 deg F,
# 14.696 psia, Z 1, 0.02 cp, 3 in, roughness .0018 in, 100 ft, no fittings.
# Worked out by hand, each step a float: flow area 0.0490873 ft^2, line flow
# 16.66667 ft^3/s, velocity 339.5308 ft/s, density 0.0763306 lb/ft^3,
# 4579.834 lb/hr, Reynolds 481306.7, Colebrook f .0182873, gradient
# 6.941093 psi/100 ft, 47.23117 % of the inlet pressure, sonic velocity
# 1116.324 ft/s, so 30.4 % of sonic.
#
# The laminar problem: the same air, 1.3 SCFM, .25 cp, .1 in, 1 ft: velocity
# 397.2511 ft/s, Reynolds 1501.677, f = 64 / Re = .0426190, gradient
# 664.3171 psi/100 ft, loss 6.643171 psi = 45.20394 %, 35.6 % of sonic.
source "$(dirname "$0")/lib.sh"

# A results row with a warning text from column 50.
with_warning() { printf '%-49s%s' "$1" "$2"; }

# Yellow on blue: bright yellow, or yellow (made bright by bold) where the
# terminal has eight colours.
expect_yellow_on_blue() {
  case "$(e2e_color_at "$1" "$2")" in
    "93 44" | "33 44") ;;
    *) e2e_fail "cell $1,$2 has colours [$(e2e_color_at "$1" "$2")], expected yellow on blue" ;;
  esac
}

e2e_start_at_menu
e2e_keys g  # Caps Lock is on: arrives as G
e2e_wait_for "Anything descriptive of your problem."
e2e_expect_row 2 "$(e2e_row_text "    Problem Identifier" 38 "=>")"
e2e_expect_row 4 "$(e2e_row_text "    Pressure, psia" 40 " 14.696")"
e2e_expect_row 7 "$(e2e_row_text "    Flow units:  SCFM or lb/hr" 40 " 1")"
e2e_expect_row 8 "$(e2e_row_text "    Flow rate" 40 " 0")"
e2e_expect_row 13 "$(e2e_row_text "    Inside roughness, inches" 40 " .0018")"
e2e_expect_row 19 "         ENTER accepts data entry.  ESC accepts screen."
e2e_type_and_wait "air main" "AIR MAIN"
e2e_keys Enter
e2e_wait_gone "Anything descriptive of your problem."
e2e_type_and_wait "60" "$(e2e_row_text "    Temperature, deg F" 40 "60")"
e2e_keys Enter
e2e_wait_for "Pressure units pounds per square inch, absolute"
e2e_keys Enter
e2e_wait_for "Compressibility factor Z is 1.0 for perfect gases."
e2e_keys Enter
e2e_wait_for "Press F1 to input density in lb/ft^3."
e2e_keys Enter
e2e_wait_for "Enter 1 for SCFM, 2 for lbs/hr."
e2e_expect_row 22 "         Standard conditions are 60 deg F, 14.696 psia."
e2e_expect_row 23 "         You can't exit from this position."
e2e_keys Enter
e2e_wait_for "$(e2e_row_text "    Flow rate  SCFM" 38 "=> 0")"
e2e_type_and_wait "1000" "$(e2e_row_text "    Flow rate  SCFM" 40 "1000")"
e2e_keys Enter
e2e_wait_for "$(e2e_row_text "    Viscosity, cp" 38 "=> .02")"
e2e_keys Enter
e2e_wait_for "Print F1 for diameter help screen."
e2e_type_and_wait "3" "$(e2e_row_text "    Line inside diameter, inches" 40 "3_")"
e2e_keys Enter
e2e_wait_for "Length of straight pipe not including valves and fittings"
e2e_type_and_wait "100" "$(e2e_row_text "    Line length, ft" 40 "100")"
e2e_keys Enter
e2e_wait_for "You must press F1 to enter data here."
e2e_expect_row 12 "$(e2e_row_text "    Equivalent diameters of fittings" 38 "=> 0")"
e2e_keys Enter
e2e_wait_for "Commercial steel pipe 0.0018"
[ "$(e2e_flag window_bell_flag)" = 0 ] || e2e_fail "a bell on the form"
e2e_keys Escape
e2e_wait_for "*****CALCULATED RESULTS*****"
e2e_wait_for "be present."

e2e_expect_row 1 "$(with_warning "*****INPUT DATA*****" "**********WARNING**********")"
e2e_expect_row 2 "$(e2e_row_text "Flow rate, SCFM " 35 "  1000.00")"
e2e_expect_row 3 "$(with_warning "$(e2e_row_text "Flow rate, lbs/hr" 34 "   4580.")" \
  "Gas velocity is  30.  percent")"
e2e_expect_row 4 "$(with_warning "$(e2e_row_text "Temperature, deg F  " 37 "  60.00")" \
  "of sonic. significant losses")"
e2e_expect_row 5 "$(with_warning "$(e2e_row_text "Pressure, psia" 36 "   14.70")" \
  "due to velocity head may")"
e2e_expect_row 6 "$(with_warning "$(e2e_row_text "Specific gravity  " 40 "1.000")" "be present.")"
e2e_expect_row 7 "$(e2e_row_text "Compressibility " 40 " 1")"
e2e_expect_row 8 "$(e2e_row_text "Viscosity, centipoise  " 40 "0.02000")"
e2e_expect_row 9 "$(e2e_row_text "Diameter, inches   " 38 "  3.0000")"
e2e_expect_row 10 "$(e2e_row_text "Roughness, inches  " 40 "0.00180")"
e2e_expect_row 11 "$(e2e_row_text "Length of straight pipe, ft " 35 "   100.")"
e2e_expect_row 12 "$(e2e_row_text "Equivalent length of fittings, ft" 36 "    0.")"
e2e_expect_row 13 "$(e2e_row_text "Total length, ft " 35 "   100.")"
e2e_expect_row 14 ""
e2e_expect_row 15 "*****CALCULATED RESULTS*****"
e2e_expect_row 16 "$(e2e_row_text "Pressure gradient, psi/100 feet" 38 "  6.9411")"
e2e_expect_row 17 "$(e2e_row_text "Gradient times total length, psi" 37 "   6.941")"
e2e_expect_row 18 "$(e2e_row_text "Pressure loss, % of inlet" 39 "47.231")"
e2e_expect_row 19 "$(e2e_row_text "Reynolds number                " 33 "  481307")"
e2e_expect_row 20 "$(e2e_row_text "Velocity, ft/sec                   " 37 " 339.53")"
e2e_expect_row 21 "$(e2e_row_text "Friction factor                       " 40 "0.01829")"
e2e_expect_row 22 "Pressure loss exceeds 10% of inlet pressure."
e2e_expect_row 23 "Shorten the pipe run and recalculate."
e2e_expect_row 24 ""  # turbulent: no note
e2e_expect_row 25 ""
expect_yellow_on_blue 2 1
expect_yellow_on_blue 1 50
deadline=$(($(date +%s%N) + E2E_TIMEOUT * 1000000000))
until [ "$(e2e_flag window_bell_flag)" = 1 ]; do
  [ "$(date +%s%N)" -lt "$deadline" ] || e2e_fail "no bell for the near-sonic warning"
  sleep 0.05
done

# Recalculate: the same values on a fresh form, changed into the laminar problem.
e2e_keys x
e2e_wait_for "What next?"
e2e_keys 1
e2e_wait_for "=>AIR MAIN"
e2e_expect_row 8 "$(e2e_row_text "    Flow rate" 40 " 1000")"  # no unit text after a redraw
e2e_keys Enter Enter Enter Enter Enter Enter  # identifier to flow units
e2e_wait_for "$(e2e_row_text "    Flow rate  SCFM" 38 "=> 1000")"
e2e_type_and_wait "1.3" "$(e2e_row_text "    Flow rate  SCFM" 40 "1.3")"
e2e_keys Enter
e2e_type_and_wait ".25" "$(e2e_row_text "    Viscosity, cp" 40 ".25")"
e2e_keys Enter
e2e_type_and_wait ".1" "$(e2e_row_text "    Line inside diameter, inches" 40 ".1")"
e2e_keys Enter
e2e_type_and_wait "1" "$(e2e_row_text "    Line length, ft" 40 "1_")"
e2e_keys Enter Enter  # line length, fittings
e2e_wait_for "Commercial steel pipe 0.0018"
e2e_keys Escape
e2e_wait_for "NOTE:  FLOW IS LAMINAR."
e2e_wait_for "be present."

# The note was written on row 24 and its new line moved rows 1 to 24 up by
# one: the input heading is gone and the sonic texts stand over the moved rows.
e2e_expect_row 1 "$(with_warning "$(e2e_row_text "Flow rate, SCFM " 35 "     1.30")" \
  "**********WARNING**********")"
e2e_expect_row 2 "$(e2e_row_text "Flow rate, lbs/hr" 34 "      6.")"
e2e_expect_row 3 "$(with_warning "$(e2e_row_text "Temperature, deg F  " 37 "  60.00")" \
  "Gas velocity is  36.  percent")"
e2e_expect_row 4 "$(with_warning "$(e2e_row_text "Pressure, psia" 36 "   14.70")" \
  "of sonic. significant losses")"
e2e_expect_row 5 "$(with_warning "$(e2e_row_text "Specific gravity  " 40 "1.000")" \
  "due to velocity head may")"
e2e_expect_row 6 "$(with_warning "$(e2e_row_text "Compressibility " 40 " 1")" "be present.")"
e2e_expect_row 7 "$(e2e_row_text "Viscosity, centipoise  " 40 "0.25000")"
e2e_expect_row 8 "$(e2e_row_text "Diameter, inches   " 38 "  0.1000")"
e2e_expect_row 9 "$(e2e_row_text "Roughness, inches  " 40 "0.00180")"
e2e_expect_row 10 "$(e2e_row_text "Length of straight pipe, ft " 35 "     1.")"
e2e_expect_row 11 "$(e2e_row_text "Equivalent length of fittings, ft" 36 "    0.")"
e2e_expect_row 12 "$(e2e_row_text "Total length, ft " 35 "     1.")"
e2e_expect_row 13 ""
e2e_expect_row 14 "*****CALCULATED RESULTS*****"
e2e_expect_row 15 "$(e2e_row_text "Pressure gradient, psi/100 feet" 38 "664.3171")"
e2e_expect_row 16 "$(e2e_row_text "Gradient times total length, psi" 37 "   6.643")"
e2e_expect_row 17 "$(e2e_row_text "Pressure loss, % of inlet" 39 "45.204")"
e2e_expect_row 18 "$(e2e_row_text "Reynolds number                " 33 "    1502")"
e2e_expect_row 19 "$(e2e_row_text "Velocity, ft/sec                   " 37 " 397.25")"
e2e_expect_row 20 "$(e2e_row_text "Friction factor                       " 40 "0.04262")"
e2e_expect_row 21 "Pressure loss exceeds 10% of inlet pressure."
e2e_expect_row 22 "Shorten the pipe run and recalculate."
e2e_expect_row 23 "NOTE:  FLOW IS LAMINAR."
e2e_expect_row 24 ""
e2e_expect_row 25 ""
expect_yellow_on_blue 23 1

e2e_keys x
e2e_wait_for "What next?"
e2e_expect_row 12 "              1  Recalculate"
e2e_expect_row 16 "              5  Quit"
e2e_keys 5
e2e_expect_exit 0
e2e_wait_for "TIME SPENT IN THIS PROGRAM"
grep -qE $'^"[0-9]{2}-[0-9]{2}-[0-9]{4}","AIR MAIN",[-.0-9E+]+\r$' "$E2E_DIR/torvex.log" ||
  e2e_fail "log line: $(cat -A "$E2E_DIR/torvex.log")"
e2e_pass
