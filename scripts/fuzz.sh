#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined sanitizers) and runs each one for
# SECONDS (default 30) from its committed seeds, all at once. New inputs gather in
# build/fuzz/corpus, so a later run starts where the last stopped; an input that breaks an
# invariant or trips a sanitizer is kept in build/fuzz/findings and fails the run.
#   bash scripts/fuzz.sh          # the short run CI makes
#   bash scripts/fuzz.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
Seconds=${1:-30}
Build=build/fuzz
Targets=(DecodeOrvix DecodeFreeD DecodeTalent HexDatagram IniFile Announcement FrameHeader)

cmake -S . -B "$Build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORVIX_BUILD_FUZZERS=ON -DORVIX_BUILD_TESTS=OFF -DORVIX_BUILD_BENCHMARKS=OFF -DORVIX_BUILD_CLI=OFF >/dev/null
cmake --build "$Build" -j "$(nproc)" --target "${Targets[@]/#/OrvixFuzz}"

mkdir -p "$Build/findings" "$Build/logs"
Pids=()
for Target in "${Targets[@]}"; do
  mkdir -p "$Build/corpus/$Target"
  # The first folder takes new inputs; the committed seeds are only read.
  "$Build/Fuzz/OrvixFuzz$Target" "$Build/corpus/$Target" "Fuzz/Corpus/$Target" -max_total_time="$Seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$Build/findings/$Target-" >"$Build/logs/$Target.log" 2>&1 &
  Pids+=($!)
done
echo "fuzzing each target for up to $Seconds s"
Failed=()
for Index in "${!Targets[@]}"; do
  if ! wait "${Pids[$Index]}"; then
    Failed+=("${Targets[$Index]}")
  fi
done
for Target in "${Targets[@]}"; do
  Runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$Build/logs/$Target.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz $Target: $Runs inputs"
done
if ((${#Failed[@]})); then
  for Target in "${Failed[@]}"; do
    echo "fuzz $Target FAILED (input kept in $Build/findings):"
    tail -n 40 "$Build/logs/$Target.log"
  done
  exit 1
fi
