#!/usr/bin/env bash
# Builds every picture program and runs each into one folder, for a person
# to look at the program's screens, panels and dialogs:
#
#   bash scripts/make_screenshots.sh [folder] [build folder]
#
# The folder defaults to screenshots/, the build folder to build/asan (a
# configured tree with the tests). Each program writes its pictures as PNG
# files; the programs are no tests, and CTest runs none of them. Exits
# non-zero when a program could not be built or failed.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath -m "${1:-screenshots}")
build=$(realpath -m "${2:-$root/build/asan}")
jobs=${QV_JOBS:-2}

# The programs that take the folder as their argument, those that take it
# from QV_SCREENSHOT_DIR, and those that draw one picture into the file named.
by_argument=(widgets_screenshots blank_slate_screenshots main_widget_screenshots main_window_screenshots
  shell_dialog_screenshots toggle_control_screenshots dialogs_screenshots controls_screenshots
  settings_screenshots stacking_screenshots library_pages_screenshots processor_status_screenshots
  pipeline_screenshots appcore_launch_screenshot ivra_adjacency_screenshot pipeline_bar_screenshots)
by_environment=(property_panels_screenshots device_panel_screenshots colour_panels_screenshots
  video_panels_screenshots marker_panels_screenshots fixture_placement_screenshots
  colour_stage_panels_screenshots discovery_screenshots network_topology_screenshots camera_panel_screenshots
  property_editors_screenshots frame_store_screenshots preset_grid_screenshots
  ivra_adjustment_panel_screenshots ivra_mode_screenshots)
by_file=(status_tiles_screenshots input_tiles_screenshots colour_tiles_screenshots override_tiles_screenshots)

# CI configures its tree without them.
cmake -DQV_BUILD_PICTURES=ON "$build" >/dev/null || exit 1
ninja -C "$build" -j "$jobs" "${by_argument[@]}" "${by_environment[@]}" "${by_file[@]}" || exit 1
mkdir -p "$folder"
export QT_QPA_PLATFORM=offscreen
export QV_TEST_DATA_DIR="$root/tests/data"
failed=0
for program in "${by_argument[@]}"; do
    "$build/bin/$program" "$folder" > "$folder/$program.log" 2>&1 || { echo "$program failed" >&2; failed=1; }
done
for program in "${by_environment[@]}"; do
    QV_SCREENSHOT_DIR="$folder" "$build/bin/$program" > "$folder/$program.log" 2>&1 \
        || { echo "$program failed" >&2; failed=1; }
done
for program in "${by_file[@]}"; do
    "$build/bin/$program" "$folder/$program.png" > "$folder/$program.log" 2>&1 \
        || { echo "$program failed" >&2; failed=1; }
done
echo "pictures in $folder: $(ls "$folder"/*.png 2> /dev/null | wc -l)"
exit $failed
