# qv_add_reading_program_dependencies(): every executable that links
# gorvik_core, directly or through other libraries, reads its archives and
# images from outside through the reading program `quorvel_reader`, started
# from its own folder: building the executable builds that program too.
# Called once, after every target is defined.
include(QvDefaultPrompts)

function(qv_add_reading_program_dependencies)
  qv_collect_executables(executables ${PROJECT_SOURCE_DIR})
  foreach(executable IN LISTS executables)
    if(executable STREQUAL "quorvel_reader")
      continue()
    endif()
    qv_target_links(reads ${executable} gorvik_core)
    if(reads)
      add_dependencies(${executable} quorvel_reader)
    endif()
  endforeach()
endfunction()
