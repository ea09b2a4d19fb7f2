# AUTOMOC runs moc with every include folder of a target plus the compiler's
# implicit ones; moc follows each #include it can find. Through Qt's headers
# that reaches the whole C++ standard library, which moc parses for nothing
# (no Qt class or macro in it): two thirds of moc's time (the models library:
# 62 CPU-seconds of moc, 19 without those folders), for byte-identical output.
# qv_moc_without_system_includes() points every AUTOMOC target at a wrapper
# that leaves those folders out; call it once all targets exist.

function(_qv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _qv_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qv_moc_without_system_includes)
  if(NOT TARGET Qt5::moc OR NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    return()
  endif()
  get_target_property(QV_MOC_REAL Qt5::moc IMPORTED_LOCATION)
  set(patterns "")
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND patterns "\"-I${dir}\"")
  endforeach()
  list(JOIN patterns "|" QV_MOC_DROPPED_PATTERN)
  set(wrapper ${CMAKE_BINARY_DIR}/qv_moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/qv_moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # moc reads the compiler's predefined macros first. AUTOMOC asks the
  # compiler for them in every target's step (half a CPU-second each, also in
  # the targets with nothing to moc), with the same command every time: once
  # here is enough.
  # Every moc step reads the file: it is rewritten only when the macros
  # change, or a configure alone would make every target's moc step run
  # again and everything that links it relink (some 180 steps of the run
  # command's tree).
  set(predefs "")
  if(CMAKE_CXX_COMPILER_PREDEFINES_COMMAND)
    set(predefs ${CMAKE_BINARY_DIR}/qv_moc_predefs.h)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER_PREDEFINES_COMMAND}
      OUTPUT_FILE ${predefs}.new RESULT_VARIABLE predefs_result)
    if(predefs_result EQUAL 0)
      file(COPY_FILE ${predefs}.new ${predefs} ONLY_IF_DIFFERENT)
    endif()
    file(REMOVE ${predefs}.new)
    if(NOT predefs_result EQUAL 0)
      set(predefs "")
    endif()
  endif()
  _qv_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(type ${target} TYPE)
    if(automoc AND NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${wrapper})
      if(predefs)
        set_property(TARGET ${target} PROPERTY AUTOMOC_COMPILER_PREDEFINES OFF)
        set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MOC_OPTIONS --include ${predefs})
      endif()
    endif()
  endforeach()
endfunction()

# AUTOMOC is on for every target (CMAKE_AUTOMOC), yet most targets have
# nothing to moc; each of those still runs the AUTOMOC step and compiles an
# empty mocs_compilation.cpp. qv_automoc_only_where_needed() turns AUTOMOC off
# for a target when none of its listed files, nor a header beside a listed
# source (which AUTOMOC scans too), holds Q_OBJECT, Q_GADGET or Q_NAMESPACE.
# Decided when configuring: a file that gains one of those needs a fresh
# configure of the tree (cmake <build>). Call it once all targets exist,
# before qv_moc_without_system_includes().
function(_qv_file_needs_moc path out)
  set(${out} FALSE PARENT_SCOPE)
  if(EXISTS ${path} AND NOT IS_DIRECTORY ${path})
    file(STRINGS ${path} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(hits)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

function(_qv_target_needs_moc target out)
  set(${out} TRUE PARENT_SCOPE)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  if(NOT sources)
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  foreach(source IN LISTS sources)
    # A generator expression or a file generated at build time: not known
    # now, so moc stays on.
    if(source MATCHES "\\$<")
      return()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    if(NOT EXISTS ${path})
      return()
    endif()
    set(candidates ${path})
    if(path MATCHES "\\.(cpp|cc|cxx|c\\+\\+)$")
      cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
      list(APPEND candidates ${stem}.h ${stem}.hpp ${stem}.hxx ${stem}.hh ${stem}_p.h)
    endif()
    foreach(candidate IN LISTS candidates)
      _qv_file_needs_moc(${candidate} needs)
      if(needs)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(qv_automoc_only_where_needed)
  _qv_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(kept 0)
  set(dropped 0)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    _qv_target_needs_moc(${target} needs)
    if(needs)
      math(EXPR kept "${kept} + 1")
    else()
      set_property(TARGET ${target} PROPERTY AUTOMOC OFF)
      math(EXPR dropped "${dropped} + 1")
    endif()
  endforeach()
  message(STATUS "AUTOMOC: on for ${kept} targets, off for ${dropped} with nothing to moc")
endfunction()
