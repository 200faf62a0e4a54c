# Gives a Windows program its version resource (product name, version,
# description) and, when an .ico is named, its icon.
function(kestrum_add_windows_resources target_name file_description)
  cmake_parse_arguments(arg "" "ICON" "" ${ARGN})
  set(icon_line "")
  if(arg_ICON)
    set(icon_line "IDI_ICON1 ICON \"${arg_ICON}\"")
  endif()
  set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${target_name}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc_file} @ONLY)
  target_sources(${target_name} PRIVATE ${rc_file})
endfunction()
