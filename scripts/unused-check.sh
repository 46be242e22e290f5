#!/usr/bin/env bash
# Fails on a function of the program that nothing in the program calls:
# cppcheck's unusedFunction over src/ alone, headers included, so that a
# function only the tests call counts as unused too. A use that cppcheck
# cannot see (a template called only in a constant expression) is marked
# where the function stands, with "cppcheck-suppress unusedFunction" and the
# reason beside it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
command -v cppcheck >/dev/null || "$top/scripts/setup-packages.sh" cppcheck
cd "$top"
mapfile -t files < <(find src -name '*.cpp' -o -name '*.h' | sort)
found="$(cppcheck --enable=unusedFunction --inline-suppr --quiet --std=c++20 --language=c++ \
  -I src --template='{file}:{line}: {message}' "${files[@]}" 2>&1 | grep -v '^$' || true)"
if [ -n "$found" ]; then
  printf '%s\n' "$found" >&2
  echo "unused-check: $(printf '%s\n' "$found" | wc -l) function(s) that nothing in the program calls" >&2
  exit 1
fi
echo "unused-check: every function is called by the program"
