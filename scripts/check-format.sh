#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format (clang-format 14), except the files listed in
# scripts/format-pending.txt, which were written before the check and are formatted when next
# touched. --fix formats the files that fail; --update rewrites the pending list from the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
Format="$(command -v clang-format-14 || command -v clang-format)"
Pending=scripts/format-pending.txt
# The engine stand-ins mirror the engine's headers, not our layout.
mapfile -t Files < <(git ls-files '*.cpp' '*.h' | grep -v '^Tests/UnrealCompileCheck/EngineStandIns/')

Failed=()
for File in "${Files[@]}"; do
  if ! "$Format" --style=file --dry-run -Werror "$File" > /dev/null 2>&1; then
    Failed+=("$File")
  fi
done

case "${1:-}" in
  --update)
    { echo "# Sources not yet in the .clang-format layout (scripts/check-format.sh --update)."; printf '%s\n' "${Failed[@]}"; } > "$Pending"
    echo "${#Failed[@]} files pending"
    exit 0
    ;;
  --fix)
    ((${#Failed[@]})) && "$Format" --style=file -i "${Failed[@]}"
    exit 0
    ;;
esac

Wrong=()
for File in "${Failed[@]}"; do
  grep -qxF "$File" "$Pending" 2>/dev/null || Wrong+=("$File")
done
if ((${#Wrong[@]})); then
  echo "Not formatted (run: $Format --style=file -i FILE):"
  printf '  %s\n' "${Wrong[@]}"
  exit 1
fi
echo "Format: ${#Files[@]} sources checked, $((${#Failed[@]})) pending"
