#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format (clang-format 14); --fix formats the files
# that do not.
set -euo pipefail
cd "$(dirname "$0")/.."
Format="$(command -v clang-format-14 || command -v clang-format)"
# The engine stand-ins mirror the engine's headers, not our layout.
mapfile -t Files < <(git ls-files '*.cpp' '*.h' | grep -v '^Tests/UnrealCompileCheck/EngineStandIns/')

Failed=()
for File in "${Files[@]}"; do
  if ! "$Format" --style=file --dry-run -Werror "$File" > /dev/null 2>&1; then
    Failed+=("$File")
  fi
done

if [ "${1:-}" = "--fix" ]; then
  ((${#Failed[@]})) && "$Format" --style=file -i "${Failed[@]}"
  exit 0
fi
if ((${#Failed[@]})); then
  echo "Not formatted (run: bash scripts/check-format.sh --fix):"
  printf '  %s\n' "${Failed[@]}"
  exit 1
fi
echo "Format: ${#Files[@]} sources checked"
