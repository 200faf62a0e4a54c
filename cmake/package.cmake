# The Debian package: `cpack` in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package-deb.sh does both).
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VENDOR Kestrum)
set(CPACK_PACKAGE_CONTACT "Kestrum developers <developers@kestrum.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merges the short cues of SRT subtitle files into long blocks")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrum turns the hundreds of short cues of a subtitle (SRT) file into a
handful of long blocks, each ending just after a multiple of N minutes.
It has a window (kestrum) for one file or a batch, and a command line
(kestrum-condense).")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its SVG icon plugin at run time, where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)

# Where Debian looks for a package's licence.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrum
        RENAME copyright)
include(CPack)
