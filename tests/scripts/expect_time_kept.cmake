# expect_time_kept(FILE STEP MESSAGE): ages FILE, runs the function named
# STEP and fails with MESSAGE when STEP rewrote it. A generated file that a
# step leaves as it was when its text is the same makes nothing that reads it
# build again.
function(expect_time_kept file step message)
  # CMake 3.25's touch takes no time: the system's does.
  execute_process(COMMAND touch -c -d "2001-01-01 00:00:00" ${file})
  file(TIMESTAMP ${file} before "%s")
  cmake_language(CALL ${step})
  file(TIMESTAMP ${file} after "%s")
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${message}")
  endif()
endfunction()
