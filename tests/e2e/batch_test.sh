# The batch mode of the real binary, run from a shell in an 80 x 25 window: a
# few hundred generated problems of both roads in each format, from a file and
# from standard input. The terminal is left as it was (no full screen, the
# modes unchanged) under each terminal type; a failing row is named on
# standard error and the rest still written; a run that stops leaves no output.
source "$(dirname "$0")/lib.sh"

cd "$E2E_DIR" || exit 1
rows=300
# Odd rows liquid (every third with fittings), even rows gas (every fourth in
# lb/hr).
awk -v rows=$rows 'BEGIN {
  print "road,identifier,flow_rate,inside_diameter,line_length,flow_units,temperature,fittings"
  for (i = 1; i <= rows; i++) {
    if (i % 2) printf "liquid,L%d,%d,%.1f,%d,,,%s\n", i, 50 + i, 1 + (i % 7) * 0.5, 100 + i, (i % 3 == 0 ? "7:2 23:1" : "")
    else printf "gas,G%d,%d,%d,200,%d,60,\n", i, 100 + i, 2 + i % 5, (i % 4 == 0 ? 2 : 1)
  }
}' >p.csv

# Each line of a csv output: its line number, 36 fields, no error.
check_table() {
  [ "$(wc -l <"$1")" = $((rows + 1)) ] || e2e_fail "$1: $(wc -l <"$1") lines"
  tr -d '\r' <"$1" | awk -F, -v file="$1" '
    NR == 1 && ($1 != "line" || $36 != "error") { print file ": header " $0; exit 1 }
    NR > 1 && (NF != 36 || $1 != NR || $36 != "") { print file ": line " NR ": " $0; exit 1 }
  ' || e2e_fail "$1 is not the table"
  # Row 1: 51 gpm through 1.5 in, water: Reynolds 3157.44 / 1.5 x 51 = 107352.96.
  tr -d '\r' <"$1" | awk -F, 'NR == 2 { r = $18 - 107352.96; exit !(r < 0.02 && r > -0.02) }' ||
    e2e_fail "$1: Reynolds number of the first row: $(sed -n 2p "$1")"
}

run_table_under_term() {
  rm -f o.csv
  e2e_run --batch p.csv --format csv --output o.csv
  e2e_expect_exit 0
  e2e_expect_terminal_given_back
  [ "$(e2e_row 1)" = "$ TERM=$E2E_TERM bash run.sh --batch p.csv --format csv --output o.csv" ] ||
    e2e_fail "the screen was drawn on: $(e2e_screen)"
  e2e_expect_row 2 "STTY=same"
  check_table o.csv
}

e2e_start
e2e_each_term run_table_under_term

# Standard input and standard output give the same table; the other formats.
e2e_clear
e2e_command "\"$E2E_BIN\" --batch - --format csv <p.csv >stdin.csv 2>err.txt; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=0' || e2e_fail "standard input: $(cat err.txt)"
cmp -s stdin.csv o.csv || e2e_fail "standard input gives another table"
[ ! -s err.txt ] || e2e_fail "messages: $(cat err.txt)"

e2e_clear
e2e_command "\"$E2E_BIN\" --batch p.csv --format=jsonl >out.jsonl; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=0' || e2e_fail "jsonl: not status 0"
[ "$(wc -l <out.jsonl)" = $rows ] || e2e_fail "jsonl: $(wc -l <out.jsonl) lines"
[ "$(grep -c '^{"line":[0-9]*,"road":"\(liquid\|gas\)",.*,"error":null}$' out.jsonl)" = $rows ] ||
  e2e_fail "jsonl: not one object per problem: $(head -n 2 out.jsonl)"

e2e_clear
e2e_command "\"$E2E_BIN\" --batch p.csv >out.prn; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=0' || e2e_fail "report: not status 0"
[ "$(tr -cd '\f' <out.prn | wc -c)" = $rows ] || e2e_fail "report: not one form feed per problem"
[ "$(grep -c '^PRESSURE DROP CALCULATION BY MARNOLEX PROGRAM TORVEX'$'\r''$' out.prn)" = $((rows / 2)) ] ||
  e2e_fail "report: not a liquid report for each liquid row"
[ "$(grep -c '^GAS PRESSURE DROP CALCULATED BY MARNOLEX PROGRAM TORVEX'$'\r''$' out.prn)" = $((rows / 2)) ] ||
  e2e_fail "report: not a gas report for each gas row"
grep -q '^90 degree standard elbow  *1 '$'\r''$' out.prn || e2e_fail "report: the fittings are not listed"

# UTF-8 with a byte order mark and CR LF: the identifier comes back in UTF-8,
# on the report too; a character the printer's set lacks is refused, named
# by its code point.
printf '\xef\xbb\xbfroad,identifier,flow_rate,inside_diameter\r\nliquid,Caf\xc3\xa9 line,100,3\r\nliquid,\xe2\x82\xac line,100,3\r\n' >utf8.csv
e2e_clear
e2e_command "\"$E2E_BIN\" --batch utf8.csv --format csv --output utf8.out 2>err.txt; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=1' || e2e_fail "utf-8: not status 1"
grep -q $'^2,liquid,Caf\xc3\xa9 line,' utf8.out || e2e_fail "utf-8: the identifier: $(sed -n 2p utf8.out)"
grep -q '^3,liquid,? line,' utf8.out || e2e_fail "utf-8: the identifier refused: $(sed -n 3p utf8.out)"
[ "$(cat err.txt)" = "torvex: line 3: column identifier: a character the printer's character set lacks (\\u20ac)" ] ||
  e2e_fail "utf-8: [$(cat err.txt)]"
