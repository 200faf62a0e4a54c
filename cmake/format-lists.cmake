# Writes the lists that name the formats read outside the code from what
# kestrum-format-lists prints of the table: the lists themselves
# (format-lists.txt, which the install checks and the test scripts.format_lists
# read), the desktop entry and the installer's "Open with" extensions.
# Run by the build: cmake -DLISTER=... [-DEMULATOR=...] -DSOURCE_DIR=...
#                         -DOUTPUT_DIR=... -P cmake/format-lists.cmake
execute_process(COMMAND ${EMULATOR} ${LISTER} OUTPUT_VARIABLE lists COMMAND_ERROR_IS_FATAL ANY)
# A Windows program's standard output ends its lines with CR LF.
string(REPLACE "\r" "" lists "${lists}")
file(WRITE ${OUTPUT_DIR}/format-lists.txt "${lists}")

function(list_value name out)
  string(REGEX MATCH "(^|\n)${name}=([^\n]*)" found "${lists}")
  if(NOT found)
    message(FATAL_ERROR "${LISTER} printed no ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

list_value(mime-types KESTRUM_MIME_TYPES)
list_value(keywords KESTRUM_FORMAT_KEYWORDS)
list_value(open-with open_with)
set(KESTRUM_OPEN_WITH_INSERTS "")
string(REPLACE " " ";" open_with "${open_with}")
foreach(extension IN LISTS open_with)
  string(APPEND KESTRUM_OPEN_WITH_INSERTS "  !insertmacro \${MACRO} \"${extension}\"\n")
endforeach()

configure_file(${SOURCE_DIR}/app/kestrum.desktop.in ${OUTPUT_DIR}/kestrum.desktop @ONLY)
configure_file(${SOURCE_DIR}/cmake/open-with-types.nsh.in ${OUTPUT_DIR}/open-with-types.nsh @ONLY)
