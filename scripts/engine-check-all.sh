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
#        ENGINE_CHECK_TARGETS=game ENGINE_CHECK_JOBS=2 scripts/engine-check-all.sh /work/.mirror/frankcastle520+UE5
# Environment:
#   ENGINE_CHECK_TOOL     the real-header check (tools/, shim/, run_all.sh, compile_one.sh);
#                         default /work/shared/engine-check
#   ENGINE_CHECK_WORK     its work folder (extracted engine folders, generated headers, logs);
#                         default build/engine-check in this checkout, so checkouts never share one.
#                         A version's folders are prepared once and again only when a module
#                         header changes; delete ue-X.Y to extract again.
#   ENGINE_CHECK_TARGETS  "editor game" (default), or one of them
#   ENGINE_CHECK_JOBS     tree-and-target checks at once (default 1); each compiles one source
#                         at a time
#   CXX                   the compiler (default clang++-16)
# A version that needs engine folders beyond the runtime (5.1's GameInstance.h reaches editor
# headers, its Engine module adds the shaders' shared folder by a plain path) gets them here.
# Exit: 0 everything compiled (or nothing to check), 1 a source failed, 2 the check could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
Root="$PWD"
Tool="${ENGINE_CHECK_TOOL:-/work/shared/engine-check}"
Work="${ENGINE_CHECK_WORK:-$Root/build/engine-check}"
Jobs="${ENGINE_CHECK_JOBS:-1}"
Targets="${ENGINE_CHECK_TARGETS:-editor game}"
Compiler="${CXX:-clang++-16}"

