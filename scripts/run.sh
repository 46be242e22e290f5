#!/usr/bin/env bash
# Builds Fretix and starts it in the folder work/, where it reads and writes
# its files, with the arguments given (`./scripts/run.sh song` opens
# work/song.ftx). The chord chart and chord database are read from data/
# unless work/ has its own; the first change to the database writes one there.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-packages.sh" cmake g++ make
echo "Building Fretix in build/ (about a minute the first time), then starting it in work/ ..."
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DFRETIX_TESTS=OFF -DFRETIX_BENCH=OFF >/dev/null
# Everything `cmake --install build` installs, as the README says.
cmake --build "$top/build" -j"${FRETIX_JOBS:-$(nproc)}" --target fretix fretix_manual fretix_package_files
mkdir -p "$top/work"
cd "$top/work"
exec "$top/build/fretix" "$@"
