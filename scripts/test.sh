#!/usr/bin/env bash
# Builds everything and runs every test; the preset is the first argument (default: Release),
# further arguments go to ctest (bash scripts/test.sh default -R UdpSocket).
# The tests run in a private network with a guard on every send (scripts/private-network.sh):
# a test that sends beyond this machine fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
Preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$Preset"
cmake --build --preset "$Preset" -j "$(nproc)"
bash scripts/private-network.sh ctest --preset "$Preset" -j "$(nproc)" "${@:2}"
