# A gas through a control valve with reducers, typed into the valve form under
# each terminal type: the carbon dioxide of the standard's reference
# calculation with fittings in US units (3800 normal m3/h = 141829 SCFH at
# 60 deg F; 680 and 310 kPa = 98.626 and 44.962 psia; 433 K = 319.73 deg F;
# M 44.01, k 1.30, Z .988; nu 1.743e-5 m2/s at the inlet's 0.52524 lb/ft3 is
# .1466 cp), a 50 mm (1.9685 in) valve between pipes of 80 and 100 mm (3.1496
# and 3.937 in), style 1 with the maker's FL .85, xT .6 and Fd .42 (an
# eccentric plug's) typed on its row. Then F1's table of styles, the results
# screen, the printed report, and the refusals of a maker's FL above 1 and a
# ratio of specific heats of 1, nothing typed lost.
#
# Worked independently (in double, the US constants N2 890, N5 1000, N9
# 7320, N4 17300): x = 53.664 / 98.626 = 0.54412, Fgamma = 1.3 / 1.4 =
# 0.92857; zeta1 = 0.5 (1 - (d/D1)^2)^2 = 0.18567, zetaB1 = 0.84741, zeta2 =
# 0.56251, zetaB2 = 0.93750. C = Qs / (N9 FP p1 Y) sqrt(M T1 Z / x) with
# FP = 1 / sqrt(1 + 0.65809 / N2 (C/d^2)^2), xTP = (xT / FP^2) / (1 + xT
# 1.03308 / N5 (C/d^2)^2) and Y = 1 - x / (3 Fgamma xTP) at that C, by
# substitution from the valve alone (C 72.69): C = 82.349 Cv (71.230 Kv),
# FP 0.8658, xTP 0.6253, Fgamma xTP 0.5806 above x (not choked), Y 0.6876;
# Rev = N4 Fd Q / (nu sqrt(C FL)) (FL^2 C^2 / (N2 D1^4) + 1)^(1/4) with the
# inlet volume Q = 2011.05 gpm and nu 0.017424 cSt: 197281, turbulent.
source "$(dirname "$0")/lib.sh"

printer="$E2E_DIR/report.prn"
E2E_ENV="TORVEX_PRINTER=$printer"

# Types VALUE into the field whose help line HELP shows, then ENTER.
field() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_keys Enter
}

style_row() {
  printf '    %-36s%-9s%-10s%-10s%s' "Valve style; maker's FL, xT, Fd" "$1" "$2" "$3" "$4"
}

