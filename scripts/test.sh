#!/usr/bin/env bash
# Sets up a fresh machine, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test headless and prints the times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/install-deps.sh"

# clang compiles this build in well under half the CPU time GCC takes (GCC's
# precompiled headers alone cost seconds per compiler run); both compilers
# must build the code without warnings. QV_CI_CXX picks another compiler.
cxx=${QV_CI_CXX:-clang++}

start=$(date +%s)
# The include check reads CMake's code model of the tree, written at configure
# time when this query is there.
mkdir -p "$root/build/asan/.cmake/api/v1/query"
touch "$root/build/asan/.cmake/api/v1/query/codemodel-v2"
options=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=address,undefined -DQV_UNITY_BUILD=ON
  -DQV_BUILD_PICTURES=OFF -DQV_BUILD_BY_HAND=OFF -DCMAKE_CXX_COMPILER="$cxx")
bash "$root/scripts/build.sh" build/asan "${options[@]}"
built=$(date +%s)

export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: the runtime of this clang takes a dynamic TLS block
# that happens to start at a certain page offset for an old glibc layout and
# reads past it while the leak check's tracer scans threads; the tracer then
# dies with signal 11 after every test has passed (fixed in later runtimes).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# Every include of a header stays within the targets the including one links;
# needs the configure step only.
python3 "$root/scripts/check_include_layers.py" "$root/build/asan" || status=$?
# Every source file of the batches compiles on its own too, as the
# file-by-file build compiles it: a syntax-only compiler run per file with the
# batch's flags, generated and precompiled headers. Only the files that the
# changes can affect: on a branch, its changes since main. On main (CI's
# clone), a submission lands as a merge with the commits made after it, so
# the changes since the first parent of the newest merge among the last 20
# commits; without one, those of the last commit. The check configures that
# revision with these options and compares the compile commands.
# QV_CHECK_EACH_FILE=all checks every file. With a clang tree and a revision
# to compare with, every source whose content changed since it (and one
# source that includes each changed header) is compiled once more by GCC,
# syntax-only with the batch's flags and warnings as errors, so that a change
# GCC warns on fails here too.
since=()
if [ "${QV_CHECK_EACH_FILE:-}" != all ]; then
  head=$(git -C "$root" rev-parse HEAD 2>/dev/null || true)
  base=$(git -C "$root" merge-base HEAD origin/main 2>/dev/null || git -C "$root" merge-base HEAD main 2>/dev/null || true)
  if [ -n "$head" ] && [ "$base" = "$head" ]; then
    merge=$(git -C "$root" log --first-parent -n 20 --format='%H %P' HEAD 2>/dev/null | awk 'NF > 2 {print $1; exit}')
    if [ -n "$merge" ]; then
      base=$(git -C "$root" rev-parse "$merge^1")
    else
      base=$(git -C "$root" rev-parse HEAD~1 2>/dev/null || true)
    fi
  fi
  [ -n "$base" ] && since=(--since "$base" "--configure-args=$(printf '%q ' "${options[@]}")")
fi
also=()
if [ ${#since[@]} -gt 0 ] && [[ $cxx == *clang* ]] && command -v g++ >/dev/null; then
  also=(--also-with g++)
fi
python3 "$root/scripts/check_each_file_compiles.py" "$root/build/asan" -j "$jobs" "${since[@]}" "${also[@]}" || status=$?
checked=$(date +%s)
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" || status=$?
done_at=$(date +%s)

echo "build time: $((built - start)) s, each-file check: $((checked - built)) s, test time: $((done_at - checked)) s"
exit $status
