# What a Windows user downloads: `cpack` in the Windows build folder makes
# kestrum-VERSION-win64.zip and the NSIS installer kestrum-VERSION-win64.exe
# (makensis from Debian's nsis package).
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VENDOR Kestrum)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merges the short cues of SRT subtitle files into long blocks")
set(CPACK_PACKAGE_FILE_NAME kestrum-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kestrum)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/cmake/installer-notice.txt)

# The installer is our own template (cmake/nsis/NSIS.template.in): per user
# without elevation by default, for all users on request.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kestrum)
# A 64-bit installer, so that it needs no 32-bit Windows subsystem (Wine's
# wow64 included) and writes to the 64-bit registry view like the programs.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Kestrum)
set(CPACK_NSIS_DISPLAY_NAME Kestrum)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/kestrum.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/kestrum.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME kestrum.exe)
# Kestrum joins Explorer's "Open with" list for the subtitle files it reads;
# opening them stays with whatever program the user chose.
# The extensions come from the table of formats read, written by the build.
# Single quotes: CPack's configuration does not keep double ones.
set(open_with "!include '${KESTRUM_FORMAT_LISTS_DIR}/open-with-types.nsh'")
string(APPEND open_with "\n!include '${PROJECT_SOURCE_DIR}/cmake/open-with.nsh'")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "${open_with}\n!insertmacro AddOpenWith")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "${open_with}\n!insertmacro RemoveOpenWith")

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# Qt, uchardet, expat and the MinGW-w64 runtime are linked into the programs, so their
# licences go with them. They were built from Debian's sources on this Debian
# host, whose copyright files and common licences are therefore at hand.
set(third_party_texts
    /usr/share/common-licenses/LGPL-3 LGPL-3.txt
    /usr/share/common-licenses/GPL-3 GPL-3.txt
    /usr/share/common-licenses/MPL-1.1 MPL-1.1.txt
    /usr/share/doc/qt6-base-dev/copyright qt6-base.copyright.txt
    /usr/share/doc/libuchardet-dev/copyright uchardet.copyright.txt
    /usr/share/doc/libexpat1-dev/copyright expat.copyright.txt
    /usr/share/doc/mingw-w64-common/copyright mingw-w64.copyright.txt)
while(third_party_texts)
  list(POP_FRONT third_party_texts source name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: the Windows packages carry it as licenses/${name}")
  endif()
  install(FILES ${source} DESTINATION licenses RENAME ${name})
endwhile()
function(debian_source_version package out)
  execute_process(COMMAND dpkg-query -W -f=\${source:Version} ${package}
                  OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${version} PARENT_SCOPE)
endfunction()
debian_source_version(qt6-base-dev qt_debian_version)
set(uchardet_debian_version ${UCHARDET_DEBIAN_VERSION})
set(expat_debian_version ${EXPAT_DEBIAN_VERSION})
string(REGEX REPLACE "[+~-].*" "" qt_version ${qt_debian_version})
configure_file(${PROJECT_SOURCE_DIR}/cmake/third-party-notice.txt.in third-party-notice.txt @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/third-party-notice.txt DESTINATION licenses
        RENAME NOTICE.txt)
# The installer's manifest for the Windows package manager, made with the
# packages; a release sets the folder its installers are downloaded from.
set(KESTRUM_DOWNLOAD_URL "https://kestrum.invalid/download" CACHE STRING
    "Where a release's installers are downloaded from, each under VERSION/")
set(CPACK_KESTRUM_DOWNLOAD_URL ${KESTRUM_DOWNLOAD_URL})
set(CPACK_KESTRUM_FORMAT_LISTS ${KESTRUM_FORMAT_LISTS_DIR}/format-lists.txt)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/winget-manifest.cmake)
include(CPack)
