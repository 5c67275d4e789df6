#!/usr/bin/env bash
# Builds the orvix-link command and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc)" --target orvix-link
exec build/release/Standalone/Cli/orvix-link demo "$@"
