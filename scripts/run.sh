#!/usr/bin/env bash
# Builds Fretix and starts it in the folder work/, where it reads and writes
# its files (the chord chart and chord database are copied there when they
# are not there yet).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-packages.sh" cmake g++ make
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DFRETIX_TESTS=OFF -DFRETIX_BENCH=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target fretix >/dev/null
mkdir -p "$top/work"
# The chord chart and chord database go in once; a file of the user's own
# by either name (or a link by that name) is left as it is.
for name in chdcht.dat chrdbs.dat; do
  dest="$top/work/$name"
  [ -e "$dest" ] || [ -L "$dest" ] || cp "$top/data/$name" "$dest"
done
cd "$top/work"
exec "$top/build/fretix"
