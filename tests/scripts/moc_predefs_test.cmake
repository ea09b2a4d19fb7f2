# The compiler's macros that moc reads (cmake/QvMoc.cmake) on a small project
# of its own: a second configure leaves the file as it was, so that it makes
# no moc step run again.
#   cmake -DCXX=<compiler> -DWORK_DIR=<empty folder> -P moc_predefs_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/expect_time_kept.cmake)
set(_cmake_folder ${CMAKE_CURRENT_LIST_DIR}/../../cmake)
set(_source ${WORK_DIR}/source)
set(_build ${WORK_DIR}/build)
set(_predefs ${_build}/qv_moc_predefs.h)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${_source}/cmake)
file(COPY ${_cmake_folder}/qv_moc.sh.in DESTINATION ${_source}/cmake)
file(WRITE ${_source}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(moc_predefs CXX)
list(APPEND CMAKE_MODULE_PATH ${_cmake_folder})
include(QvMoc)
add_executable(Qt5::moc IMPORTED)
set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION /bin/true)
qv_moc_without_system_includes()
")

function(configure)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${_source} -B ${_build} -DCMAKE_CXX_COMPILER=${CXX}
    RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the small project failed")
  endif()
endfunction()

configure()
file(READ ${_predefs} _text)
if(NOT _text MATCHES "#define __cplusplus")
  message(FATAL_ERROR "the compiler's macros are missing from ${_predefs}")
endif()
expect_time_kept(${_predefs} configure "a second configure rewrote the unchanged ${_predefs}")
