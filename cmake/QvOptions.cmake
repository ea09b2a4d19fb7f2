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

# Warnings are errors in our own code.
function(qv_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The heavy Qt and Boost headers, precompiled once per target.
set(QV_CORE_PCH
  <QString> <QByteArray> <QVariant> <QList> <QVector> <QDataStream> <QDateTime> <QUuid>
  <boost/dynamic_bitset.hpp> <map> <vector> <string> <memory> <functional>)

# The headers every test file includes, precompiled once per test program.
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
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  qv_target_warnings(${name})
endfunction()
