# The line sizing and answers screen, item 6 of both What-next menus, as a
# user reaches it: the README's water and gas problems typed, the table of
# their sizes against the batch mode's figures for the same sizes, a limit, a
# climb, SI, the gas methods, ENTER on a size, the printer (there and not
# there); and the liquid form's diameter after the size selector.
#
# The water line (100 gpm, SG 1, 1 cp, 300 ft of 2.067 in, pump 70 % at
# $.08/kWh) worked out by hand in readme_water_example_test.sh: 9.549 ft/s,
# 7.4838 psi/100 ft, 22.451 psi, 1.87 hp, $978 a year. 2 1/2 in schedule 40 is
# 2.875 - 2 x .203 = 2.469 in: .408 x 100 / 2.469^2 = 6.69 ft/s, under a limit
# of 8 ft/s that 2 in breaks.
source "$(dirname "$0")/lib.sh"

# The What-next menu with its six items.
expect_what_next() {
  e2e_wait_for "What next?"
  e2e_expect_row 12 "              1  Recalculate"
  e2e_expect_row 13 "              2  Print report"
  e2e_expect_row 14 "              3  New problem"
  e2e_expect_row 15 "              4  Return to starting menu"
  e2e_expect_row 16 "              5  Quit"
  e2e_expect_row 17 "              6  Line sizing and answers"
}

