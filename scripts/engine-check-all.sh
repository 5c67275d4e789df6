#!/usr/bin/env bash
# The Unreal module compiled against the engine's own headers: every module source alone
# (syntax only), for every engine tree given, editor and game targets, then the source of a
# module that depends on it (Tests/UnrealCompileCheck/DependentModule) with only what such a
# module sees. Prints one table row per tree and target.
#
# usage: scripts/engine-check-all.sh [ENGINE...]
#   ENGINE: a bare git snapshot of a public copy of the engine's source (its HEAD holds
#   Engine/Source/Runtime), a folder holding one as repo/, or a folder of such folders (all
#   found there are checked). Without arguments, ORVIX_ENGINE_TREES (space-separated) names
#   them; with neither, the script says so and exits 0.
#   e.g. scripts/engine-check-all.sh /work/.mirror
#        ENGINE_CHECK_JOBS=2 scripts/engine-check-all.sh /work/.mirror/frankcastle520+UE5
# Environment:
#   ENGINE_CHECK_TOOL  the real-header check (run_check.sh, compile_one.sh, shim/) used for each
#                      tree; default /work/shared/engine-check
#   ENGINE_CHECK_WORK  its work folder (extracted engine folders, generated headers, logs); default
#                      build/engine-check in this checkout, so two checkouts never share one
#   ENGINE_CHECK_JOBS  trees checked at once (default 1); each compiles one source at a time
#   CXX                the compiler (default clang++-16)
# A tree whose version needs engine folders beyond the runtime (5.1's GameInstance.h reaches
# editor headers, its Engine module adds the shaders' shared folder) gets them here.
# Exit: 0 everything compiled (or nothing to check), 1 a source failed, 2 the check could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
Root="$PWD"
Tool="${ENGINE_CHECK_TOOL:-/work/shared/engine-check}"
Work="${ENGINE_CHECK_WORK:-$Root/build/engine-check}"
Jobs="${ENGINE_CHECK_JOBS:-1}"

