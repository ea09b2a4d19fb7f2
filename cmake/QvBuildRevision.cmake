# Writes the source revision of the build into a header, run at every build
# in script mode:
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<header> [-DGIT_EXECUTABLE=<git>] -P QvBuildRevision.cmake
# The header is rewritten only when the revision it holds changes, so that
# a build of the same revision recompiles nothing.
if(NOT SOURCE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "QvBuildRevision.cmake needs SOURCE_DIR and OUTPUT")
endif()

set(_qv_revision_text "unknown")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE _qv_revision OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _qv_git_result ERROR_QUIET)
  if(_qv_git_result EQUAL 0 AND _qv_revision MATCHES "^[0-9a-f]+$")
    string(SUBSTRING "${_qv_revision}" 0 7 _qv_revision_text)
  endif()
endif()

set(_qv_header "// Written by the build (QvBuildRevision.cmake): the source revision built.
#pragma once
#define QV_BUILD_REVISION \"${_qv_revision_text}\"
")
set(_qv_old_header "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" _qv_old_header)
endif()
if(NOT _qv_old_header STREQUAL _qv_header)
  file(WRITE "${OUTPUT}" "${_qv_header}")
endif()
