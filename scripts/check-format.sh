#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from the layout .clang-format gives
# it. The test command runs it first; `clang-format -i FILE` lays a file out.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests fuzz bench samples -name '*.cpp' -o -name '*.h')
fi
# One clang-format for all files: it names each place that differs.
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "Not laid out as .clang-format says (run clang-format -i on them):" >&2
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
echo "Layout: ${#files[@]} sources as .clang-format says."
