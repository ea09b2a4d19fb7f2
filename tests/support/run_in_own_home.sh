#!/bin/sh
# Runs a test or benchmark (the command given) in user folders of its own:
# HOME and the XDG base folders point into a folder made for this run and
# removed after it, so that nothing the suite runs reads or writes the user's
# settings, data (a crashed editor's working folder, which the program would
# offer to recover) or caches. Exits with the command's status. CTest runs
# every test through this (qv_add_test).
home=$(mktemp -d "${TMPDIR:-/tmp}/qv-test-home.XXXXXXXX") || exit 1
mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" \
  && mkdir -m 700 "$home/runtime" || { rm -rf "$home"; exit 1; }
HOME=$home
XDG_CONFIG_HOME=$home/.config
XDG_DATA_HOME=$home/.local/share
XDG_STATE_HOME=$home/.local/state
XDG_CACHE_HOME=$home/.cache
XDG_RUNTIME_DIR=$home/runtime
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
"$@"
status=$?
rm -rf "$home"
exit $status
