# What `cmake --install` puts under its prefix, and the Debian package that
# CPack makes of the same (`cpack -G DEB` in the build folder).
install(TARGETS fretix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/chdcht.dat data/chrdbs.dat DESTINATION ${FRETIX_DATA_INSTALL_DIR})

# The manual page is installed compressed, as man finds it and as a Debian
# package must hold it.
find_program(FRETIX_GZIP gzip REQUIRED)
set(FRETIX_PAGE_GZ ${CMAKE_BINARY_DIR}/fretix.1.gz)
add_custom_command(OUTPUT ${FRETIX_PAGE_GZ}
                   COMMAND ${CMAKE_COMMAND} -DGZIP=${FRETIX_GZIP} -DIN=${CMAKE_SOURCE_DIR}/doc/fretix.1
                           -DOUT=${FRETIX_PAGE_GZ} -P ${CMAKE_SOURCE_DIR}/cmake/compress_page.cmake
                   DEPENDS doc/fretix.1 cmake/compress_page.cmake VERBATIM)
add_custom_target(fretix_manual ALL DEPENDS ${FRETIX_PAGE_GZ})
install(FILES ${FRETIX_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Who made it and on what terms, in the forms a Debian package holds them:
# the copyright file in the machine-readable format, made from LICENSE, and
# the changelog compressed as the manual page is. The address names no
# person and no mailbox that exists (the top-level domain "invalid" is kept
# for that); it has a host of two labels, as lintian asks of an address.
set(FRETIX_CONTACT fretix@fretix.invalid)
set(FRETIX_COPYRIGHT ${CMAKE_BINARY_DIR}/copyright)
add_custom_command(OUTPUT ${FRETIX_COPYRIGHT}
                   COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${FRETIX_COPYRIGHT}
                           -DCONTACT=${FRETIX_CONTACT} -P ${CMAKE_SOURCE_DIR}/cmake/debian_copyright.cmake
                   DEPENDS LICENSE cmake/debian_copyright.cmake VERBATIM)
set(FRETIX_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${FRETIX_CHANGELOG_GZ}
                   COMMAND ${CMAKE_COMMAND} -DGZIP=${FRETIX_GZIP} -DIN=${CMAKE_SOURCE_DIR}/packaging/changelog
                           -DOUT=${FRETIX_CHANGELOG_GZ} -P ${CMAKE_SOURCE_DIR}/cmake/compress_page.cmake
                   DEPENDS packaging/changelog cmake/compress_page.cmake VERBATIM)
add_custom_target(fretix_package_files ALL DEPENDS ${FRETIX_COPYRIGHT} ${FRETIX_CHANGELOG_GZ})
install(FILES ${FRETIX_COPYRIGHT} ${FRETIX_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What only the package holds (component debian, which `cmake --install`
# leaves out): what lintian is to know of it, and the program without the
# sections a Debian package does not ship (the compilers' names, the notes),
# as Debian's own tools strip them.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME fretix COMPONENT debian EXCLUDE_FROM_ALL)
find_program(FRETIX_STRIP NAMES ${CMAKE_STRIP} strip REQUIRED)
install(CODE "execute_process(COMMAND ${FRETIX_STRIP} --strip-unneeded --remove-section=.comment
                              --remove-section=.note
                              \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/fretix
                              COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME fretix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Fretix developers")
set(CPACK_PACKAGE_CONTACT "The Fretix developers <${FRETIX_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen terminal editor for guitar tablature")
set(CPACK_PACKAGE_DESCRIPTION
    "Fretix edits tablature for the six-string guitar in standard tuning on an
80 x 25 text screen in the 16 PC colours: fret digits and playing marks
(bends, slides, hammer-ons, pull-offs, vibrato, mutes, taps, measure bars)
typed into twenty staves, paged through two at a time. A Chord Solver names
the chords a column of notes could be, from a chord chart; a Chord Maker
writes fingerings from a chord database into the piece and adds new ones.
Pieces are saved as work files and written as plain-text tablature. The
default chord chart and chord database are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program is linked whole (FRETIX_STATIC): it needs no library of the
# system.
if(FRETIX_STATIC AND NOT FRETIX_SANITIZE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};fretix;Unspecified;/;${CMAKE_BINARY_DIR};fretix;debian;/")
include(CPack)
