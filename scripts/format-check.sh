#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format (.clang-format)
# would write it, naming each such file.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
command -v clang-format >/dev/null || "$top/scripts/setup-packages.sh" clang-format
cd "$top"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: every file formatted"
