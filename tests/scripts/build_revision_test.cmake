# The build's revision header (cmake/QvBuildRevision.cmake) on a small
# repository of its own: it names the commit checked out when the build runs,
# and is left untouched while that commit stays the same; under ninja, with
# the dependency file the script writes, a build runs the script again only
# after a commit or a checkout.
#   cmake -DGIT_EXECUTABLE=<git> -DWORK_DIR=<empty folder> -P build_revision_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/expect_time_kept.cmake)
set(_script ${CMAKE_CURRENT_LIST_DIR}/../../cmake/QvBuildRevision.cmake)
set(_repo ${WORK_DIR}/repo)
set(_header ${WORK_DIR}/generated/qv_build_revision.h)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${_repo})

function(git)
  execute_process(COMMAND ${GIT_EXECUTABLE} -c user.name=test -c user.email=test@example.invalid ${ARGN}
    WORKING_DIRECTORY ${_repo} RESULT_VARIABLE result OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
  set(git_output "${output}" PARENT_SCOPE)
endfunction()

function(write_header)
  set(git_executable ${GIT_EXECUTABLE})
  if(ARGC GREATER 0)
    set(git_executable ${ARGV0})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${_repo} -DOUTPUT=${_header}
    -DGIT_EXECUTABLE=${git_executable} -P ${_script} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the revision script failed")
  endif()
endfunction()

function(expect_revision commit)
  file(READ ${_header} text)
  string(SUBSTRING "${commit}" 0 7 short)
  if(NOT text MATCHES "#define QV_BUILD_REVISION \"${short}\"")
    message(FATAL_ERROR "expected revision ${short} in:\n${text}")
  endif()
endfunction()

git(init -q)
git(commit -q --allow-empty -m first)
git(rev-parse HEAD)
set(_first ${git_output})
write_header()
expect_revision(${_first})

# The same commit again: the header keeps its time, so nothing recompiles.
expect_time_kept(${_header} write_header "an unchanged revision rewrote the header")

# A commit after the header was written is the one it names next time.
git(commit -q --allow-empty -m second)
git(rev-parse HEAD)
set(_second ${git_output})
write_header()
expect_revision(${_second})

# Under ninja, as the build runs it (the script an input of the step, the
# dependency file read after it): nothing to do until HEAD moves.
find_program(_ninja ninja)
if(_ninja)
  set(_ninja_dir ${WORK_DIR}/ninja)
  file(MAKE_DIRECTORY ${_ninja_dir})
  file(WRITE ${_ninja_dir}/build.ninja "rule revision
  command = ${CMAKE_COMMAND} -DSOURCE_DIR=${_repo} -DOUTPUT=${_header} -DGIT_EXECUTABLE=${GIT_EXECUTABLE} -DDEPFILE=$out.d -P ${_script}
  description = Reading the source revision
  depfile = $out.d
  restat = 1
build ${_header}: revision ${_script}
")
  function(ninja expected)
    execute_process(COMMAND ${_ninja} -C ${_ninja_dir} -d explain RESULT_VARIABLE result
      OUTPUT_VARIABLE output ERROR_VARIABLE explained)
    if(NOT result EQUAL 0 OR NOT output MATCHES "${expected}")
      message(FATAL_ERROR "ninja: expected '${expected}', got:\n${output}${explained}")
    endif()
  endfunction()
  ninja("Reading the source revision")
  ninja("no work to do")
  git(commit -q --allow-empty -m third)
  git(rev-parse HEAD)
  ninja("Reading the source revision")
  expect_revision(${git_output})
  ninja("no work to do")
  git(checkout -q --detach HEAD~1)
  ninja("Reading the source revision")
  expect_revision(${_second})
  ninja("no work to do")
endif()

# Without git the revision is "unknown".
write_header(${WORK_DIR}/no-git)
file(READ ${_header} _text)
if(NOT _text MATCHES "#define QV_BUILD_REVISION \"unknown\"")
  message(FATAL_ERROR "expected an unknown revision in:\n${_text}")
endif()
