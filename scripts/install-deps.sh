#!/usr/bin/env bash
# Installs the Debian packages the native build needs, only when one is missing.
# With --windows: those of the Windows x64 cross build and of running its tests under Wine.
set -euo pipefail
Packages=(cmake g++ clang clang-format make libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libpng-dev iproute2)
if [ "${1:-}" = "--windows" ]; then
  Packages=(cmake make googletest g++-mingw-w64-x86-64-posix wine wine64 libcli11-dev nlohmann-json3-dev)
fi
Missing=()
for Package in "${Packages[@]}"; do
  dpkg-query -W -f='${Status}' "$Package" 2>/dev/null | grep -q "install ok installed" || Missing+=("$Package")
done
if ((${#Missing[@]})); then
  echo "Installing: ${Missing[*]}"
  Sudo=""
  [ "$(id -u)" = 0 ] || Sudo="sudo"
  $Sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $Sudo apt-get install -y -qq --no-install-recommends "${Missing[@]}"
fi
