# The rooms of the tree and what each may include, from the bottom up: a room sees only rooms
# declared before it, so nothing runs back up. The build holds it (cmake/includes.cmake says how
# and what each word means): the compiler's own record of what each file read is judged against
# this table, on both targets. scripts/rooms prints it, and what each room's files include.
#
#   room      its targets                  may include besides its own files
#   windows   (host/include: windows.h)    the C and C++ library
#   res       trelres                      nothing
#   text      text                         the C and C++ library
#   rt        rt, rtentry                  text, windows.h, the C and C++ library; the platform in
#                                          its fault files alone
#   okvero    okvero                       text, windows.h, the C and C++ library
#   app       app                          okvero, rt, text, windows.h, the C and C++ library
#   kernel32  hostkernel32                 windows.h, the platform
#   layout    hostlayout                   codepage.h, the C and C++ library
#   front     (host/front.h: the contract) layout.h, windows.h, the C and C++ library
#   user32    hostuser32                   front.h, layout.h, kernel.h, codepage.h, windows.h, the
#                                          platform
#   headless  hostheadless                 front.h, layout.h, windows.h, the platform
#   term      hostterm                     front.h, layout.h, kernel.h, codepage.h, windows.h, the
#                                          platform; it exports keytable.h, the table of its own
#                                          keys, which a room above adds to, and room.h, its
#                                          other calls for a room (a field, the status row)
#   cmds      cmds, cmdsbase               windows.h, kernel.h, codepage.h, the terminal's keytable.h
#                                          and room.h, user32's lbview.h, the C and C++ library: the
#                                          folder list's commands, above the layer; it exports cmds.h,
#                                          its pieces of Win32 calls alone, which its tests call
#   bench     the benches                  windows.h, the platform
#   tests     every *_test and *_prog      all of the above, five private headers named (kernel32's
#                                          two for the tests' own CreateProcessA)
#
# A room is its folders; it exports named headers, not folders. The C and C++ library is the
# standard headers alone; the platform is any header of the compiler's library (POSIX, Linux).

trel_room(windows FILES host/include EXPORTS host/include/windows.h LIBRARY windows.h PURE)
trel_room(res FILES res PURE)
trel_room(text FILES text PURE
          EXPORTS text/shortstr.h text/polish.h text/textunit.h text/iomsg.h)
trel_room(rt FILES rt SEES text windows PURE PLATFORM rt/fault_host.cpp rt/fault_win32.cpp
          EXPORTS rt/files.h rt/frame.h)
trel_room(okvero FILES okvero SEES text windows PURE EXPORTS okvero/okvero.h)
trel_room(app FILES app SEES okvero rt text windows PURE)
trel_room(kernel32 FILES host/kernel32 SEES windows
          EXPORTS host/kernel32/kernel.h host/kernel32/codepage.h)
trel_room(layout FILES host/layout SEES host/kernel32/codepage.h PURE
          EXPORTS host/layout/layout.h)
trel_room(front FILES host/front.h SEES layout windows PURE EXPORTS host/front.h)
trel_room(user32 FILES host/user32 SEES front layout kernel32 windows
          EXPORTS host/user32/lbview.h)
trel_room(headless FILES host/headless SEES front layout windows)
trel_room(term FILES host/term SEES front layout kernel32 windows
          EXPORTS host/term/keytable.h host/term/room.h)
trel_room(cmds FILES cmds SEES windows kernel32 term user32 PURE EXPORTS cmds/cmds.h)
trel_room(bench FILES bench SEES windows host/user32/lbview.h)
trel_room(tests FILES tests
          SEES app/app.h host/term/term.h host/user32/user.h host/kernel32/handles.h
               host/kernel32/hostwin.h okvero rt text front layout kernel32 term cmds windows)
trel_roomtable()
