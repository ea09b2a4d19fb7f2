# qv_register_default_prompts(): links the message boxes registered as the
# models' default prompts (tests/support/default_prompts_registration.cpp)
# into every executable but the program (which registers them in its main)
# that links, directly or through other libraries, the prompts interface
# `user_prompts`; and the string-code tool's widget maker
# (tests/support/default_widget_makers_registration.cpp, set by the program's
# main too) into every executable but the program that links the topology,
# whose tool makes its code widget through that maker; and the scale
# background dialog's runner (default_background_scale_editor_registration.cpp)
# into every executable but the program that links the project models, whose
# canvas model opens the dialog through it.
# Called once, after every target is defined.

# Sets <out> to TRUE when <target> links <wanted>, directly or through the
# libraries it links.
function(qv_target_links out target wanted)
  set(queue ${target})
  set(seen "")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(NOT TARGET "${current}")
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current STREQUAL wanted)
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
      if(links)
        list(APPEND queue ${links})
      endif()
    endif()
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qv_collect_executables out directory)
  set(result "")
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND result ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    qv_collect_executables(below ${subdirectory})
    list(APPEND result ${below})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Each slot the program's main fills: the object library made of the test
# support's registration file that fills it in the other executables, the
# widget library it links, and the target whose holders get it.
function(qv_default_slot_library name source widgets)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/${source})
  target_link_libraries(${name} PUBLIC ${widgets})
  qv_target_warnings(${name})
endfunction()

function(qv_register_default_prompts)
  qv_default_slot_library(qv_default_prompts default_prompts_registration.cpp widgets::dialogs)
  qv_default_slot_library(qv_default_widget_makers default_widget_makers_registration.cpp widgets::association)
  qv_default_slot_library(qv_default_background_scale_editor default_background_scale_editor_registration.cpp
    widgets::background_scaling)
  set(slots qv_default_prompts qv_default_widget_makers qv_default_background_scale_editor)
  set(holders user_prompts topology project_models)
  qv_collect_executables(executables ${PROJECT_SOURCE_DIR})
  foreach(executable IN LISTS executables)
    if(executable STREQUAL "quorvel")
      continue()
    endif()
    foreach(slot holder IN ZIP_LISTS slots holders)
      qv_target_links(holds ${executable} ${holder})
      if(holds)
        target_link_libraries(${executable} PRIVATE ${slot})
      endif()
    endforeach()
  endforeach()
endfunction()
