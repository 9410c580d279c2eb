# The rooms of the tree and what each may include, held by the build: a file finds on its include
# path only the headers of the rooms it may see, so a forbidden #include is "file not found".
#
#   room      its targets                 may include                                   windows.h
#   text      text                        text/                                         no
#   rt        rt, rtentry                 text/, rt/                                    yes
#   okvero    okvero                      text/, okvero/                                yes
#   app       app                         text/, rt/, okvero/, app/                     yes
#   res       trelres                     nothing                                       no
#   kernel32  hostkernel32                host/kernel32/                                yes
#   user32    hostuser32                  host/user32/, kernel.h, codepage.h, front.h   yes
#   headless  hostheadless                front.h, layout.h                             yes
#   term      hostterm                    host/term/, front.h, layout.h,                yes
#                                         kernel.h, codepage.h
#   tests     every *_test and *_prog     all of the above, tests/                      yes
#   bench     the benches                 nothing                                       yes
#
# front.h is host/front.h, which includes layout.h (host/user32/layout.h); kernel.h and codepage.h
# are host/kernel32's two headers for the rest of the layer (its others are its own).
#
# How: in each build folder (build/host, build/win32...), rooms/ROOM/ holds one small header for
# each header the room may see, at the real one's path from the tree's root, which includes the
# real one; a target of the room gets that folder alone on its include path. windows.h is
# host/include's on the host and MinGW's on Windows; a room without it gets rooms/nowindows/
# first on its path, where windows.h and each other name of host/include stop the compiler.
# Sources include a header by its path from the tree's root or by its bare name in their own
# folder, never by a path of their own (.. or /): cmake/includes.cmake fails the build on one.

set(TREL_ROOMS ${CMAKE_BINARY_DIR}/rooms)

# trel_room(NAME [WINDOWS] PATH...): the room NAME sees the headers at PATH (a folder: every
# header in it; a file: that header alone), each from the tree's root, and windows.h if WINDOWS.
function(trel_room name)
  cmake_parse_arguments(R "WINDOWS" "" "" ${ARGN})
  set(dir ${TREL_ROOMS}/${name})
  set(made)
  foreach(p ${R_UNPARSED_ARGUMENTS})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${p})
      file(GLOB_RECURSE hs CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${p}/*.h)
    elseif(EXISTS ${CMAKE_SOURCE_DIR}/${p})
      set(hs ${p})
    else()
      message(FATAL_ERROR "room ${name}: there is no ${p}")
    endif()
    foreach(h ${hs})
      file(CONFIGURE OUTPUT ${dir}/${h} CONTENT "#include \"${CMAKE_SOURCE_DIR}/${h}\"\n" @ONLY)
      list(APPEND made ${dir}/${h})
    endforeach()
  endforeach()
  # A header the room no longer sees (moved, renamed, or taken off its list) must not stay behind.
  file(GLOB_RECURSE old ${dir}/*)
  foreach(f ${old})
    if(NOT f IN_LIST made)
      file(REMOVE ${f})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY trel_room_${name} ${R_WINDOWS})
endfunction()

# The folder of a room without windows.h: the names of host/include, each an error.
file(GLOB winheaders RELATIVE ${CMAKE_SOURCE_DIR}/host/include ${CMAKE_SOURCE_DIR}/host/include/*.h)
foreach(h ${winheaders})
  file(CONFIGURE OUTPUT ${TREL_ROOMS}/nowindows/${h}
       CONTENT "#error \"this room includes nothing of windows.h (see cmake/rooms.cmake)\"\n" @ONLY)
endforeach()

# trel_inroom(TARGET ROOM): TARGET's sources see what ROOM may include, and nothing else of the tree.
function(trel_inroom target room)
  get_property(known GLOBAL PROPERTY trel_room_${room} SET)
  if(NOT known)
    message(FATAL_ERROR "${target}: no room ${room}")
  endif()
  get_property(windows GLOBAL PROPERTY trel_room_${room})
  target_include_directories(${target} PRIVATE ${TREL_ROOMS}/${room})
  if(NOT windows)
    target_include_directories(${target} BEFORE PRIVATE ${TREL_ROOMS}/nowindows)
  elseif(NOT TREL_WIN32)
    target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/host/include)
  endif()
endfunction()

set(frontend host/front.h host/layout/layout.h)
set(kernelside host/kernel32/kernel.h host/kernel32/codepage.h)
trel_room(text text)
trel_room(rt WINDOWS text rt)
trel_room(okvero WINDOWS text okvero)
trel_room(app WINDOWS text rt okvero app)
trel_room(res)
trel_room(kernel32 WINDOWS host/kernel32)
trel_room(layout host/layout host/kernel32/codepage.h)
trel_room(user32 WINDOWS host/user32 ${kernelside} ${frontend})
trel_room(headless WINDOWS ${frontend})
trel_room(term WINDOWS host/term ${frontend} ${kernelside})
trel_room(tests WINDOWS text rt okvero app host/kernel32 host/layout host/user32 host/front.h host/term tests)
trel_room(bench WINDOWS)
