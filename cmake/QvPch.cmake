# Precompiled headers for the application's own libraries and programs in the
# batch build. The component libraries name theirs (qv_component's PCH) and
# the test programs reuse the test support's; the rest (the application
# engine, the commands, the models, the widgets libraries, the application
# core) parsed Qt's headers again in each batch and each moc compile. Under
# clang, with their own headers the batches of the commands and the
# application engine take 16% less CPU, counting the making of the headers.
#
# qv_precompile_application_headers(): gives every library or program
# without precompiled headers that compiles QV_PCH_MIN_UNITS or more
# translation units (batches plus the moc compile) a header of its own, with
# the widget headers when it links Qt5::Widgets and GoogleTest's when it
# links GoogleMock (the application core's tests, which make their own
# application object and so do not link the test support). Per target, not
# shared: GCC refuses a precompiled header made with another library's
# <name>_EXPORTS definition. Only in the batch build: a file-by-file build under GCC pays
# seconds per file loading a large precompiled header. Call it once all
# targets exist.

set(QV_PCH_MIN_UNITS 3 CACHE STRING "Translation units from which a target gets its own precompiled header")

set(QV_APP_PCH ${QV_CORE_PCH} <QObject> <QCoreApplication> <algorithm> <optional> <utility>)
set(QV_APP_WIDGETS_PCH <QWidget> <QAction> <QLabel> <QPainter> <QHBoxLayout> <QVBoxLayout> <QGridLayout>)

include(QvDefaultPrompts)

function(_qv_translation_units target out)
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|cc|cxx)$")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  if(batch AND batch GREATER 0)
    math(EXPR count "(${count} + ${batch} - 1) / ${batch}")
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    math(EXPR count "${count} + 1")
  endif()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(qv_precompile_application_headers)
  if(NOT QV_UNITY_BUILD)
    return()
  endif()
  _qv_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(given 0)
  set(listed "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    _qv_translation_units(${target} units)
    if(units LESS QV_PCH_MIN_UNITS)
      continue()
    endif()
    qv_target_links(core ${target} Qt5::Core)
    if(NOT core)
      continue()
    endif()
    set(headers ${QV_APP_PCH})
    qv_target_links(widgets ${target} Qt5::Widgets)
    if(widgets)
      list(APPEND headers ${QV_APP_WIDGETS_PCH})
    endif()
    qv_target_links(gmock ${target} GTest::gmock)
    if(gmock)
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    math(EXPR given "${given} + 1")
    get_target_property(binary_dir ${target} BINARY_DIR)
    string(APPEND listed "${binary_dir}/CMakeFiles/${target}.dir/cmake_pch.hxx\n")
  endforeach()
  # The check that each file compiles on its own leaves these headers out,
  # as the file-by-file build does (scripts/check_each_file_compiles.py).
  file(WRITE ${CMAKE_BINARY_DIR}/batch_only_precompiled_headers.txt "${listed}")
  message(STATUS "Precompiled headers: given to ${given} more targets")
endfunction()
