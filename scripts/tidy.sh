#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy: bugprone and performance) over
# every source of the program, in build-tidy/'s compile database; fails on
# any finding.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${FRETIX_JOBS:-$(nproc)}"
command -v clang-tidy >/dev/null || "$top/scripts/setup-packages.sh" clang-tidy

build="$top/build-tidy"
# Configuring alone gives the compile database and the layers' include folders.
cmake -S "$top" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DFRETIX_TESTS=OFF -DFRETIX_BENCH=OFF \
  >/dev/null
# clang-tidy counts the warnings it left out (those of the system headers)
# on every file; only its findings are shown.
find "$top/src" -name '*.cpp' -print0 | sort -z |
  xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>&1 |
  { grep -v ' warnings\? generated\.$' || true; }
echo "clang-tidy: no findings"
