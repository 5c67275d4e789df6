#!/usr/bin/env bash
# Cross-builds the Windows x64 preset and runs its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --windows
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"

# A fresh prefix inside the build folder, served by one persistent wineserver started before any
# other Wine process: otherwise Wine's background services hold CTest's output pipe and every
# test waits seconds or until its timeout.
export WINEPREFIX="$PWD/build/windows/wine-prefix"
export WINEDEBUG="-all,err+module"   # quiet, but a missing DLL still shows
wineserver -k 2>/dev/null || true   # one left over from an interrupted run here
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
wineserver -p
if ! wineboot -i > build/windows/wineboot.log 2>&1; then
  cat build/windows/wineboot.log
  exit 1
fi
ctest --preset windows -j "$(nproc)"
bash scripts/test-real-ndi.sh --windows build/windows build/ci