valve_gas() {
  rm -f "$printer"
  e2e_run_to_menu
  e2e_keys v
  e2e_wait_for "Anything descriptive of your problem."
  e2e_type_and_wait "co2 with reducers" "CO2 WITH REDUCERS"
  e2e_keys Enter
  field "Enter 1 for a liquid, 2 for a gas or vapour." 2
  field "Enter 2 for lb/hr, 3 for SCFH, 4 for SCFM." 3  # the service's own: SCFH
  e2e_expect_row 5 "$(e2e_row_text "    Flow rate, SCFH" 39 "=> 0")"
  field "A gas volume at 60 deg F, 14.696 psia." 141829
  field "Pressure upstream of the valve and its reducers, absolute." 98.626
  field "Pressure downstream of the valve and its expanders, absolute." 44.962
  e2e_wait_for_re "^    Temperature, deg F +=> 60$"
  e2e_type 319.73
  e2e_keys Enter
  field "For the valve's Reynolds number." .1466
  e2e_wait_for "Relative to air; or give the molecular weight."
  e2e_keys Enter
  field "Zero takes it from the specific gravity" 44.01
  field "cp / cv: air 1.40, steam 1.33." 1.3
  field "Compressibility factor Z is 1.0 for perfect gases." .988
  # F1 on the style: the table, style 1 kept.
  e2e_wait_for "Press F1 for the table of valve styles."
  e2e_keys F1
  e2e_wait_for "VALVE STYLES: TYPICAL FACTORS AT FULL RATED TRAVEL"
  e2e_expect_row 14 "     11  Eccentric spherical plug, flow to open     0.85   0.60   0.42"
  e2e_expect_row 17 "    Use the valve maker's factors where they differ."
  e2e_keys Enter
  e2e_wait_for "Press F1 for the table of valve styles."
  e2e_keys Enter
  field "The valve maker's FL, 0.1 to 1." .85
  field "The valve maker's xT, 0.05 to 1." .6
  field "The valve maker's Fd, 0.01 to 1." .42
  e2e_expect_row 14 "$(style_row " 1" " .85" " .6" " .42")"
  e2e_type_and_wait 1.9685 "$(e2e_row_text "    Valve size, inches" 41 "1.9685")"
  e2e_keys Enter
  field "Zero or the valve's size: no reducer." 3.1496
  field "Zero or the valve's size: no expander." 3.937
  e2e_wait_for "This is optional.  Leave zero if no valve is chosen yet."
  e2e_keys Escape

  e2e_wait_for "*****CALCULATED RESULTS*****"
  e2e_expect_row 3 "$(e2e_row_text "Flow rate, SCFH at 60 deg F, 14.696 psia" 43 "141829")"
  e2e_expect_row 6 "Style 1: Globe, contoured plug, flow to open"
  e2e_expect_row 7 "  FL .85 (maker's)   xT .6 (maker's)   Fd .42 (maker's)"
  e2e_expect_row_re 9 "^Required Cv {25}82\.34[89][0-9]*$"
  e2e_expect_row_re 10 "^Required Kv, m3/h at 1 bar {10}71\.23[0-9]*$"
  e2e_expect_row 11 "Flow turbulent (FR = 1)"
  e2e_expect_row 12 "Not choked; the flow chokes at x = 0.5806"
  e2e_expect_row 13 "$(e2e_row_text "x, pressure differential ratio" 37 "0.5441")"
  e2e_expect_row 14 "$(e2e_row_text "Y, expansion factor" 37 "0.6876")"
  e2e_expect_row 15 "$(e2e_row_text "FP, piping geometry factor" 37 "0.8658")"
  e2e_expect_row 16 "$(e2e_row_text "xTP, xT with reducers" 37 "0.6253")"
  e2e_expect_row_re 17 "^Valve Reynolds number {15}19728[01]\.?[0-9]*$"
  e2e_expect_row 18 ""  # no warning
  e2e_keys x
  e2e_wait_for "What next?"
  e2e_keys 2
  e2e_wait_for "What next?"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -q $'\f' "$printer" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the report did not reach the printer"
    sleep 0.1
  done
  local expected line
  for expected in \
    "CONTROL VALVE SIZING BY MARNOLEX PROGRAM TORVEX (IEC 60534-2-1)" \
    "Flow rate, SCFH at 60 deg F, 14.696 psia  141829 " \
    "Molecular weight                    44.01 " \
    "Ratio of specific heats             1.3 " \
    "  FL .85 (maker's)   xT .6 (maker's)   Fd .42 (maker's)" \
    "Pipe upstream, inches               3.1496 " \
    "Pipe downstream, inches             3.937 " \
    "xTP, xT with reducers               0.6253"; do
    grep -qxF -- "$expected"$'\r' "$printer" || e2e_fail "the report has no line: $expected"
  done
  line=$(grep -a "^Required Cv" "$printer")
  [[ "$line" =~ ^Required\ Cv\ +82\.34[89] ]] || e2e_fail "the report's Cv: $line"
  # Every line ends CR LF; the report ends with a form feed.
  [ "$(grep -c $'\r$' "$printer")" = "$(wc -l <"$printer")" ] || e2e_fail "a line without CR"
  [ "$(tail -c 3 "$printer" | od -An -tx1 | tr -d ' ')" = "0c0d0a" ] || e2e_fail "no form feed"

  # Recalculate with the maker's FL above 1: refused by name, nothing lost.
  e2e_keys 1
  e2e_wait_for "=>CO2 WITH REDUCERS"
  e2e_keys Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter
  field "The valve maker's FL, 0.1 to 1." 1.5
  e2e_keys Escape
  e2e_wait_for "The valve's FL must be 0.1 to 1 (0: the style's).  Press any key."
  e2e_keys x
  e2e_wait_for "=>CO2 WITH REDUCERS"
  e2e_expect_row 14 "$(style_row " 1" " 1.5" " .6" " .42")"
  e2e_expect_row 5 "$(e2e_row_text "    Flow rate, SCFH" 41 " 141829")"
  e2e_expect_row 17 "$(e2e_row_text "    Pipe downstream, inches" 41 " 3.937")"
  # FL back to .85, the ratio of specific heats to 1: refused in its turn.
  e2e_keys Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter
  field "cp / cv: air 1.40, steam 1.33." 1
  e2e_keys Enter Enter
  field "The valve maker's FL, 0.1 to 1." .85
  e2e_keys Escape
  e2e_wait_for "The ratio of specific heats must be above 1.  Press any key."
  e2e_keys x
  e2e_wait_for "=>CO2 WITH REDUCERS"
  e2e_expect_row 12 "$(e2e_row_text "    Gas: ratio of specific heats" 41 " 1")"
  e2e_expect_row 14 "$(style_row " 1" " .85" " .6" " .42")"
  e2e_keys F10
  e2e_wait_for "TIME SPENT IN THIS PROGRAM"
  e2e_expect_exit 0
}

e2e_start
e2e_each_term valve_gas
e2e_pass
