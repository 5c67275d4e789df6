#!/usr/bin/env bash
# Builds everything and runs every test; the preset is the first argument (default: Release).
set -euo pipefail
cd "$(dirname "$0")/.."
Preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$Preset"
cmake --build --preset "$Preset" -j "$(nproc)"
ctest --preset "$Preset" -j "$(nproc)"
