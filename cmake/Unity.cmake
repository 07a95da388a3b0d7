# Unity builds: each target's sources compile in a few groups, one translation unit per group,
# so the heavy headers (the standard library, json, fmt, gtest) are parsed and their templates
# instantiated once per group instead of once per file.
#
# A file's group comes from a hash of its path, modulo a power of two that grows with the
# target. Adding a file never moves another, and a growing target only splits groups, so two
# files meet in one unit only if they already did or one of them is new: a clash of their
# internal names (the same helper in two anonymous namespaces) shows up in the commit that
# brings the second file, as a redefinition error. Rename one of them. -DZAN_UNITY=OFF (make
# UNITY=0) builds file by file, which also shows an include that a file forgot.

set(ZAN_UNITY_FILES_PER_GROUP 8 CACHE STRING "About how many sources a unity group gets")

function(zan_unity_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.(cpp|cc|cxx)$" AND NOT src MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE abs)
      list(APPEND files "${abs}")
    endif()
  endforeach()
  list(LENGTH files count)
  if(count LESS 2)
    return()
  endif()
  set(groups 1)
  math(EXPR wanted "${count} / ${ZAN_UNITY_FILES_PER_GROUP}")
  while(groups LESS wanted)
    math(EXPR doubled "${groups} * 2")
    if(doubled GREATER wanted)
      break()
    endif()
    set(groups ${doubled})
  endwhile()
  foreach(abs IN LISTS files)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
    string(MD5 hash "${rel}")
    string(SUBSTRING "${hash}" 0 6 head)
    math(EXPR group "0x${head} % ${groups}")
    set_source_files_properties("${abs}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "g${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Every target defined under DIR and its subfolders.
function(zan_unity_all dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    zan_unity_target(${target})
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zan_unity_all("${sub}")
  endforeach()
endfunction()
