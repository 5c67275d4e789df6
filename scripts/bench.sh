#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs every benchmark program, then prints one JSON line per
# figure: {"figure":NAME,"ours":NS,"floor":NS,"ratio":OURS/FLOOR}. A figure is the benchmark pair
# "<figure>:ours" / "<figure>:floor" (real time per iteration; the median when repeated).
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

Results=$(mktemp -d)
trap 'rm -rf "$Results"' EXIT
for Program in "${Programs[@]}"; do
  echo "== $Program"
  "build/release/Benchmarks/$Program" --benchmark_out="$Results/$Program.json" --benchmark_out_format=json "$@"
done

python3 - "$Results" <<'PYTHON'
import glob, json, sys

ToNanoseconds = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
Figures = {}
for Path in sorted(glob.glob(sys.argv[1] + "/*.json")):
    with open(Path) as File:
        Text = File.read()
    # A program whose benchmarks a filter left out writes nothing.
    Runs = json.loads(Text).get("benchmarks", []) if Text.strip() else []
    Repeated = {Run["run_name"] for Run in Runs if Run.get("run_type") == "aggregate"}
    for Run in Runs:
        Name = Run.get("run_name", Run["name"]).split("/")[0]
        if ":" not in Name or Run.get("error_occurred"):
            continue
        if Run.get("run_name") in Repeated and Run.get("aggregate_name") != "median":
            continue
        Figure, Kind = Name.rsplit(":", 1)
        if Kind in ("ours", "floor"):
            Figures.setdefault(Figure, {})[Kind] = Run["real_time"] * ToNanoseconds[Run.get("time_unit", "ns")]
for Figure, Pair in sorted(Figures.items()):
    if "ours" in Pair and "floor" in Pair and Pair["floor"] > 0:
        print(json.dumps({"figure": Figure, "ours": round(Pair["ours"], 1), "floor": round(Pair["floor"], 1),
                          "ratio": round(Pair["ours"] / Pair["floor"], 3)}, separators=(",", ":")))
    else:
        print(json.dumps({"figure": Figure, "missing": sorted({"ours", "floor"} - set(Pair))}, separators=(",", ":")), file=sys.stderr)
PYTHON
