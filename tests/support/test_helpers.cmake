# The header-only helpers of tests/support, as targets of their own so that
# every program that includes one links its owner: the test programs through
# qv_test_support or qv_test_support_gui, and the programs with a main of
# their own (appcore_tests, the benchmarks) directly. The benchmarks build
# without the tests too, so this file is read from the top folder.
add_library(qv_test_helpers INTERFACE
  ${CMAKE_CURRENT_LIST_DIR}/qt_printers.h
  ${CMAKE_CURRENT_LIST_DIR}/debug_capture.h
  ${CMAKE_CURRENT_LIST_DIR}/exception_text.h
  ${CMAKE_CURRENT_LIST_DIR}/process_events_until.h
  ${CMAKE_CURRENT_LIST_DIR}/stream_test_helpers.h
  ${CMAKE_CURRENT_LIST_DIR}/test_data.h
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_replay.h
  ${CMAKE_CURRENT_LIST_DIR}/test_database.h
  ${CMAKE_CURRENT_LIST_DIR}/marking_translator.h
  ${CMAKE_CURRENT_LIST_DIR}/file_size_limit.h
  ${CMAKE_CURRENT_LIST_DIR}/child_peak_memory.h
  ${CMAKE_CURRENT_LIST_DIR}/seven_zip_tool.h
  ${CMAKE_CURRENT_LIST_DIR}/crafted_png.h
  ${CMAKE_CURRENT_LIST_DIR}/crafted_gif.h
  ${CMAKE_CURRENT_LIST_DIR}/crafted_tiff.h
  ${CMAKE_CURRENT_LIST_DIR}/load_calculator_double.h
  ${CMAKE_CURRENT_LIST_DIR}/idle_preset_editor.h
  ${CMAKE_CURRENT_LIST_DIR}/standalone_property_widget_list.h
  ${CMAKE_CURRENT_LIST_DIR}/well_known_tag_list.h
)
target_include_directories(qv_test_helpers INTERFACE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qv_test_helpers INTERFACE qv_offscreen_leak_suppressions Qt5::Core)

# The helpers that drive or record widgets: the answers to modal dialogs and
# the recorder of painted text.
add_library(qv_test_helpers_gui INTERFACE
  ${CMAKE_CURRENT_LIST_DIR}/text_recorder.h
  ${CMAKE_CURRENT_LIST_DIR}/modal_answer.h
)
target_link_libraries(qv_test_helpers_gui INTERFACE qv_test_helpers Qt5::Widgets)
