#!/usr/bin/env bash
# Builds Fretix with its tests and runs them all (unit and end-to-end).
# With --sanitize, the same under AddressSanitizer and UndefinedBehaviorSanitizer.
# Compiler warnings are errors here. FRETIX_JOBS sets how many jobs build and
# test at once (all processors unless told).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-packages.sh" cmake g++ make pkgconf libgtest-dev libgmock-dev libvterm-dev groff-base mandoc screen tmux

jobs="${FRETIX_JOBS:-$(nproc)}"
build="$top/build-test"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build="$top/build-sanitize"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DFRETIX_SANITIZE=ON -DFRETIX_BENCH=OFF)
fi
cmake -S "$top" -B "$build" "${flags[@]}" -DFRETIX_TESTS=ON -DFRETIX_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
