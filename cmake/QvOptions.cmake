# Shared settings of the project's own targets.

if(QV_SANITIZE)
  string(REPLACE "," ";" _qv_san_list "${QV_SANITIZE}")
  set(_qv_san_flags "")
  foreach(s IN LISTS _qv_san_list)
    list(APPEND _qv_san_flags -fsanitize=${s})
  endforeach()
  # Line tables are all the sanitizers' reports need; full debug information
  # costs compile and link time.
  add_compile_options(${_qv_san_flags} -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(${_qv_san_flags})
endif()

# Unity builds (the CI build turns them on): each target's sources are
# compiled in batches of QV_UNITY_BATCH files, one compiler run per batch, so
# the headers they share are parsed once per batch instead of once per file.
# Every file-local name (anonymous namespace, static) must be unique within its
# target; see the README's build notes.
option(QV_UNITY_BUILD "Compile each target's sources in batches" OFF)
set(QV_UNITY_BATCH 16 CACHE STRING "Source files per unity batch")
if(QV_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
endif()

# lld links the sanitizer builds' large programs several times faster than
# the default linker.
option(QV_FAST_LINKER "Link with lld when the compiler accepts it" ON)
if(QV_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QV_HAVE_LLD)
  if(QV_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Every program and library carries the linker's build identity: a reading
# process tells the program its build by those of its libraries
# (ReadingBuild), and an upgrade's new files must not pass for the running
# ones. Most toolchains write it unasked; this one asks.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:--build-id" QV_HAVE_BUILD_ID)
if(QV_HAVE_BUILD_ID)
  add_link_options(LINKER:--build-id)
endif()

# Warnings are errors in our own code.
function(qv_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(QV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every .cpp file is an included file, and GCC takes a class
    # defined in an included file for one defined in a header: a class holding
    # or deriving from a file-local type (a test on a fixture in an anonymous
    # namespace) would be reported. The file-by-file build still reports it
    # for real headers.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The heavy Qt and Boost headers, precompiled once per target.
set(QV_CORE_PCH
  <QString> <QByteArray> <QVariant> <QList> <QVector> <QDataStream> <QDateTime> <QUuid>
  <boost/dynamic_bitset.hpp> <map> <vector> <string> <memory> <functional>)

# The headers every test file includes, precompiled once (in the test support
# library) for every test program.
set(QV_TEST_PCH
  <gtest/gtest.h> <gmock/gmock.h>
  <QString> <QByteArray> <QVariant> <QList> <QVector> <QDataStream> <QBuffer> <QTemporaryDir>
  <functional> <map> <memory> <string> <vector>)

# A component library: shared/components/<name>, aliased components::<name>.
function(qv_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
  add_library(${name} ${ARG_SOURCES})
  add_library(components::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # Not shared between components: GCC refuses a precompiled header made with
  # another library's <name>_EXPORTS definition.
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  qv_target_warnings(${name})
endfunction()
