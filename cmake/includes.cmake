# Sources include a header by its path from the tree's root, or by its bare name from its own
# folder: a path that climbs out of a file's folder (..) or starts at the file system's root would
# reach past the include folder of the file's room (cmake/rooms.cmake). A step of every build
# reads the sources for one; the same file run as a script (cmake -P) is that step.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS ${LIST} files)
  set(bad)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*\\.\\.|/)")
    foreach(l ${lines})
      string(APPEND bad "${f}: ${l}\n")
    endforeach()
  endforeach()
  if(bad)
    message(FATAL_ERROR "an include by a path of its own, which no room's include folder holds:\n"
            "${bad}")
  endif()
  file(TOUCH ${STAMP})
  return()
endif()

# The check as a step of the build, over every source of the rooms' folders.
function(trel_includecheck)
  set(patterns)
  foreach(r app bench fuzz host okvero res rt tests text)
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/${r}/*.cpp ${CMAKE_SOURCE_DIR}/${r}/*.h)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(names ${CMAKE_BINARY_DIR}/includes.list)
  set(stamp ${CMAKE_BINARY_DIR}/includes.stamp)
  list(JOIN sources "\n" lines)
  file(CONFIGURE OUTPUT ${names} CONTENT "${lines}\n" @ONLY)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${names} -DSTAMP=${stamp} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${sources} ${names} ${CMAKE_CURRENT_FUNCTION_LIST_FILE} VERBATIM)
  add_custom_target(includes ALL DEPENDS ${stamp})
endfunction()
trel_includecheck()