if [ $# -eq 0 ]; then
  # shellcheck disable=SC2206
  set -- ${ORVIX_ENGINE_TREES:-}
fi
if [ $# -eq 0 ]; then
  echo "engine check skipped: no engine tree given (arguments or ORVIX_ENGINE_TREES)"
  exit 0
fi
if [ ! -x "$Tool/run_check.sh" ]; then
  echo "engine check cannot run: no run_check.sh in $Tool (set ENGINE_CHECK_TOOL)" >&2
  exit 2
fi

IsEngineGit() { git -C "$1" cat-file -e HEAD:Engine/Source/Runtime/Launch/Resources/Version.h 2>/dev/null; }
Trees=()
for Given in "$@"; do
  if IsEngineGit "$Given"; then
    Trees+=("$Given")
  elif IsEngineGit "$Given/repo"; then
    Trees+=("$Given/repo")
  else
    Found=0
    for Sub in "$Given"/*/ "$Given"/*/repo/; do
      [ -d "$Sub" ] && IsEngineGit "$Sub" && { Trees+=("${Sub%/}"); Found=1; }
    done
    [ $Found -eq 1 ] || { echo "engine check cannot run: no engine snapshot in $Given" >&2; exit 2; }
  fi
done

EngineVersion() {
  git -C "$1" show HEAD:Engine/Source/Runtime/Launch/Resources/Version.h |
    awk '/define ENGINE_MAJOR_VERSION/{a=$3}/define ENGINE_MINOR_VERSION/{b=$3}/define ENGINE_PATCH_VERSION/{c=$3}END{print a"."b"."c}'
}

mkdir -p "$Work"
# One tree: the module's sources (run_check.sh), then the dependent module's source, each
# target; writes $Work/result-X.Y.Z.txt as "target compiled total dependent failing...".
CheckTree() {
  local Tree="$1" Full Minor Log Extra=() ExtraPaths="" ExtraModules=""
  Full=$(EngineVersion "$Tree"); Minor=${Full%.*}
  Log="$Work/check-$Full.log"
  case "$Minor" in
    5.1)
      # GameInstance.h includes Settings/LevelEditorPlaySettings.h under WITH_EDITOR, which
      # reaches these editor modules; Engine.Build.cs adds ../Shaders/Shared by a plain path.
      ExtraPaths="Engine/Source/Editor/UnrealEd Engine/Source/Editor/PropertyEditor Engine/Source/Developer/ToolMenus"
      ExtraModules="UnrealEd PropertyEditor ToolMenus"
      Extra=(-isystem "$Work/ue-$Minor/Engine/Shaders/Shared")
      ;;
  esac
  ENGINE_CHECK_WORK="$Work" ENGINE_CHECK_EXTRA_PATHS="$ExtraPaths" ENGINE_CHECK_EXTRA_MODULES="$ExtraModules" \
    nice -n 10 "$Tool/run_check.sh" "$Tree" "$Root" "${Extra[@]}" > "$Log" 2>&1
  local Rc=$?
  : > "$Work/result-$Full.txt"
  if ! grep -q " fail (engine $Minor, " "$Log"; then
    echo "error $Rc" > "$Work/result-$Full.txt"
    return
  fi
  local Target Flags Compiled Failed Dependent
  for Target in editor game; do
    Flags=(); [ "$Target" = game ] && Flags=(-DWITH_EDITOR=0)
    read -r Compiled Failed < <(sed -n "s/^\([0-9]*\) compile, \([0-9]*\) fail (engine $Minor, $Target;.*/\1 \2/p" "$Log")
    # A dependent module sees OrvixLink's public include paths and the engine, not its Private/.
    Dependent=ok
    # shellcheck disable=SC2046
    nice -n 10 "${CXX:-clang++-16}" -std=c++20 -fsyntax-only -fno-exceptions -fno-rtti -ferror-limit=50 \
      -Wshadow -Wundef -Wno-unused-parameter \
      -include "$Tool/shim/ubt_definitions.h" -I"$Tool/shim" -isystem "$Tool/shim/thirdparty" \
      -I"$Root/Source/OrvixLink/Public" -I"$Root/Source/OrvixLink" -I"$Work/gen-$Minor" \
      $(sed 's|^|-isystem |' "$Work/paths-$Minor.txt") -I"$Work/ue-$Minor/Engine/Source" "${Extra[@]}" "${Flags[@]}" \
      "$Root/Tests/UnrealCompileCheck/DependentModule/UsesOrvixLink.cpp" > "$Work/dependent-$Minor-$Target.log" 2>&1 || Dependent=FAIL
    # run_check.sh prints a target's FAIL lines before that target's summary line.
    echo "$Target $Compiled $((Compiled + Failed)) $Dependent $(awk -v t="$Target" '
      /^FAIL /{sub(/:.*/, ""); Names = Names " " $2}
      / fail \(engine /{if (index($0, ", " t ";")) print Names; Names = ""}' "$Log")" >> "$Work/result-$Full.txt"
  done
}

Running=0
for Tree in "${Trees[@]}"; do
  echo "checking $(EngineVersion "$Tree") in $Tree (log: $Work/check-$(EngineVersion "$Tree").log)"
  CheckTree "$Tree" &
  Running=$((Running + 1))
  if [ "$Running" -ge "$Jobs" ]; then wait -n; Running=$((Running - 1)); fi
done
wait

Status=0
printf '\n%-8s %-7s %-17s %-10s %s\n' Version Target "Sources compiled" Dependent Failures
for Tree in "${Trees[@]}"; do
  Full=$(EngineVersion "$Tree")
  while read -r Target Compiled Total Dependent Failing; do
    if [ "$Target" = error ]; then
      printf '%-8s %-7s %s\n' "$Full" - "could not run (exit $Compiled): see $Work/check-$Full.log"
      [ $Status -eq 0 ] && Status=2
      continue
    fi
    printf '%-8s %-7s %-17s %-10s %s\n' "$Full" "$Target" "$Compiled of $Total" "$Dependent" "${Failing:--}"
    { [ "$Compiled" != "$Total" ] || [ "$Dependent" != ok ]; } && Status=1
  done < "$Work/result-$Full.txt"
done
echo "logs: $Work/logs-X.Y-TARGET/, $Work/dependent-X.Y-TARGET.log"
exit $Status
