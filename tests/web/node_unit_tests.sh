#!/usr/bin/env bash
# The program's unit tests as the web build compiles them (emscripten's
# compiler and C library), run under Node:
#   bash node_unit_tests.sh build-web/torvex_web_unit_tests.js
# Skipped (77) without emscripten or Node; make web builds the file.
set -u
if ! command -v emcc >/dev/null || ! command -v node >/dev/null; then
  echo "skipped: emscripten or node is not installed"
  exit 77
fi
if [ ! -f "$1" ]; then
  echo "$1 is missing: make web builds it" >&2
  exit 1
fi
cd "$(mktemp -d "${TMPDIR:-/tmp}/torvex_node_tests.XXXXXX")" || exit 1
trap 'rm -rf "$PWD"' EXIT
node "$1" --gtest_brief=1
