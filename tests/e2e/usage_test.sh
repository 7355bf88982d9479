# Without a terminal the program says so in one line on standard error; a refused
# argument is named, with the usage after it; either ends with status 2, leaving the terminal alone. --help and
# --version answer on standard output with status 0, terminal or not.
source "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project(torvex VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || e2e_fail "no project version in CMakeLists.txt"
manual=$(realpath "$(dirname "$0")/../../man/torvex.1")

usage='usage: torvex [-h | -V | --list-fittings | --batch FILE [OPTION...]]'
cd "$E2E_DIR" || exit 1
out=$("$E2E_BIN" --version </dev/null 2>err.txt)
status=$?
[ "$status" = 0 ] || e2e_fail "--version: status $status"
[ "$out" = "torvex $version" ] || e2e_fail "--version wrote [$out]"
[ ! -s err.txt ] || e2e_fail "--version wrote to standard error: $(cat err.txt)"

out=$("$E2E_BIN" --help </dev/null 2>err.txt)
status=$?
[ "$status" = 0 ] || e2e_fail "--help: status $status"
[ "$(printf '%s\n' "$out" | head -n 1)" = "$usage" ] ||
  e2e_fail "--help does not start with the usage: [$out]"
for word in F1 F10 ESC TORVEX_PRINTER torvex.log torvex.prn "torvex(1)" --batch --format --units --output \
  --delimiter --output-delimiter --strict --jobs solve=diameter solve=flow solve=length \
  elevation_change gas_method fluid=water fittings_method "--units si" "Worked examples"; do
  grep -qF -- "$word" <<<"$out" || e2e_fail "--help does not mention $word"
done
[ ! -s err.txt ] || e2e_fail "--help wrote to standard error: $(cat err.txt)"
[ ! -e torvex.log ] || e2e_fail "--help wrote a time log"
# Every option of the manual's OPTIONS has a line of its own in --help, as the
# others: "  --name" at the start of the line ("  -h, --help" for one with a
# letter too).
man_options=$(awk '/^\.SH OPTIONS/ { on = 1; next } /^\.SH/ { on = 0 } on && last == ".TP" { print }
  { last = $0 }' "$manual" | sed 's/\\-/-/g' | grep -o -- '--[a-z-]*' | sort -u)
[ "$(wc -l <<<"$man_options")" -ge 10 ] || e2e_fail "no options read from the manual: [$man_options]"
for option in $man_options; do
  grep -qE -- "^  (-[a-zA-Z], )?$option( |$)" <<<"$out" || e2e_fail "--help has no line for $option"
done

# -h and -V are --help and --version.
[ "$("$E2E_BIN" -h </dev/null 2>&1)" = "$("$E2E_BIN" --help </dev/null 2>&1)" ] ||
  e2e_fail "-h is not --help"
[ "$("$E2E_BIN" -V </dev/null 2>&1)" = "torvex $version" ] || e2e_fail "-V is not --version"

# A refused argument is named on the first line, the usage follows.
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  out=$("$E2E_BIN" $args </dev/null 2>err.txt)
  status=$?
  [ "$status" = 2 ] || e2e_fail "arguments [$args]: status $status"
  [ -z "$out" ] || e2e_fail "arguments [$args]: wrote [$out] to standard output"
  [ "$(sed -n 1p err.txt)" = "torvex: $message" ] ||
    e2e_fail "arguments [$args]: first line [$(sed -n 1p err.txt)], not [torvex: $message]"
  [ "$(sed -n 2p err.txt)" = "$usage" ] || e2e_fail "arguments [$args]: no usage line: $(cat err.txt)"
  [ "$(wc -l <err.txt)" = 2 ] || e2e_fail "arguments [$args]: more than two lines: $(cat err.txt)"
done <<'EOF'
extra|unknown argument 'extra'
-- extra|unknown argument 'extra'
--batch --|'--batch' needs a value
--help=x|unknown argument '--help=x'
--batch=a.csv --output|'--output' needs a value
-x|unknown argument '-x'
--help extra|'--help' stands alone
--version --help|'--version' stands alone
--batch|'--batch' needs a value
--batch in.csv --format xml|'--format xml': report, csv, jsonl or text
--batch in.csv --units metric|'--units metric': us or si
--units=si|'--units' goes with --batch
--format=csv|'--format' goes with --batch
--output out.txt|'--output' goes with --batch
--batch a.csv --batch b.csv|'--batch' given twice
--batch a.csv --delimiter pipe|'--delimiter pipe': comma, semicolon or tab
--strict|'--strict' goes with --batch
--batch a.csv --strict=yes|unknown argument '--strict=yes'
--batch a.csv --jobs 0|'--jobs 0': a whole number of threads, 1 to 1024
--batch a.csv --jobs=2.5|'--jobs 2.5': a whole number of threads, 1 to 1024
--jobs 4|'--jobs' goes with --batch
EOF

# "--" ends the options: the name after it is the input, even one that starts
# with a minus or is "--" itself.
printf 'road,flow_rate,inside_diameter\nliquid,100,3\n' >-odd.csv
cp -- -odd.csv ./--
for args in "--format csv --batch -- -odd.csv" "--format=csv --batch -- --" "--format csv --batch=-odd.csv --"; do
  # shellcheck disable=SC2086
  out=$("$E2E_BIN" $args </dev/null 2>err.txt)
  status=$?
  [ "$status" = 0 ] || e2e_fail "arguments [$args]: status $status: $(cat err.txt)"
  [ "$(printf '%s\n' "$out" | sed -n 2p | cut -d, -f1-3)" = "2,liquid," ] ||
    e2e_fail "arguments [$args]: not the table of the file: [$out]"
done

out=$("$E2E_BIN" </dev/null 2>err.txt)
status=$?
[ "$status" = 2 ] || e2e_fail "standard input not a terminal: status $status"
[ -z "$out" ] || e2e_fail "standard input not a terminal: wrote [$out]"
[ "$(wc -l <err.txt)" = 1 ] && [ -s err.txt ] || e2e_fail "not one line on standard error: $(cat err.txt)"

e2e_start
# Standard output not a terminal.
e2e_command "\"$E2E_BIN\" >out.txt 2>err2.txt; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=2' || e2e_fail "standard output not a terminal: not status 2"
[ ! -s out.txt ] || e2e_fail "standard output not a terminal: wrote to it"
[ "$(wc -l <err2.txt)" = 1 ] || e2e_fail "standard output not a terminal: $(cat err2.txt)"

# An argument, on a terminal.
e2e_clear
e2e_run extra
e2e_expect_exit 2
e2e_expect_row 2 "torvex: unknown argument 'extra'"
e2e_expect_row_re 3 '^usage: torvex'
e2e_expect_row 4 "STTY=same"
[ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "the alternate screen is on"
[ ! -e torvex.log ] || e2e_fail "a time log was written"
e2e_pass
