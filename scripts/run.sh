#!/usr/bin/env bash
# Builds Fretix and starts it in the folder work/, where it reads and writes
# its files (the chord chart and chord database are copied there once).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-packages.sh" cmake g++ make
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DFRETIX_TESTS=OFF -DFRETIX_BENCH=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target fretix >/dev/null
mkdir -p "$top/work"
for f in "$top"/data/*.dat; do
  [ -e "$f" ] || continue
  [ -e "$top/work/$(basename "$f")" ] || cp "$f" "$top/work/"
done
cd "$top/work"
exec "$top/build/fretix"
