# Configures and builds TORVEX with -DBUILD_TESTING=OFF in a fresh directory,
# with GoogleTest and Google Benchmark hidden from CMake: a build for
# installing or packaging needs ncurses alone. The tree is left for the install
# and package tests that use it.
#   bash release_tree.sh SOURCE_DIR TREE_DIR CXX_COMPILER
set -u
src=$1 tree=$2 cxx=$3
fail() { echo "FAIL [release_tree]: $*" >&2; [ -f "$tree/configure.log" ] && cat "$tree/configure.log" >&2; exit 1; }

rm -rf "$tree" && mkdir -p "$tree" || fail "cannot make $tree"
# CMAKE_DISABLE_FIND_PACKAGE_X makes any find_package(X REQUIRED) an error.
cmake -S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
  -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$tree/configure.log" 2>&1 ||
  fail "configuring with -DBUILD_TESTING=OFF failed"
if grep -iE '^(GTest|GTEST|benchmark)_' "$tree/CMakeCache.txt"; then
  fail "the configure looked for GoogleTest or Google Benchmark"
fi
cmake --build "$tree" -j2 >"$tree/build.log" 2>&1 || { cat "$tree/build.log" >&2; fail "build failed"; }
[ -x "$tree/torvex" ] || fail "no torvex was built"
[ ! -e "$tree/torvex_tests" ] || fail "the unit tests were built"
ctest --test-dir "$tree" -N | grep -q 'Total Tests: 0' || fail "tests were configured"
echo "PASS [release_tree]"
