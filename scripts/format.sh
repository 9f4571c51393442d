#!/usr/bin/env bash
# Formats every C++ file of the tree with clang-format and the style in .clang-format.
# --check lists the files that differ from the style and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
if [[ "${1:-}" == "--check" ]]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
