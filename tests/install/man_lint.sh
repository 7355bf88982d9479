# The manual page: groff formats it without a single warning, its header
# carries the project's version and that version's release date, and it covers
# what a user looks for.
#   bash man_lint.sh /path/to/torvex.1 VERSION RELEASE_DATE
set -u
page=$1 version=$2 date=$3
fail() { echo "FAIL [man_lint]: $*" >&2; exit 1; }

command -v groff >/dev/null || fail "groff is not installed (Debian: groff-base)"
warnings=$(groff -ww -man -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"

grep -q "^\.TH TORVEX 1 $date \"torvex $version\"" "$page" ||
  fail "the header does not carry $date and torvex $version: $(grep '^\.TH' "$page")"

text=$(groff -man -Tutf8 -P -cbou "$page" 2>/dev/null) || fail "groff cannot format it"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS UNITS FILES ENVIRONMENT PRINTING "BATCH MODE" \
  "EXIT STATUS"; do
  grep -q "^$section\$" <<<"$text" || fail "no section $section"
done
for word in --help --version --batch --format --output jsonl Reynolds Colebrook F1 F10 ESC ENTER torvex.log torvex.prn \
  TORVEX_PRINTER "lp torvex.prn" gpm SCFM psia centipoise "Turn printer on"; do
  grep -qF -- "$word" <<<"$text" || fail "does not mention $word"
done
for status in 0 1 2 129 130 143; do
  grep -qE "^ +$status( |\$)" <<<"$text" || fail "exit status $status is not listed"
done
echo "PASS [man_lint]"
