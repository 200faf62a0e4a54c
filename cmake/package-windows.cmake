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

# A 64-bit installer, so that it needs no 32-bit Windows subsystem (Wine's
# wow64 included) and writes to the 64-bit registry view like the programs.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Kestrum)
set(CPACK_NSIS_DISPLAY_NAME Kestrum)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/kestrum.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/kestrum.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME kestrum.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES kestrum Kestrum)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# Kestrum joins Explorer's "Open with" list for .srt; opening them stays with
# whatever program the user chose.
# Single quotes: CPack's configuration does not keep double ones.
set(open_with "!include '${PROJECT_SOURCE_DIR}/cmake/open-with.nsh'")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "${open_with}\n!insertmacro AddOpenWith")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "${open_with}\n!insertmacro RemoveOpenWith")

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
include(CPack)
