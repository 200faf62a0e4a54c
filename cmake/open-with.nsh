; Puts Kestrum in Explorer's "Open with" list for .srt files without making
; it the program that opens them: the default stays the user's. The
; uninstaller takes out what this added and nothing more.
!ifndef KESTRUM_OPEN_WITH
!define KESTRUM_OPEN_WITH
!define KESTRUM_APPLICATION "Software\Classes\Applications\kestrum.exe"
!define KESTRUM_SRT "Software\Classes\.srt"

!macro AddOpenWith
  WriteRegStr SHCTX "${KESTRUM_APPLICATION}" "FriendlyAppName" "Kestrum"
  WriteRegStr SHCTX "${KESTRUM_APPLICATION}\shell\open\command" "" '"$INSTDIR\kestrum.exe" "%1"'
  WriteRegStr SHCTX "${KESTRUM_APPLICATION}\SupportedTypes" ".srt" ""
  WriteRegStr SHCTX "${KESTRUM_SRT}\OpenWithList\kestrum.exe" "" ""
!macroend

!macro RemoveOpenWith
  DeleteRegKey SHCTX "${KESTRUM_APPLICATION}"
  DeleteRegKey SHCTX "${KESTRUM_SRT}\OpenWithList\kestrum.exe"
  ; The .srt keys go only when nothing else is left in them.
  DeleteRegKey /ifempty SHCTX "${KESTRUM_SRT}\OpenWithList"
  DeleteRegKey /ifempty SHCTX "${KESTRUM_SRT}"
!macroend
!endif
