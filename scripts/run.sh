#!/usr/bin/env bash
# Sets up a fresh machine, builds the program and starts it.
# Options pass through to the program, e.g. --offline or --remote to skip
# the start-mode dialog, or a project file to open in the offline editor.
#
# Builds only what running needs (no tests, no benchmarks), in the fastest
# way this build has: clang when it is there, the sources compiled in
# batches, ccache when it is there (cmake/QvCcache.cmake). Each step writes
# its log beside the tree; a step that fails ends the script with a line
# naming the step and its log, and the program is not started.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree="$root/build/release"
logs="$tree/logs"
mkdir -p "$logs"

# Runs one step with its output shown and written to logs/<name>.log; stops
# the script when the step fails.
step() {
  local name=$1; shift
  local log="$logs/$name.log"
  "$@" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "run.sh: the $name step failed (exit status $status); its log: $log" >&2
    exit "$status"
  fi
}

step install bash "$root/scripts/install-deps.sh"

# clang builds this code in well under half GCC's time (see the README's build
# notes); QV_RUN_CXX picks another compiler.
cxx=${QV_RUN_CXX:-}
if [ -z "$cxx" ]; then
  if command -v clang++ >/dev/null 2>&1; then cxx=clang++; else cxx=c++; fi
fi
# A tree configured before with another compiler is configured afresh:
# CMake cannot change the compiler of a configured tree. A configure given
# the compiler by name, as this one is, leaves the bare name in the cache
# (CMAKE_CXX_COMPILER:UNINITIALIZED=clang++): it is looked up on PATH like
# the wanted one, or every other run would configure afresh, which drops
# every moc step's dependency file and so reruns them all.
fresh=()
if [ -f "$tree/CMakeCache.txt" ]; then
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$tree/CMakeCache.txt")
  cached=$(command -v "$cached" || echo "$cached")
  wanted=$(command -v "$cxx" || echo "$cxx")
  if [ "$(readlink -f "$cached" 2>/dev/null)" != "$(readlink -f "$wanted" 2>/dev/null)" ]; then
    fresh=(--fresh)
  fi
fi
step configure cmake "${fresh[@]}" -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" -DQV_UNITY_BUILD=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
step build cmake --build "$tree"

app="$tree/bin/quorvel"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$app" "$@"
fi
exec "$app" "$@"
