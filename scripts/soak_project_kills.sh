#!/usr/bin/env bash
# Kill soak of the project's saving: edits and saves a project in the real
# application object, kills the process (SIGKILL) at a random moment, and
# after each restart checks that the project file opens and that the offered
# recovery holds every edit that had reached the working folder. Not part of
# CI's default run.
#
#   bash scripts/soak_project_kills.sh [rounds] [build folder]
#
# rounds defaults to 200, the build folder to build/asan (it needs
# bin/project_soak). Prints one line per round and the figures at the end;
# exits non-zero when any round lost an edit or could not open the file.
set -u

rounds=${1:-200}
build=${2:-build/asan}
program="$build/bin/project_soak"
if [[ ! -x "$program" ]]; then
    # CI's tree leaves it out (-DQV_BUILD_BY_HAND=OFF); the default builds it.
    echo "no $program: build project_soak first (cmake -DQV_BUILD_BY_HAND=ON $build; ninja -C $build project_soak)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QV_SOAK_HOME="$work/home"
export QV_SOAK_PROJECT="$work/soak.hfb"
export QV_SOAK_LOG="$work/committed.log"
export QT_QPA_PLATFORM=offscreen
# The sanitizers' leak report at a kill is not what is measured here.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
mkdir -p "$QV_SOAK_HOME"

passed=0
failed=0
offered=0
lost=0
inconsistent=0
edits=0
started=$SECONDS
for ((round = 1; round <= rounds; ++round)); do
    # Started directly (not through a function), so that $! is the program.
    "$program" EditAndSaveUntilKilled > "$work/edit.out" 2>&1 &
    pid=$!
    # Between 0.5 s and 8 s: some kills land in the start-up, most in the
    # middle of edits, writes and packs.
    delay=$(awk -v seed="$RANDOM$round" 'BEGIN { srand(seed); printf "%.2f", 0.5 + rand() * 7.5 }')
    sleep "$delay"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null

    if "$program" CheckAfterRestart > "$work/check.out" 2>&1; then
        outcome=ok
        passed=$((passed + 1))
    else
        outcome=FAILED
        failed=$((failed + 1))
        cp "$work/check.out" "check-failure-$round.out"
    fi
    line=$(grep -o 'SOAK .*' "$work/check.out" | tail -n 1)
    [[ "$line" == *"offered=1"* ]] && offered=$((offered + 1))
    [[ "$line" == *"lost=1"* ]] && lost=$((lost + 1))
    [[ "$line" == *"inconsistent=1"* ]] && inconsistent=$((inconsistent + 1))
    made=$(sed -n 's/.*edits=\([0-9]*\).*/\1/p' <<< "$line")
    edits=$((edits + ${made:-0}))
    echo "round $round: killed after ${delay}s, $outcome, ${line:-no result}"
done

elapsed=$((SECONDS - started))
echo "rounds: $rounds, kills: $rounds, restarts checked: $((passed + failed)), passed: $passed, failed: $failed," \
    "recoveries offered: $offered, rounds with a lost edit: $lost, inconsistent recoveries: $inconsistent," \
    "edits made: $edits, time: $((elapsed / 60)) min $((elapsed % 60)) s"
[[ $failed -eq 0 ]]