"$E2E_BIN" --batch utf8.csv 2>/dev/null | grep -q $'^Problem identifier  *Caf\xc3\xa9 line\r$' ||
  e2e_fail "utf-8: the identifier on the report"

# A failing row is named; the others are still written, the status is 1.
{ cat p.csv; echo "liquid,NO PIPE,100,,100,,,"; } >bad.csv
e2e_clear
e2e_command "\"$E2E_BIN\" --batch bad.csv --format csv --output bad.out 2>err.txt; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=1' || e2e_fail "a failing row: not status 1"
[ "$(cat err.txt)" = "torvex: line $((rows + 2)): column inside_diameter: an essential entry is zero or missing" ] ||
  e2e_fail "a failing row: [$(cat err.txt)]"
[ "$(wc -l <bad.out)" = $((rows + 2)) ] || e2e_fail "a failing row: the table has $(wc -l <bad.out) lines"

# A run that stops leaves the old output as it was and makes no new one.
echo "old" >kept.csv
sed '1s/$/,Road/' p.csv >stop.csv
for target in kept.csv new.csv; do
  e2e_clear
  e2e_command "\"$E2E_BIN\" --batch stop.csv --format csv --output $target 2>err.txt; echo STATUS=\$?"
  e2e_wait_for_re '^STATUS=[0-9]+$'
  e2e_screen | grep -qx 'STATUS=2' || e2e_fail "a bad header: not status 2"
  [ "$(cat err.txt)" = 'torvex: line 1: column "Road": named twice' ] ||
    e2e_fail "a bad header: [$(cat err.txt)]"
done
[ "$(cat kept.csv)" = old ] || e2e_fail "a stopped run changed the old output"
[ ! -e new.csv ] || e2e_fail "a stopped run left an output"
[ -z "$(ls | grep -v '\.\(csv\|txt\|sh\|out\|jsonl\|prn\|pid\)$')" ] || e2e_fail "files left behind: $(ls)"

# Streaming: 200,000 problems from a pipe, some 60 MB of table, within 40 MB
# of address space (the program alone takes a few).
e2e_clear
e2e_command "(ulimit -v 40000; awk 'BEGIN { print \"road,flow_rate,inside_diameter\"; for (i = 0; i < 200000; i++) print \"liquid,\" 50 + i % 100 \",3\" }' | \"$E2E_BIN\" --batch - --format csv | wc -l >count.txt); echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$' 60
[ "$(cat count.txt)" = 200001 ] || e2e_fail "streaming: $(cat count.txt) lines"

# One record of 50 million separators, within the same 40 MB: one error, and
# the row after it computed.
{ echo road,flow_rate,inside_diameter; head -c 50000000 /dev/zero | tr '\0' ,; printf '\nliquid,100,3\n'; } >commas.csv
e2e_clear
e2e_command "(ulimit -v 40000; \"$E2E_BIN\" --batch commas.csv --format csv >commas.out 2>err.txt; echo STATUS=\$? >status.txt); cat status.txt"
e2e_wait_for_re '^STATUS=[0-9]+$' 60
[ "$(cat status.txt)" = STATUS=1 ] || e2e_fail "separators: $(cat status.txt): $(cat err.txt)"
[ "$(cat err.txt)" = "torvex: line 2: a record longer than 65536 bytes" ] || e2e_fail "separators: [$(cat err.txt)]"
grep -q '^3,liquid,' commas.out || e2e_fail "separators: the row after is not computed"
rm -f commas.csv

# A spreadsheet's export: semicolons, a decimal comma, a column of its own
# carried through with a warning, or refused with --strict; --delimiter
# overrules the header; the output in the input's convention.
printf 'Road;Flow rate;Inside diameter;Notes\r\nliquid;100;3,0;north\r\n' >sheet.csv
for args in "" "--strict" "--delimiter comma"; do
  e2e_clear
  e2e_command "\"$E2E_BIN\" --batch sheet.csv --format csv $args >sheet.out 2>err.txt; echo STATUS=\$?"
  e2e_wait_for_re '^STATUS=[0-9]+$'
  case "$args" in
    "") e2e_screen | grep -qx 'STATUS=0' || e2e_fail "sheet: not status 0"
        [ "$(cat err.txt)" = 'torvex: line 1: not a column of a problem, carried through to the output: "Notes"' ] ||
          e2e_fail "sheet: [$(cat err.txt)]"
        grep -q '^2;liquid;;north;;100;.*;105248;' sheet.out || e2e_fail "sheet: $(cat sheet.out)" ;;
    --strict) e2e_screen | grep -qx 'STATUS=2' || e2e_fail "sheet, strict: not status 2" ;;
    *) e2e_screen | grep -qx 'STATUS=2' || e2e_fail "sheet, commas: not status 2"
       grep -q 'no road column' err.txt || e2e_fail "sheet, commas: [$(cat err.txt)]" ;;
  esac
done

# An input that cannot be read stops the run.
e2e_clear
e2e_command "\"$E2E_BIN\" --batch missing.csv 2>err.txt; echo STATUS=\$?"
e2e_wait_for_re '^STATUS=[0-9]+$'
e2e_screen | grep -qx 'STATUS=2' || e2e_fail "a missing input: not status 2"
[ "$(cat err.txt)" = "torvex: Cannot open the input missing.csv: No such file or directory" ] ||
  e2e_fail "a missing input: [$(cat err.txt)]"
e2e_pass
