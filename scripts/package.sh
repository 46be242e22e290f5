#!/usr/bin/env bash
# Builds the Debian package of Fretix (the program, its default chord chart
# and chord database, the manual page, the README) with CPack, in a Release
# build of its own in build-package/, and prints the package's path.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-package"
"$top/scripts/setup-packages.sh" cmake g++ make >&2
echo "Building the package in build-package/ ..." >&2
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DFRETIX_TESTS=OFF -DFRETIX_BENCH=OFF \
  -DFRETIX_WERROR="${FRETIX_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"${FRETIX_JOBS:-$(nproc)}" --target fretix fretix_manual fretix_package_files >&2
rm -f "$build"/fretix_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/fretix_*.deb
