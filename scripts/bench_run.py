#!/usr/bin/env python3
"""Runs benchmark programs and prints one JSON line per figure.

A figure is the benchmark pair "<figure>:ours" / "<figure>:floor". Each program runs its pairs in
several rounds with the benchmarks interleaved at random, so a slow moment of the machine falls on
both sides of a pair alike; the ratio of each round is ours / floor (real time per iteration) and
the figure is the median of those ratios, with the lowest and highest beside it.

Usage: bench_run.py BENCHMARK_FOLDER PROGRAM... [-- BENCHMARK_ARGUMENTS...]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

MinimumRounds = 3
# Other processes using more than this many cores on average while a program measured make its
# figures suspect: memory bandwidth and caches are shared.
BusyCores = 0.5
ToNanoseconds = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def ProcessorModel():
    try:
        with open("/proc/cpuinfo") as File:
            for Line in File:
                if Line.startswith("model name"):
                    return Line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown processor"


def BusyTicks():
    """Non-idle ticks of the whole machine, or None where /proc/stat cannot be read."""
    try:
        with open("/proc/stat") as File:
            Fields = [int(Value) for Value in File.readline().split()[1:]]
    except (OSError, ValueError):
        return None
    Idle = Fields[3] + (Fields[4] if len(Fields) > 4 else 0)
    return sum(Fields[:8]) - Idle


def Rounds(Arguments):
    Count = MinimumRounds
    for Argument in Arguments:
        if Argument.startswith("--benchmark_repetitions="):
            Count = max(Count, int(Argument.split("=", 1)[1]))
    return Count


def RunProgram(Path, Arguments, Count):
    """Runs one program; returns its runs and the cores other processes used meanwhile."""
    Passed = [Argument for Argument in Arguments if not Argument.startswith("--benchmark_repetitions=")]
    with tempfile.NamedTemporaryFile(suffix=".json") as Output:
        TicksBefore = BusyTicks()
        Wall = os.times()
        subprocess.run([Path, f"--benchmark_repetitions={Count}", "--benchmark_enable_random_interleaving=true",
                        f"--benchmark_out={Output.name}", "--benchmark_out_format=json"] + Passed, check=True)
        After = os.times()
        TicksAfter = BusyTicks()
        Text = Output.read().decode()
    # A program whose benchmarks a filter left out writes nothing.
    Runs = json.loads(Text).get("benchmarks", []) if Text.strip() else []
    OthersCores = None
    Elapsed = After.elapsed - Wall.elapsed
    if TicksBefore is not None and TicksAfter is not None and Elapsed > 0:
        Ours = (After.children_user + After.children_system) - (Wall.children_user + Wall.children_system)
        Machine = (TicksAfter - TicksBefore) / os.sysconf("SC_CLK_TCK")
        OthersCores = max(0.0, Machine - Ours) / Elapsed
    return Runs, OthersCores


def Figures(Runs):
    """{figure: {"ours": [ns per round], "floor": [...]}} from the iteration runs."""
    Result = {}
    for Run in Runs:
        if Run.get("run_type") != "iteration" or Run.get("error_occurred"):
            continue
        Name = Run.get("run_name", Run["name"]).split("/")[0]
        if ":" not in Name:
            continue
        Figure, Kind = Name.rsplit(":", 1)
        if Kind in ("ours", "floor"):
            Nanoseconds = Run["real_time"] * ToNanoseconds[Run.get("time_unit", "ns")]
            Result.setdefault(Figure, {}).setdefault(Kind, []).append(Nanoseconds)
    return Result


def Main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    Folder = sys.argv[1]
    Rest = sys.argv[2:]
    Programs, Arguments = (Rest[:Rest.index("--")], Rest[Rest.index("--") + 1:]) if "--" in Rest else (Rest, [])
    Count = Rounds(Arguments)
    Load = os.getloadavg()
    print(f"== {ProcessorModel()}, {os.cpu_count()} processors, load average {Load[0]:.2f} {Load[1]:.2f} {Load[2]:.2f}, "
          f"{Count} rounds per pair", flush=True)
    Lines = []
    BusyPrograms = []
    for Program in Programs:
        print(f"== {Program}", flush=True)
        Runs, OthersCores = RunProgram(os.path.join(Folder, Program), Arguments, Count)
        if OthersCores is not None and OthersCores > BusyCores:
            BusyPrograms.append(f"{Program} ({OthersCores:.1f} cores used by other processes)")
        for Figure, Pair in sorted(Figures(Runs).items()):
            Ours, Floor = Pair.get("ours", []), Pair.get("floor", [])
            Paired = min(len(Ours), len(Floor))
            if Paired == 0 or min(Floor[:Paired]) <= 0:
                Lines.append((sys.stderr, {"figure": Figure, "missing": sorted({"ours", "floor"} - set(Pair))}))
                continue
            Ratios = [Ours[Index] / Floor[Index] for Index in range(Paired)]
            Lines.append((sys.stdout, {"figure": Figure, "ours": round(statistics.median(Ours), 1),
                                       "floor": round(statistics.median(Floor), 1), "ratio": round(statistics.median(Ratios), 3),
                                       "ratio_low": round(min(Ratios), 3), "ratio_high": round(max(Ratios), 3), "rounds": Paired}))
    Load = os.getloadavg()
    print(f"== load average after: {Load[0]:.2f} {Load[1]:.2f} {Load[2]:.2f}", flush=True)
    for Stream, Line in Lines:
        print(json.dumps(Line, separators=(",", ":")), file=Stream)
    for Busy in BusyPrograms:
        print(f"warning: the machine was busy while {Busy} measured; its figures may not compare with a quiet run",
              file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(Main())