if [ $# -eq 0 ]; then
  # shellcheck disable=SC2206
  set -- ${ORVIX_ENGINE_TREES:-}
fi
if [ $# -eq 0 ]; then
  echo "engine check skipped: no engine tree given (arguments or ORVIX_ENGINE_TREES)"
  exit 0
fi
for Needed in "$Tool/run_all.sh" "$Tool/compile_one.sh" "$Tool/tools/gen_uht_shims.py"; do
  [ -e "$Needed" ] || { echo "engine check cannot run: no $Needed (set ENGINE_CHECK_TOOL)" >&2; exit 2; }
done
command -v "$Compiler" > /dev/null || { echo "engine check cannot run: needs $Compiler (apt-get install clang-16, or set CXX)" >&2; exit 2; }
command -v flock > /dev/null || { echo "engine check cannot run: needs flock (util-linux)" >&2; exit 2; }

IsEngineGit() { git -C "$1" cat-file -e HEAD:Engine/Source/Runtime/Launch/Resources/Version.h 2> /dev/null; }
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

# What a version needs beyond the runtime: sets ExtraPaths, ExtraModules and Extra (flags).
VersionExtras() {
  ExtraPaths=""
  ExtraModules=""
  Extra=()
  case "$1" in
    5.1)
      ExtraPaths="Engine/Source/Editor/UnrealEd Engine/Source/Editor/PropertyEditor Engine/Source/Developer/ToolMenus"
      ExtraModules="UnrealEd PropertyEditor ToolMenus"
      Extra=(-isystem "$Work/ue-$1/Engine/Shaders/Shared")
      ;;
  esac
  # The tool's export macros cover the runtime modules; the editor modules added here need theirs.
  local Module
  for Module in $ExtraModules; do Extra+=("-D${Module^^}_API="); done
}

# The engine's folders, include paths and generated headers of one version, once for all its
# targets (a lock keeps two jobs of one version from preparing it together).
Prepare() {
  local Tree="$1" Minor="$2" UE="$Work/ue-$2" Stamp="$Work/gen-$2/.prepared"
  VersionExtras "$Minor"
  exec 9> "$Work/prepare-$Minor.lock"
  flock 9
  if [ -f "$Stamp" ] && [ -z "$(find "$Root/Source/OrvixLink/Public" "$Root/Source/OrvixLink/Private" -newer "$Stamp" -name '*.h' | head -n 1)" ]; then
    exec 9>&-
    return 0
  fi
  if [ ! -f "$UE/.extracted" ]; then
    mkdir -p "$UE"
    # shellcheck disable=SC2086
    python3 "$Tool/tools/extract_tree.py" "$Tree" "$UE" Engine/Source/Runtime Engine/Shaders/Shared \
      Engine/Shaders/Shaders.Build.cs Engine/Source/ThirdParty/GuidelinesSupportLibrary \
      Engine/Source/ThirdParty/AtomicQueue $ExtraPaths || { exec 9>&-; return 2; }
    touch "$UE/.extracted"
  fi
  # What OrvixLink.Build.cs depends on, plus the physics modules the build tool adds to Engine users.
  local Deps Dir
  Deps=$(sed -n '/DependencyModuleNames.AddRange/,/});/p' "$Root/Source/OrvixLink/OrvixLink.Build.cs" | grep -o '"[A-Za-z]*"' | tr -d '"' | tr '\n' ' ')
  # shellcheck disable=SC2086
  python3 "$Tool/tools/module_paths.py" "$UE/Engine/Source" $Deps Chaos ChaosCore GeometryCore Shaders $ExtraModules > "$Work/paths-$Minor.txt" 2> /dev/null
  for Dir in GuidelinesSupportLibrary/GSL-1144/include AtomicQueue; do
    [ -d "$UE/Engine/Source/ThirdParty/$Dir" ] && echo "$UE/Engine/Source/ThirdParty/$Dir" >> "$Work/paths-$Minor.txt"
  done
  rm -rf "$Work/gen-$Minor"
  # shellcheck disable=SC2046
  python3 "$Tool/tools/gen_uht_shims.py" "$Work/gen-$Minor" "$Root/Source/OrvixLink/Public" "$Root/Source/OrvixLink/Private" \
    $(cat "$Work/paths-$Minor.txt") > "$Work/gen-$Minor.log" || { exec 9>&-; return 2; }
  touch "$Stamp"
  exec 9>&-
}

# One tree and target: every module source, then the dependent module's source; writes
# $Work/result-X.Y.Z-TARGET.txt as "compiled total dependent failing..." (or "error RC").
CheckTarget() {
  local Tree="$1" Target="$2" Full Minor Log Result Flags=() Rc
  Full=$(EngineVersion "$Tree")
  Minor=${Full%.*}
  Log="$Work/check-$Full-$Target.log"
  Result="$Work/result-$Full-$Target.txt"
  Prepare "$Tree" "$Minor" > "$Log" 2>&1 || { echo "error $?" > "$Result"; return; }
  VersionExtras "$Minor"
  [ "$Target" = game ] && Flags=(-DWITH_EDITOR=0)
  ENGINE_CHECK_WORK="$Work" PROJECT_DIR="$Root" nice -n 10 "$Tool/run_all.sh" "$Minor" "$Target" "${Extra[@]}" "${Flags[@]}" >> "$Log" 2>&1
  Rc=$?
  local Compiled Failed Dependent=ok
  read -r Compiled Failed < <(sed -n "s/^\([0-9]*\) compile, \([0-9]*\) fail (engine $Minor, $Target;.*/\1 \2/p" "$Log")
  [ -n "${Compiled:-}" ] || { echo "error $Rc" > "$Result"; return; }
  # A dependent module sees OrvixLink's public include paths and the engine, not its Private/.
  # shellcheck disable=SC2046
  nice -n 10 "$Compiler" -std=c++20 -fsyntax-only -fno-exceptions -fno-rtti -ferror-limit=50 \
    -Wshadow -Wundef -Wno-unused-parameter \
    -include "$Tool/shim/ubt_definitions.h" -I"$Tool/shim" -isystem "$Tool/shim/thirdparty" \
    -I"$Root/Source/OrvixLink/Public" -I"$Root/Source/OrvixLink" -I"$Work/gen-$Minor" \
    $(sed 's|^|-isystem |' "$Work/paths-$Minor.txt") -I"$Work/ue-$Minor/Engine/Source" "${Extra[@]}" "${Flags[@]}" \
    "$Root/Tests/UnrealCompileCheck/DependentModule/UsesOrvixLink.cpp" > "$Work/dependent-$Minor-$Target.log" 2>&1 || Dependent=FAIL
  echo "$Compiled $((Compiled + Failed)) $Dependent $(sed -n 's/^FAIL \.\/\([^:]*\):.*/\1/p' "$Log" | tr '\n' ' ')" > "$Result"
}

mkdir -p "$Work"
Running=0
for Tree in "${Trees[@]}"; do
  for Target in $Targets; do
    echo "checking $(EngineVersion "$Tree") $Target in $Tree (log: $Work/check-$(EngineVersion "$Tree")-$Target.log)"
    rm -f "$Work/result-$(EngineVersion "$Tree")-$Target.txt"
    CheckTarget "$Tree" "$Target" &
    Running=$((Running + 1))
    if [ "$Running" -ge "$Jobs" ]; then
      wait -n
      Running=$((Running - 1))
    fi
  done
done
wait

Status=0
printf '\n%-8s %-7s %-17s %-10s %s\n' Version Target "Sources compiled" Dependent Failures
for Tree in "${Trees[@]}"; do
  Full=$(EngineVersion "$Tree")
  for Target in $Targets; do
    Compiled=error Total=missing Dependent="" Failing=""
    [ -f "$Work/result-$Full-$Target.txt" ] && read -r Compiled Total Dependent Failing < "$Work/result-$Full-$Target.txt"
    if [ "$Compiled" = error ]; then
      printf '%-8s %-7s %s\n' "$Full" "$Target" "could not run (exit $Total): see $Work/check-$Full-$Target.log"
      [ $Status -eq 0 ] && Status=2
      continue
    fi
    printf '%-8s %-7s %-17s %-10s %s\n' "$Full" "$Target" "$Compiled of $Total" "$Dependent" "${Failing:--}"
    { [ "$Compiled" != "$Total" ] || [ "$Dependent" != ok ]; } && Status=1
  done
done
echo "logs: $Work/logs-X.Y-TARGET/, $Work/dependent-X.Y-TARGET.log"
exit $Status
