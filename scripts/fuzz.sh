#!/usr/bin/env bash
# Builds every fuzz target of fuzz/ (fuzz/CMakeLists.txt) with libFuzzer and
# the sanitizers into build-fuzz/ and runs each for the given number of
# seconds (20 unless told), starting from its seed inputs in
# fuzz/corpus/NAME/. Uses the clang++ on the path, or the newest clang++-NN
# there; installs one when there is none. Inputs found along the way collect
# in build-fuzz/corpus/NAME/; a crash stops the script with the failing
# input saved in build-fuzz/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
jobs="${FRETIX_JOBS:-$(nproc)}"

find_clang() {
  if command -v clang++ >/dev/null; then
    echo clang++
    return
  fi
  compgen -c clang++- | grep -E '^clang\+\+-[0-9]+$' | sort -t- -k2 -n | tail -n 1
}
cxx="$(find_clang)"
if [ -z "$cxx" ]; then
  "$top/scripts/setup-packages.sh" clang
  cxx="$(find_clang)"
fi
# libFuzzer and the sanitizers' runtimes come with the compiler's version.
major="$("$cxx" -dumpversion | cut -d. -f1)"
"$top/scripts/setup-packages.sh" "libclang-rt-$major-dev"

out="$top/build-fuzz"
cmake -S "$top" -B "$out" -DCMAKE_CXX_COMPILER="$(command -v "$cxx")" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFRETIX_FUZZ=ON -DFRETIX_TESTS=OFF -DFRETIX_BENCH=OFF -DFRETIX_WERROR="${FRETIX_WERROR:-OFF}" >/dev/null
cmake --build "$out" --target fretix_fuzz_targets -j"$jobs"

for target in "$top"/fuzz/*.cpp; do
  name="$(basename "$target" .cpp)"
  mkdir -p "$out/corpus/$name"
  echo "== $name, $seconds s"
  (cd "$out" && "./fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
    "corpus/$name" "$top/fuzz/corpus/$name")
done
