# How the build holds the rooms of the tree (cmake/rooms.cmake has the table). Every compile runs
# through cmake/roomcheck, which has the compiler name each header it reads and from where (-H),
# and judges each include made by a file of the tree against the room of that file. An include
# its room may not make fails the compile of the file that read it, and so every target that
# needs the object, the program's included; what the library's headers include for themselves is
# the library's business.

set(TREL_ROOMTABLE ${CMAKE_BINARY_DIR}/rooms.table)
set(TREL_ROOMCHECK ${CMAKE_CURRENT_LIST_DIR}/roomcheck)

# The C and C++ standard library's headers: all that a PURE room includes of the compiler's
# library, besides the headers a room it sees stands for (windows.h).
set(TREL_STANDARD
    assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h
    math.h setjmp.h signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h
    stdlib.h stdnoreturn.h string.h tgmath.h threads.h time.h uchar.h wchar.h wctype.h
    cassert ccomplex cctype cerrno cfenv cfloat cinttypes ciso646 climits clocale cmath csetjmp
    csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath ctime cuchar
    cwchar cwctype
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution filesystem format forward_list fstream
    functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
    list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
    stack stdexcept stop_token streambuf string string_view strstream syncstream system_error
    thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
    variant vector version)

# trel_room(NAME FILES path... [EXPORTS header...] [SEES room|header...] [LIBRARY name...]
#           [PURE [PLATFORM file...]])
#   FILES     the room's own folders and files (paths from the tree's root); a room's files may
#             include one another
#   EXPORTS   the room's headers that a room which sees it may include
#   SEES      what the room's files may include besides their own: a room's exports by the room's
#             name, or one header by its path; only of rooms declared before this one, so that
#             nothing runs back up
#   LIBRARY   the headers of the compiler's library this room stands for: a room that sees it may
#             include them, and on the host has the folders of its exports on its include path
#             (windows.h: the host layer's on the host, MinGW's on Windows)
#   PURE      of the compiler's library, the room's files include the standard headers alone (and
#             those of LIBRARY of the rooms they see); the files named by PLATFORM are the ones of
#             the room that may include the platform's
function(trel_room name)
  cmake_parse_arguments(R "PURE" "" "FILES;EXPORTS;SEES;LIBRARY;PLATFORM" ${ARGN})
  get_property(rooms GLOBAL PROPERTY trel_rooms)
  if(name IN_LIST rooms)
    message(FATAL_ERROR "room ${name} is declared twice")
  endif()
  if(NOT R_FILES)
    message(FATAL_ERROR "room ${name} has no FILES")
  endif()
  foreach(p ${R_FILES} ${R_EXPORTS} ${R_PLATFORM})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${p})
      message(FATAL_ERROR "room ${name}: there is no ${p}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY trel_room_${name}_files ${R_FILES})
  set_property(GLOBAL APPEND PROPERTY trel_rooms ${name})
  foreach(p ${R_EXPORTS} ${R_PLATFORM})
    trel_owner(${p} owner)
    if(NOT owner STREQUAL name)
      message(FATAL_ERROR "room ${name}: ${p} is not among its FILES")
    endif()
  endforeach()
  # What the room sees, each header by its path, and the library's headers it may include.
  set(sees)
  set(library)
  set(dirs)
  foreach(s ${R_SEES})
    if(s IN_LIST rooms)
      get_property(e GLOBAL PROPERTY trel_room_${s}_exports)
      get_property(l GLOBAL PROPERTY trel_room_${s}_library)
      list(APPEND sees ${e})
      list(APPEND library ${l})
      if(l)
        foreach(h ${e})
          get_filename_component(d ${CMAKE_SOURCE_DIR}/${h} DIRECTORY)
          list(APPEND dirs ${d})
        endforeach()
      endif()
    elseif(s MATCHES "/" AND EXISTS ${CMAKE_SOURCE_DIR}/${s})
      trel_owner(${s} owner)
      if(NOT owner OR owner STREQUAL name)
        message(FATAL_ERROR "room ${name} sees ${s}, which is of no room declared before it")
      endif()
      list(APPEND sees ${s})
    else()
      message(FATAL_ERROR "room ${name} sees ${s}, which is no room declared before it (each room "
              "sees only rooms declared before it, so that nothing runs back up)")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set_property(GLOBAL PROPERTY trel_room_${name}_exports ${R_EXPORTS})
  set_property(GLOBAL PROPERTY trel_room_${name}_library ${R_LIBRARY})
  set_property(GLOBAL PROPERTY trel_room_${name}_sees ${sees})
  set_property(GLOBAL PROPERTY trel_room_${name}_seen ${R_SEES})
  set_property(GLOBAL PROPERTY trel_room_${name}_seelibrary ${library})
  set_property(GLOBAL PROPERTY trel_room_${name}_dirs ${dirs})
  set_property(GLOBAL PROPERTY trel_room_${name}_pure ${R_PURE})
  set_property(GLOBAL PROPERTY trel_room_${name}_platform ${R_PLATFORM})
endfunction()

# trel_owner(PATH OUT): the room whose FILES hold PATH (from the tree's root), the nearest one, or
# nothing.
function(trel_owner path out)
  get_property(rooms GLOBAL PROPERTY trel_rooms)
  set(best)
  set(bestlen -1)
  foreach(r ${rooms})
    get_property(files GLOBAL PROPERTY trel_room_${r}_files)
    foreach(f ${files})
      string(LENGTH "${f}" n)
      string(FIND "${path}" "${f}/" at)
      if((path STREQUAL f OR at EQUAL 0) AND n GREATER bestlen)
        set(best ${r})
        set(bestlen ${n})
      endif()
    endforeach()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# trel_roomtable(): after the last room, the table as cmake/roomcheck and scripts/rooms read it,
# in the build folder, and cmake/roomcheck the launcher of every compile from here on. The table
# is written only when it changes, and every object of a room depends on it: a room that may no
# longer include something has its files judged again.
function(trel_roomtable)
  get_property(rooms GLOBAL PROPERTY trel_rooms)
  set(t "root ${CMAKE_SOURCE_DIR}\nbuild ${CMAKE_BINARY_DIR}\n")
  foreach(d ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    string(APPEND t "sysdir ${d}\n")
  endforeach()
  foreach(h ${TREL_STANDARD})
    string(APPEND t "std ${h}\n")
  endforeach()
  set(i 0)
  foreach(r ${rooms})
    get_property(pure GLOBAL PROPERTY trel_room_${r}_pure)
    if(pure)
      set(pure 1)
    else()
      set(pure 0)
    endif()
    string(APPEND t "room ${r} ${i} ${pure}\n")
    math(EXPR i "${i} + 1")
    foreach(k files exports seen sees seelibrary platform)
      get_property(v GLOBAL PROPERTY trel_room_${r}_${k})
      foreach(x ${v})
        if(k STREQUAL files AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${x})
          set(x ${x}/)
        endif()
        string(APPEND t "${k} ${r} ${x}\n")
      endforeach()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${TREL_ROOMTABLE} CONTENT "${t}" @ONLY)
  set(launch ${TREL_ROOMCHECK} ${TREL_ROOMTABLE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launch} ${CMAKE_C_COMPILER_LAUNCHER} PARENT_SCOPE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launch} ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
endfunction()

# trel_inroom(TARGET ROOM): TARGET is of ROOM. Its sources find the tree's headers by their paths
# from the tree's root, and, on the host, windows.h (the LIBRARY of a room it sees) in the host
# layer; each object is judged again when the table or the check changes.
function(trel_inroom target room)
  get_property(rooms GLOBAL PROPERTY trel_rooms)
  if(NOT room IN_LIST rooms)
    message(FATAL_ERROR "${target}: no room ${room}")
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT TREL_WIN32)
    get_property(dirs GLOBAL PROPERTY trel_room_${room}_dirs)
    target_include_directories(${target} BEFORE PRIVATE ${dirs})
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "^\\$<")
  set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${TREL_ROOMTABLE} ${TREL_ROOMCHECK}
               ${TREL_ROOMCHECK}.awk)
endfunction()
