#!/usr/bin/env bash
# Builds every fuzz target in fuzz/ with libFuzzer and the sanitizers into
# build-fuzz/ and runs each for the given number of seconds (20 unless
# told), starting from its seed inputs in fuzz/corpus/NAME/. The first line
# of each target names the sources it needs ("// fuzz-sources: ...").
# Inputs found along the way collect in build-fuzz/corpus/NAME/; a crash
# stops the script with the failing input saved in build-fuzz/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
cxx=clang++-14
command -v "$cxx" >/dev/null || "$top/scripts/setup-packages.sh" clang-14 libclang-rt-14-dev

out="$top/build-fuzz"
mkdir -p "$out"
for target in "$top"/fuzz/*.cpp; do
  name="$(basename "$target" .cpp)"
  read -r -a sources <<<"$(sed -n '1s|^// fuzz-sources:||p' "$target")"
  "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$top/src" -o "$out/$name" "$target" "${sources[@]/#/$top/}"
done

for target in "$top"/fuzz/*.cpp; do
  name="$(basename "$target" .cpp)"
  mkdir -p "$out/corpus/$name"
  echo "== $name, $seconds s"
  (cd "$out" && "./$name" -max_total_time="$seconds" -print_final_stats=1 \
    "corpus/$name" "$top/fuzz/corpus/$name")
done