# The README's picture of the screen (the fenced text block after its
# heading "#### Line sizing and answers") is what the window shows, rows 1 to
# 22.
expect_readme_screen() {
  local window readme
  window=$(e2e_screen | sed -n 1,22p)
  readme=$(awk '/^#### Line sizing and answers$/ { found = 1 } found && /^```text$/ { inside = 1; next }
    inside && /^```$/ { exit } inside' "$E2E_README")
  [ "$window" = "$readme" ] || e2e_fail "the README's picture differs from the window:
$(diff <(echo "$readme") <(echo "$window"))"
}

# The window row whose size column (columns 4 to 9) reads SIZE.
size_row() {
  e2e_screen | awk -v s="$1" 'NR >= 5 && NR <= 15 { t = substr($0, 4, 6); sub(/ +$/, "", t);
    if (t == s) { print NR; exit } }'
}

# The figures of a table row (past its marks and size), blank-separated.
row_figures() { e2e_row "$1" | cut -c10- | tr -s ' ' | sed 's/^ //'; }

# The batch mode's cells NAMES (comma-separated) of a one-row csv problem,
# each rounded to the decimals DECIMALS gives (blank-separated).
batch_figures() {
  local input=$1 names=$2 decimals=$3
  printf '%s' "$input" >"$E2E_DIR/row.csv"
  "$E2E_BIN" --batch "$E2E_DIR/row.csv" --format csv | tr -d '\r' |
    awk -F, -v names="$names" -v decimals="$decimals" '
      NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
      { n = split(names, want, ","); split(decimals, d, " "); out = "";
        for (k = 1; k <= n; k++) {
          v = $(col[want[k]]);
          if (d[k] != "t") v = sprintf("%." d[k] "f", v);
          out = out (k > 1 ? " " : "") v }
        print out }'
}

type_water() {
  e2e_type_water_example
  e2e_keys Escape
  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_keys x
}

water_line() {
  e2e_run_to_menu
  type_water
  expect_what_next
  e2e_keys 6
  e2e_wait_for "PUMP LINE 3:  100 gpm  SG 1  1 cP  60 deg F  300 ft  schedule 40"
  e2e_expect_row 21 " S schedule  L limits  E elevation  M gas methods  U US/SI  P print"
  local two half
  two=$(size_row 2)
  half=$(size_row "2 1/2")
  [ "$two" = 10 ] && [ "$half" = 11 ] || e2e_fail "2 in on row $two, 2 1/2 in on row $half"
  e2e_expect_row_re 10 '^>\* 2 '
  [ "$(row_figures 10)" = "2.067 9.55 7.484 22.45 1.87 978" ] ||
    e2e_fail "2 in reads [$(row_figures 10)]"
  local header="road,identifier,flow_rate,temperature,line_length,pump_efficiency,power_cost"
  local want
  want=$(batch_figures "$header,nominal_size
liquid,x,100,60,300,70,.08,2 1/2
" inside_diameter,velocity,pressure_gradient,total_pressure_drop,pump_horsepower,yearly_cost \
    "3 2 3 2 2 0")
  [ "$(row_figures 11)" = "$want" ] || e2e_fail "2 1/2 in reads [$(row_figures 11)], batch [$want]"

  # A limit of 8 ft/s: 2 1/2 in is the smallest meeting it, as the batch
  # mode's sizing finds.
  e2e_keys L
  e2e_wait_for "Largest gradient, psi/100 ft"
  e2e_keys Enter
  e2e_wait_for "Largest velocity, ft/s"
  e2e_type 8
  e2e_keys Escape
  e2e_wait_for "Limits: velocity 8 ft/s"
  expect_readme_screen
  local sizing="$header,solve,max_velocity
liquid,x,100,60,300,70,.08,diameter,8
"
  e2e_expect_row 17 "Smallest meeting the limits: $(batch_figures "$sizing" nominal_size t) in\
 schedule 40 ($(batch_figures "$sizing" pressure_gradient 2) psi/100 ft)"
  e2e_expect_row_re 11 '^  \+2 1/2 '
  e2e_expect_row_re 10 '^>\* 2 '

  # A climb of 50 ft: the friction plus static drop and the head.
  e2e_keys E
  e2e_wait_for "Elevation change, ft (outlet above inlet)"
  e2e_type 50
  e2e_keys Enter
  e2e_wait_for "+Climb"
  want=$(batch_figures "$header,nominal_size,elevation_change
liquid,x,100,60,300,70,.08,2,50
" static_pressure,total_pressure_difference,total_head "2 2 1")
  set -- $want
  e2e_expect_row 19 "Elevation change 50 ft (outlet above inlet): static $1 psi"
  [[ " $(row_figures 10) " == *" $2 $3 "* ]] || e2e_fail "2 in with the climb reads [$(row_figures 10)]"
  e2e_keys E
  e2e_wait_for "Elevation change, ft (outlet above inlet)"
  e2e_type 0
  e2e_keys Enter
  e2e_wait_gone "+Climb"

  # SI: the whole screen, the sizes by their DN (2 in is DN50, 2 1/2 in DN65).
  e2e_keys U
  e2e_wait_for "PUMP LINE 3:  22.71247 m3/h  SG 1  1 mPa s  15.55556 deg C  91.44 m  schedule 40"
  e2e_wait_for "kPa/100 m"
  e2e_wait_for "Limits: velocity 2.4384 m/s"
  e2e_expect_row_re 4 '^   DN '
  e2e_expect_row_re 10 '^>\* 50 '
  e2e_expect_row_re 11 '^  \+65 '
  e2e_expect_row_re 17 '^Smallest meeting the limits: DN65 schedule 40 \([0-9.]+ kPa/100 m\)'
  e2e_keys U
  e2e_wait_for "Limits: velocity 8 ft/s"

  # P: the table on the printer, the screen back.
  e2e_keys P
  e2e_wait_for "PUMP LINE 3:  100 gpm"
  local printed=$E2E_DIR/torvex.prn
  local tries=0
  until grep -q $'\f' "$printed" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || e2e_fail "no page in $printed"
    sleep 0.05
  done
  grep -q "^LINE SIZING AND ANSWERS" "$printed" || e2e_fail "no heading in the printer file"
  grep -qF "Smallest meeting the limits: 2 1/2 in schedule 40" "$printed" ||
    e2e_fail "no sentence in the printer file"
  rm -f "$printed"

  # Down to 2 1/2 in, ENTER: its results.
  e2e_keys Down Enter
  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_expect_row 7 "$(e2e_row_text "Inside diameter, inches " 43 "  2.4690")"
  e2e_keys x
  expect_what_next
  e2e_keys 6
  e2e_wait_for "Limits: velocity 8 ft/s"
  # The problem's pipe is now 2 1/2 in: the table stands around it.
  e2e_expect_row_re "$(size_row "2 1/2")" '^>\*\+2 1/2 '
  e2e_keys Escape
  expect_what_next
  e2e_keys 5
  e2e_expect_exit 0
}

gas_line() {
  e2e_run_to_menu
  e2e_keys g
  e2e_wait_for "Anything descriptive of your problem."
  e2e_type_and_wait "fuel gas header" "FUEL GAS HEADER_"
  e2e_keys Enter
  e2e_wait_gone "Anything descriptive of your problem."
  for value in 60 100 "" .65 "" 600 .011 2.067 500 "" ""; do
    [ -n "$value" ] && e2e_type "$value"
    e2e_keys Enter
    sleep 0.05
  done
  e2e_wait_for "=>FUEL GAS HEADER"
  e2e_keys Escape
  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_keys x
  expect_what_next
  e2e_keys 6
  e2e_wait_for "FUEL GAS HEADER: 600 SCFM SG .65 .011 cP 100 psia  60 deg F  500 ft  schedule 40"
  e2e_expect_row_re 10 '^>\* 2 '
  local header="road,identifier,flow_rate,specific_gravity,temperature,pressure,viscosity,line_length,gas_method"
  local figures=inside_diameter,velocity,pressure_gradient,total_pressure_drop,loss_percent,outlet_sonic_percent,outlet_pressure,choked
  local want
  for size in 2 "2 1/2"; do
    want=$(batch_figures "$header,nominal_size
gas,x,600,.65,60,100,.011,500,auto,$size
" "$figures" "3 2 3 2 1 1 2 t")
    [ "$(row_figures "$(size_row "$size")")" = "$want" ] ||
      e2e_fail "$size in reads [$(row_figures "$(size_row "$size")")], batch [$want]"
  done
  # The README's 2 in: 63.07 ft/s, 1.652 psi/100 ft, 8.26 psi, 8.3 %.
  [[ "$(row_figures 10)" == "2.067 63.07 1.652 8.26 8.3 "* ]] || e2e_fail "2 in reads [$(row_figures 10)]"

  # M: the gas methods at the cursor's size, then the sizes again.
  e2e_keys M
  e2e_wait_for "Gas method at 2 in"
  e2e_expect_row_re 5 '^Inlet density +[0-9]'
  e2e_expect_row_re 6 '^Average density +[0-9]'
  e2e_expect_row_re 7 '^Isothermal +[0-9]'
  e2e_expect_row_re 10 '^Panhandle B +[0-9]'
  e2e_wait_for "Crane's rule, the table's outlet, takes inlet density at this size."
  want=$(batch_figures "$header,nominal_size
gas,x,600,.65,60,100,.011,500,weymouth,2
" outlet_pressure,method_pressure_drop,choked "2 2 t")
  [ "$(e2e_row 8 | cut -c19- | tr -s ' ' | sed 's/^ //' | cut -d' ' -f1-3)" = "$want" ] ||
    e2e_fail "Weymouth reads [$(e2e_row 8)], batch [$want]"
  e2e_keys Escape
  e2e_wait_for "No limits set: L sets them."
  e2e_keys Escape
  expect_what_next
  e2e_keys F10
  e2e_wait_for "TIME SPENT IN THIS PROGRAM"
  e2e_expect_exit 0
}

# A printer that is not there: P asks for it, ESC gives the printing up and
# the screen comes back.
printer_missing() {
  E2E_ENV="TORVEX_PRINTER=$E2E_DIR/none/lp" e2e_run_to_menu
  type_water
  expect_what_next
  e2e_keys 6
  e2e_wait_for "No limits set: L sets them."
  e2e_keys P
  e2e_wait_for "Turn printer on"
  e2e_wait_for "ESC abandons the report."
  e2e_keys Escape
  e2e_wait_for "PUMP LINE 3:  100 gpm"
  e2e_wait_for "S schedule  L limits"
  [ ! -e "$E2E_DIR/none/lp" ] || e2e_fail "the printer file exists"
  e2e_keys F10
  e2e_expect_exit 0
}

# The size selector's 29 in (schedule 20, 30 inch) over a typed 19.624: the
# field shows 29 alone, while edited and after ENTER.
aid_field() {
  e2e_run_to_menu
  e2e_keys l
  e2e_wait_for "Anything descriptive of your problem."
  e2e_keys Enter Enter Enter Enter Enter
  e2e_wait_for "Press F1 for diameter help screen."
  e2e_type_and_wait 19.624 "19.624"
  e2e_keys Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter
  e2e_wait_for "Press F1 for diameter help screen."
  e2e_keys F1
  e2e_wait_for "SELECT PIPE SCHEDULE"
  e2e_keys 2 I
  e2e_wait_for "Press F1 for diameter help screen."
  e2e_expect_row 7 "$(e2e_row_text "    Inside diameter, inches" 39 "=> 29")"
  e2e_keys Enter
  e2e_wait_for "Sample data:"
  e2e_expect_row 7 "$(e2e_row_text "    Inside diameter, inches" 41 " 29")"
  e2e_keys F10
  e2e_expect_exit 0
}

e2e_start
e2e_each_term water_line
e2e_clear
e2e_each_term gas_line
e2e_clear
printer_missing
e2e_clear
e2e_each_term aid_field
e2e_pass
