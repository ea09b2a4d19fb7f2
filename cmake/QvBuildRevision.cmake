# Writes the source revision of the build into a header, run in script mode:
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<header> [-DGIT_EXECUTABLE=<git>] [-DDEPFILE=<file>] -P QvBuildRevision.cmake
# The header is rewritten only when the revision it holds changes, so that
# a build of the same revision recompiles nothing.
# DEPFILE names a dependency file (make syntax) to write for the build tool:
# the repository's files that change when another commit is checked out or
# made (HEAD, its log, the checked-out branch and the packed branches), so
# that the build runs this script again only then. Without a repository it
# names a file that never exists, so that every build reads the revision
# again.
if(NOT SOURCE_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "QvBuildRevision.cmake needs SOURCE_DIR and OUTPUT")
endif()

set(_qv_revision_text "unknown")
set(_qv_watched "")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE _qv_revision OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _qv_git_result ERROR_QUIET)
  if(_qv_git_result EQUAL 0 AND _qv_revision MATCHES "^[0-9a-f]+$")
    string(SUBSTRING "${_qv_revision}" 0 7 _qv_revision_text)
    if(DEPFILE)
      # The branch checked out, if any (none on a detached HEAD).
      execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE _qv_branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      set(_qv_git_path_args "")
      foreach(_qv_git_file HEAD logs/HEAD packed-refs ${_qv_branch})
        list(APPEND _qv_git_path_args --git-path ${_qv_git_file})
      endforeach()
      # A worktree keeps its HEAD apart from the branches it shares.
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse ${_qv_git_path_args}
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE _qv_git_paths OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _qv_git_result ERROR_QUIET)
      if(_qv_git_result EQUAL 0)
        string(REPLACE "\n" ";" _qv_git_paths "${_qv_git_paths}")
        foreach(_qv_git_path IN LISTS _qv_git_paths)
          cmake_path(ABSOLUTE_PATH _qv_git_path BASE_DIRECTORY ${SOURCE_DIR} NORMALIZE)
          # Only files that exist: a missing one would make every build
          # run this again. A branch only in the packed list is watched
          # through that list and HEAD's log.
          if(EXISTS "${_qv_git_path}")
            list(APPEND _qv_watched "${_qv_git_path}")
          endif()
        endforeach()
      endif()
    endif()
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

if(DEPFILE)
  if(NOT _qv_watched)
    set(_qv_watched "${OUTPUT}.no-repository")
  endif()
  # Make's syntax: the header, then what it depends on; spaces escaped.
  string(REPLACE " " "\\ " _qv_depfile "${OUTPUT}:")
  foreach(_qv_dependency IN LISTS _qv_watched)
    string(REPLACE " " "\\ " _qv_dependency "${_qv_dependency}")
    string(APPEND _qv_depfile " \\\n  ${_qv_dependency}")
  endforeach()
  file(WRITE "${DEPFILE}" "${_qv_depfile}\n")
endif()
