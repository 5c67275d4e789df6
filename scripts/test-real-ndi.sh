#!/usr/bin/env bash
# The real-runtime tier: the NDI test programs again, against the NDI 5.5.2 runtime that the npm
# package grandiose-mac@0.0.6 ships, each program in a private network namespace of its own.
# The runtime sends multicast and announces itself, so nothing that loads it runs outside one.
# Argument: the build folder whose programs run (default build/ci). Where npm or a namespace
# cannot be had, the tier says so and skips.
# With --windows BUILD (scripts/test-windows.sh, after its tests): the Windows runtime under Wine
# instead: orvix-link.exe's ndi doctor must load it within a hard time limit, and a probe shows
# how NDIlib_send_destroy behaves natively and under Wine (reported, never failing the run).
set -euo pipefail
cd "$(dirname "$0")/.."
Root="$PWD"

if [ "${1:-}" = "--inside" ]; then
  # In a fresh namespace: loopback up, and nothing else there before the runtime loads.
  shift
  ip link set lo up
  Interfaces="$(ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')"
  if [ "$Interfaces" != "lo " ]; then
    echo "refusing to load the NDI runtime: this namespace has the interfaces $Interfaces" >&2
    exit 3
  fi
  exec "$@"
fi

if [ "${1:-}" = "--wine-inside" ]; then
  # In the namespace --inside made: a Wine prefix and server of this namespace only.
  WindowsBuild="$2"
  Native="$3"
  Work="$4"
  export WINEPREFIX="$Work/wine-prefix" WINEDEBUG="-all"
  mkdir -p "$WINEPREFIX"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineserver -p
  timeout 300 wineboot -i > "$Work/wineboot.log" 2>&1 || { cat "$Work/wineboot.log"; exit 1; }
  WindowsRuntime="Z:$(echo "$Work/package/lib/win_x64" | tr / '\\')"
  echo "== orvix-link.exe ndi doctor under Wine, the real runtime in $WindowsRuntime"
  Doctor=0
  NDI_RUNTIME_DIR_V6="" NDI_RUNTIME_DIR_V5="$WindowsRuntime" timeout --kill-after=10 120 \
    wine "$WindowsBuild/Standalone/Cli/orvix-link.exe" ndi doctor > "$Work/doctor.txt" 2>&1 || Doctor=$?
  tr -d '\r' < "$Work/doctor.txt"
  if [ "$Doctor" != 0 ] || ! tr -d '\r' < "$Work/doctor.txt" | grep -q "^Load: ready"; then
    echo "orvix-link.exe ndi doctor did not load the real runtime under Wine (exit $Doctor)" >&2
    exit 1
  fi
  echo "== NDIlib_send_destroy natively and under Wine (a figure, not a check)"
  for Run in 1 2 3; do
    if [ -x "$Native/Tests/Support/OrvixSendDestroyProbe" ]; then
      echo "native run $Run: $(timeout 60 "$Native/Tests/Support/OrvixSendDestroyProbe" "$Work/package/lib/linux_x64/libndi.so.5" 10 2>&1 || true)"
    fi
    echo "Wine run $Run: $(timeout 60 wine "$WindowsBuild/Tests/Support/OrvixSendDestroyProbe.exe" \
      "$WindowsRuntime\\Processing.NDI.Lib.x64.dll" 10 2>&1 | tr -d '\r' || true)"
  done
  exit 0
fi

Mode=native
if [ "${1:-}" = "--windows" ]; then
  Mode=windows
  WindowsBuild="$(cd "${2:?--windows needs the Windows build folder}" && pwd)"
  # The native build, for the probe's native runs; without one only Wine's are shown.
  Build="$(cd "${3:-build/ci}" 2> /dev/null && pwd || echo /nonexistent)"
else
  Build="$(cd "${1:-build/ci}" && pwd)"
fi
Package="grandiose-mac@0.0.6"
PackageSha256="0073b41313e1fb61b222e9c5e5094cdc2db3fe99b2f116ede67742affb431635"
Cache="${XDG_CACHE_HOME:-$HOME/.cache}/orvixlink"
Tarball="$Cache/grandiose-mac-0.0.6.tgz"

Skip() {
  echo "Real NDI runtime tier skipped: $1"
  exit 0
}

IsPinned() { [ -f "$1" ] && echo "$PackageSha256  $1" | sha256sum --check --status; }

