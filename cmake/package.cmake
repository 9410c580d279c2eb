# What a user installs: the host build's program, manual page and papers (cmake --install, and a
# .deb through CPack), or the Windows build's exe with its Polish read-me in a zip.
set(TREL_VERSION 1.1)
set(TREL_DEBREVISION 1)

# What the terminal program's --version says of its build: the version above, the commit the
# sources were configured at when they are a git checkout (a new commit configures anew), and
# the compiler.
if(NOT TREL_WIN32)
  execute_process(COMMAND git rev-parse --short HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE gitrc)
  set(build "${TREL_VERSION}")
  if(gitrc EQUAL 0 AND commit)
    string(APPEND build " (commit ${commit})")
    # HEAD, and the branch it names, change with each commit.
    execute_process(COMMAND git symbolic-ref -q HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND git rev-parse --git-path HEAD --git-path ${ref}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE heads
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE "\n" ";" heads "${heads}")
    foreach(f ${heads})
      get_filename_component(f ${f} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
      if(EXISTS ${f})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
      endif()
    endforeach()
  endif()
  string(APPEND build ", ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
  string(APPEND build ", ${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR}")
  target_compile_definitions(hostterm PRIVATE TREL_VERSION="${TREL_VERSION}" TREL_BUILD="${build}")
endif()
set(TREL_MAINTAINER "The Trelmowa developers <trelmowa@example.org>")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(GNUInstallDirs)
# Where the terminal program finds its translations once installed, from its own folder: the
# same from a .deb in /usr as from an install under any other prefix.
if(NOT TREL_WIN32)
  file(RELATIVE_PATH localerel ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
  target_compile_definitions(hostterm PRIVATE TREL_LOCALEREL="${localerel}")
endif()

set(CPACK_PACKAGE_NAME trelmowa)
set(CPACK_PACKAGE_VENDOR "The Trelmowa developers")
set(CPACK_PACKAGE_VERSION ${TREL_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small keyboard-driven file browser with a Polish interface")

if(TREL_WIN32)
  # The read-me is kept in UTF-8 with LF; Windows reads a text without a byte-order mark in its
  # ANSI code page (1250 in Poland), and older Notepads break lines at CR LF only, so it ships in
  # Windows-1250 with CR LF, the licence after it.
  set(czytaj ${CMAKE_BINARY_DIR}/CZYTAJ.txt)
  add_custom_command(OUTPUT ${czytaj}
    COMMAND iconv -f UTF-8 -t CP1250 -o ${czytaj} ${CMAKE_SOURCE_DIR}/docs/CZYTAJ.txt
            ${CMAKE_SOURCE_DIR}/LICENSE
    COMMAND sed -i "s/$/\\r/" ${czytaj}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/CZYTAJ.txt ${CMAKE_SOURCE_DIR}/LICENSE
    VERBATIM)
  add_custom_target(packagedocs ALL DEPENDS ${czytaj})

  install(TARGETS trelmowa RUNTIME DESTINATION .)
  install(FILES ${czytaj} DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME trelmowa-${TREL_VERSION}-win32)
else()
  # Debian wants its manual pages and changelog compressed at the highest level, with no name
  # or time stamp inside, so that the same sources give the same package.
  set(manpage ${CMAKE_BINARY_DIR}/trelmowa.1)
  set(changelog ${CMAKE_BINARY_DIR}/changelog.Debian)
  add_custom_command(OUTPUT ${manpage}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/trelmowa.1 ${manpage}
    COMMAND gzip -9nf ${manpage}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/trelmowa.1
    VERBATIM)
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${changelog}
    COMMAND gzip -9nf ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    VERBATIM)
  add_custom_target(packagedocs ALL DEPENDS ${manpage}.gz ${changelog}.gz)

  # Debian's copyright file in its machine-readable form, made from LICENSE: the holder from its
  # copyright line, the terms from the permission notice on, each line indented, "." for a gap.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" found "${licence}")
  set(holder ${CMAKE_MATCH_1})
  string(FIND "${licence}" "Permission is hereby granted" at)
  string(SUBSTRING "${licence}" ${at} -1 terms)
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  set(copyright ${CMAKE_BINARY_DIR}/copyright)
  file(CONFIGURE OUTPUT ${copyright} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Trelmowa
Upstream-Contact: @TREL_MAINTAINER@

Files: *
Copyright: @holder@
License: Expat
 @terms@
")

  install(TARGETS trelmowa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${TREL_MO} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/pl/LC_MESSAGES)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${copyright}
                ${changelog}.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${TREL_DEBREVISION})
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TREL_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # CPack puts the summary in front as the synopsis; this is the long description, wrapped as
  # Debian shows it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trelmowa lists the current folder in the upper half of the terminal and shows
the first 20 KB of a picked file in the lower half. Enter opens a file or
enters a folder, Backspace goes up, F2 or F6 renames a file and F8 or Delete
deletes one after a question. It keeps no settings and changes the file system
only where the user asks for it.

It is the Linux build of a small Windows program, whose Polish texts it keeps
and whose behaviour it follows.")
endif()
include(CPack)
