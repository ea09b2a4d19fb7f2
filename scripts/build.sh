#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <folder> [extra cmake arguments].
# QV_BUILD_TARGETS (names separated by spaces) builds only those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
if [ -n "${QV_BUILD_TARGETS:-}" ]; then
  # shellcheck disable=SC2086 # one argument per target name
  cmake --build "$root/$dir" --target ${QV_BUILD_TARGETS}
else
  cmake --build "$root/$dir"
fi
