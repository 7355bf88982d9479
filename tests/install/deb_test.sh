# cpack builds torvex_VERSION_ARCH.deb from a build tree: the program and its
# compressed manual page under /usr, owned by root, the package's fields set
# and its library dependencies found; the unpacked program runs and the
# unpacked page is the manual of torvex.
#   bash deb_test.sh /path/to/build VERSION
set -u
tree=$1 version=$2
fail() { echo "FAIL [deb_test]: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || fail "dpkg-deb is not installed"

out=$(mktemp -d "${TMPDIR:-/tmp}/torvex_deb.XXXXXX")
trap 'rm -rf "$out"' EXIT
(cd "$tree" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack -G DEB failed"; }

arch=$(dpkg --print-architecture)
deb=$out/torvex_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = torvex ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
field Description | grep -q "pressure drop" || fail "Description: $(field Description)"
for lib in libc6 libncursesw6; do
  field Depends | grep -qE "(^|, )$lib( |,|\$)" || fail "Depends lacks $lib: $(field Depends)"
done

# The files (directories left out), with their modes and owners.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }')
expected="-rwxr-xr-x root/root ./usr/bin/torvex
-rw-r--r-- root/root ./usr/share/man/man1/torvex.1.gz"
[ "$files" = "$expected" ] || fail "contents:
$files
expected:
$expected"

dpkg-deb -x "$deb" "$out/root" || fail "dpkg-deb -x failed"
[ "$("$out/root/usr/bin/torvex" --version)" = "torvex $version" ] || fail "--version of the packaged program"
gzip -t "$out/root/usr/share/man/man1/torvex.1.gz" || fail "the manual page is not gzip"
zcat "$out/root/usr/share/man/man1/torvex.1.gz" | grep -q '^\.TH TORVEX 1 ' || fail "the page is not torvex(1)"
echo "PASS [deb_test]"
