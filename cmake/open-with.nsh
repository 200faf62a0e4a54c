; Puts Kestrum in Explorer's "Open with" list for the subtitle files it reads
; without making it the program that opens them: the default stays the
; user's. The uninstaller takes out what this added and nothing more. The
; extensions are those of open-with-types.nsh, which the build writes.
!ifndef KESTRUM_OPEN_WITH
!define KESTRUM_OPEN_WITH
!define KESTRUM_APPLICATION "Software\Classes\Applications\kestrum.exe"

!macro AddOpenWithType EXTENSION
  WriteRegStr SHCTX "${KESTRUM_APPLICATION}\SupportedTypes" "${EXTENSION}" ""
  WriteRegStr SHCTX "Software\Classes\${EXTENSION}\OpenWithList\kestrum.exe" "" ""
!macroend

!macro RemoveOpenWithType EXTENSION
  DeleteRegKey SHCTX "Software\Classes\${EXTENSION}\OpenWithList\kestrum.exe"
  ; The extension's keys go only when nothing else is left in them.
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXTENSION}\OpenWithList"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXTENSION}"
!macroend

!macro AddOpenWith
  WriteRegStr SHCTX "${KESTRUM_APPLICATION}" "FriendlyAppName" "Kestrum"
  WriteRegStr SHCTX "${KESTRUM_APPLICATION}\shell\open\command" "" '"$INSTDIR\kestrum.exe" "%1"'
  !insertmacro ForEachOpenWithType AddOpenWithType
!macroend

!macro RemoveOpenWith
  DeleteRegKey SHCTX "${KESTRUM_APPLICATION}"
  !insertmacro ForEachOpenWithType RemoveOpenWithType
!macroend
!endif