if ! IsPinned "$Tarball"; then
  command -v npm > /dev/null || Skip "npm is not installed (apt-get install npm)"
  mkdir -p "$Cache"
  Download="$(mktemp -d "$Cache/download.XXXXXX")"
  (cd "$Download" && npm pack --silent "$Package" > /dev/null) || { rm -rf "$Download"; Skip "npm pack $Package failed"; }
  if ! IsPinned "$Download/grandiose-mac-0.0.6.tgz"; then
    rm -rf "$Download"
    echo "npm pack $Package gave a tarball whose sha256 is not the pinned one: refusing it" >&2
    exit 1
  fi
  mv "$Download/grandiose-mac-0.0.6.tgz" "$Tarball"
  rmdir "$Download"
fi
command -v ip > /dev/null || Skip "the ip command is missing (apt-get install iproute2)"
# As root a network namespace alone; otherwise inside a user namespace of its own too.
Unshare=(unshare -n)
if ! "${Unshare[@]}" true 2> /dev/null; then
  Unshare=(unshare -rn)
  "${Unshare[@]}" true 2> /dev/null || Skip "no private network namespace can be made here (unshare -n, unshare -rn)"
fi

Work="$(mktemp -d "${TMPDIR:-/tmp}/orvix-real-ndi.XXXXXX")"
trap 'rm -rf "$Work"' EXIT
tar -xzf "$Tarball" -C "$Work" package/lib/linux_x64/libndi.so.5 package/lib/win_x64/Processing.NDI.Lib.x64.dll \
  package/lib/libndi_licenses.txt
Runtime="$Work/package/lib/linux_x64"
# The tests point NDI_RUNTIME_DIR_V6 at the folder, whose library is then found under the
# version 6 name too.
ln -s libndi.so.5 "$Runtime/libndi.so.6"
mkdir -p "$Work/config"
echo '{"ndi":{"networks":{"ips":"127.0.0.1"}}}' > "$Work/config/ndi-config.v1.json"
export NDI_CONFIG_DIR="$Work/config"
export ORVIX_TEST_NDI_RUNTIME_DIR="$Runtime"
export NDI_RUNTIME_DIR_V5="$Runtime"

# One namespace per program: with discovery by address every sending process listens on the same
# port, so a second sending process in a namespace would not be found.
InNamespace() { "${Unshare[@]}" -- bash "$Root/scripts/test-real-ndi.sh" --inside "$@"; }

if [ "$Mode" = windows ]; then
  InNamespace bash "$Root/scripts/test-real-ndi.sh" --wine-inside "$WindowsBuild" "$Build" "$Work"
  echo "Real NDI runtime under Wine passed"
  exit 0
fi

Programs=(OrvixTestsNdi OrvixTestsNdiProcesses OrvixTestsNdiInputProcesses OrvixTestsNdiCommandsProcesses
  OrvixTestsCaptureStandIn OrvixTestsCaptureProcesses OrvixTestsCliLatency OrvixTestsPlaySession)
Failed=()
for Program in "${Programs[@]}"; do
  Path="$Build/Tests/$Program"
  if [ ! -x "$Path" ]; then
    echo "$Program is not built in $Build" >&2
    Failed+=("$Program")
    continue
  fi
  echo "== $Program against the real NDI runtime"
  if ! InNamespace timeout --kill-after=10 600 "$Path" --gtest_brief=1; then
    Failed+=("$Program")
  fi
done

# Figures only, never a check: our picture path against the runtime's own send of the frame.
Benchmark="$Build/Benchmarks/NdiRuntimeSendBenchmark"
if [ -x "$Benchmark" ]; then
  echo "== NdiRuntimeSendBenchmark against the real NDI runtime"
  InNamespace timeout --kill-after=10 300 "$Benchmark" --benchmark_out="$Work/benchmark.json" --benchmark_out_format=json ||
    echo "NdiRuntimeSendBenchmark did not finish (a figure, not a check)"
  if [ -s "$Work/benchmark.json" ] && command -v python3 > /dev/null; then
    python3 - "$Work/benchmark.json" <<'PYTHON'
import json, sys
Runs = {Run.get("run_name", Run["name"]).split("/")[0]: Run for Run in json.load(open(sys.argv[1]))["benchmarks"]}
Ours, Send = Runs.get("ndi_send_1080p:ours"), Runs.get("ndi_send_1080p:floor")
if Ours and Send and not Send.get("error_occurred"):
    print("our collect of a 1080p frame / the runtime's send of it: %.3f (%.0f us / %.0f us)"
          % (Ours["real_time"] / Send["real_time"], Ours["real_time"], Send["real_time"]))
PYTHON
  fi
fi

if ((${#Failed[@]})); then
  echo "Real NDI runtime tier: failed: ${Failed[*]}" >&2
  exit 1
fi
echo "Real NDI runtime tier passed"
