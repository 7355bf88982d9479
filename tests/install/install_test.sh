# cmake --install puts the program in bin and its manual page in
# share/man/man1, and the installed program answers --version and --help.
#   bash install_test.sh /path/to/build VERSION
set -u
build=$1 version=$2
fail() { echo "FAIL [install_test]: $*" >&2; exit 1; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/torvex_install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

[ -x "$prefix/bin/torvex" ] || fail "no bin/torvex"
[ -f "$prefix/share/man/man1/torvex.1" ] || fail "no share/man/man1/torvex.1"
[ "$("$prefix/bin/torvex" --version)" = "torvex $version" ] || fail "--version of the installed program"
"$prefix/bin/torvex" --help | grep -q '^usage: torvex' || fail "--help of the installed program"
if command -v man >/dev/null; then
  MANPATH="$prefix/share/man" MANWIDTH=80 man torvex 2>/dev/null | grep -q "torvex - pressure drop" ||
    fail "man torvex does not find the installed page"
fi
echo "PASS [install_test]"
