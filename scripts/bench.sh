#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs every benchmark program, each pair in at least 3
# interleaved rounds, then prints the processor, the load average and one JSON line per figure:
# {"figure":NAME,"ours":NS,"floor":NS,"ratio":MEDIAN,"ratio_low":..,"ratio_high":..,"rounds":N},
# with a warning when other processes kept the machine busy meanwhile (scripts/bench_run.py).
# Arguments go to every benchmark program, e.g. --benchmark_repetitions=5 or
# --benchmark_filter=tenbit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if ! command -v python3 >/dev/null; then
  Sudo=""
  [ "$(id -u)" = 0 ] || Sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $Sudo apt-get install -y -qq --no-install-recommends python3-minimal
fi

Programs=()
for Source in Benchmarks/*.cpp; do
  Programs+=("$(basename "$Source" .cpp)")
done
cmake --preset default -DORVIX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset default -j "$(nproc)" --target "${Programs[@]}"

python3 scripts/bench_run.py build/release/Benchmarks "${Programs[@]}" -- "$@"
