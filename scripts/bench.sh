#!/usr/bin/env bash
# Builds Fretix and its benchmarks for speed into build-rel/ and runs the
# side-by-side benchmark against nano (arguments: rounds, idle seconds).
# nano is installed for this alone; where it can't be, the figures are
# Fretix's alone.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-packages.sh" cmake g++ make
"$top/scripts/setup-packages.sh" nano || echo "nano can't be installed: Fretix's figures alone" >&2
cmake -S "$top" -B "$top/build-rel" -DCMAKE_BUILD_TYPE=Release -DFRETIX_TESTS=OFF >/dev/null
cmake --build "$top/build-rel" -j"$(nproc)" --target versus_nano >/dev/null
exec "$top/build-rel/bench/versus_nano" "$@"
