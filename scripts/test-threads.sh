#!/usr/bin/env bash
# Builds the test programs of the threaded code under ThreadSanitizer (clang,
# Debug) and runs them headless: the object database's, the replication's,
# the session data's, the processor connection's and the simulated
# processor's programs whole, the application core's remote cases, which
# start simulated processors of the same build (the video thumbnails'
# decodes on their worker among them), and its project opens that
# wait for their reader on a worker, and the reads in reading processes (the
# archive reads' cases, cancelled from other threads, and the waits for a
# reader that stops answering), the
# direct-connect page's imports, read on the thread pool, and the frame
# store's thumbnails, read on a worker of their own. Any report, of a test program
# or of a simulator it started, fails the run; the reports are kept in
# build/tsan/reports, one file per process. The suppressions
# (tsan-suppressions.txt beside this script) name only Qt's libraries.
# Not part of CI (see the README's build notes): run it before merging a
# change to code that more than one thread runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QV_JOBS:-$(nproc)}
tree=build/tsan
programs=(archive_tests comm_tests halcyte_session_data_tests processor_comms_tests simulated_processor_tests)

bash "$root/scripts/install-deps.sh"

start=$(date +%s)
QV_BUILD_TARGETS="${programs[*]} appcore_tests gorvik_core_tests widgets_processor_connect_tests models_frames_tests" CMAKE_BUILD_PARALLEL_LEVEL=$jobs \
  bash "$root/scripts/build.sh" $tree -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=thread -DQV_UNITY_BUILD=ON \
  -DQV_BUILD_PICTURES=OFF -DQV_BUILD_BY_HAND=OFF -DQV_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++
built=$(date +%s)

reports="$root/$tree/reports"
rm -rf "$reports"
mkdir -p "$reports"
export QT_QPA_PLATFORM=offscreen
# log_exe_name: each process's reports go to reports/tsan.<program>.<pid>.
# history_size: enough of the past accesses kept that a report under load
# still shows the other thread's stack.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan-suppressions.txt:log_path=$reports/tsan:log_exe_name=1:history_size=4:second_deadlock_stack=1"
status=0
label=$(IFS='|'; echo "^(${programs[*]})\$")
ctest --test-dir "$root/$tree" --output-on-failure -j "$jobs" -L "$label" || status=$?
# The application core's remote cases, spread over its CTest shards.
GTEST_FILTER='Remote*:CanvasBackgroundEndToEndTest.*' ctest --test-dir "$root/$tree" --output-on-failure -j "$jobs" -L '^appcore_tests$' || status=$?
GTEST_FILTER='ArchiveReadingTest.*:ReadingProcessTest.*:ReadingProcessAnswerTest.*' ctest --test-dir "$root/$tree" --output-on-failure -j "$jobs" \
  -L '^gorvik_core_tests$' || status=$?
GTEST_FILTER='*Import*' ctest --test-dir "$root/$tree" --output-on-failure -j "$jobs" \
  -L '^widgets_processor_connect_tests$' || status=$?
GTEST_FILTER='FrameStoreModelTest.*:FrameThumbnailReadsTest.*' ctest --test-dir "$root/$tree" --output-on-failure -j "$jobs" \
  -L '^models_frames_tests$' || status=$?
done_at=$(date +%s)

found=0
for log in "$reports"/tsan.*; do
  [ -e "$log" ] || continue
  count=$(grep -c '^WARNING: ThreadSanitizer' "$log" || true)
  if [ "$count" -gt 0 ]; then
    echo "$count report(s): $log"
    found=$((found + count))
  fi
done
echo "ThreadSanitizer reports: $found"
[ "$found" -eq 0 ] || status=1
echo "build time: $((built - start)) s, test time: $((done_at - built)) s"
exit $status
