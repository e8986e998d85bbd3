; The Aurivo setup program. Built by make_packages.cmake with
;   makensis /DVERSION=X.Y.Z /DSTAGE=folder /DOUTFILE=file aurivo.nsi
; where STAGE holds the portable folder's files.
;
; Layout of an installation:
;   $INSTDIR\VERSION\   aurivoctl.exe, aurivo.dll, exclude.cfg (and themes.cfg),
;                       aurivo64.dll and aurivohost64.exe (the hook host that
;                       the controller starts on a 64-bit Windows only)
;   $INSTDIR\tools\     aurivo-check.exe, aurivo-forth.exe
;   $INSTDIR\themes\    the bundled themes (and the theme template)
;   $INSTDIR\docs\      the theme author's reference, when there is one
;   $INSTDIR\Uninstall.exe
; Programs keep the hook library they once loaded until they end, and they
; know it by its full path. A new version's library therefore lives in a
; folder of its own: a program that still holds the old one loads the new
; one beside it when the new controller starts, instead of taking the old
; one for it.
;
; Command line: /S silent, /D=folder, /ALLUSERS (per machine, needs
; administrator rights), /NOLOGON (no start at log-on).
; Uninstaller: /S silent, /REMOVESETTINGS also removes the user's settings.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include Sections.nsh
!include MUI2.nsh

!define PRODUCT "Aurivo"
!define PUBLISHER "Orlevan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Aurivo"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Orlevan\Aurivo"
!define CONTROLLER_CLASS "TAurivoController"
!define ENDSESSION_LOGOFF 0x80000000
!define SYNCHRONIZE 0x00100000

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

Var AllUsers        ; 1 for a per-machine installation
Var WasRunning      ; 1 when a running Aurivo was stopped
Var OldVersion      ; the version found installed here, if any
Var RootKey         ; HKCU or HKLM, as text, for messages only

!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${VERSION}\aurivoctl.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Aurivo now"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; ---------------------------------------------------------------------------
; Shared by the setup program and the uninstaller.

; Stops a running controller the way a log-off does: every top-level window
; of its process is asked whether the session may end and told that it
; ends, so that the controller asks nothing; then its main window is closed
; and the controller gives every program its own frame back as it exits.
; Sets $WasRunning; aborts when a controller does not stop.
!macro StopAurivo un
Function ${un}StopAurivo
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $WasRunning 0
  StrCpy $5 0
  ${Do}
    FindWindow $0 "${CONTROLLER_CLASS}"
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    StrCpy $WasRunning 1
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
    System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2'
    ${ForEach} $4 0 1 + 1
      StrCpy $3 0
      ${Do}
        System::Call 'user32::FindWindowExW(p 0, p r3, p 0, p 0) p .r3'
        ${If} $3 = 0
          ${Break}
        ${EndIf}
        System::Call 'user32::GetWindowThreadProcessId(p r3, *i .r6)'
        ${If} $6 = $1
          ${If} $4 = 0
            SendMessage $3 ${WM_QUERYENDSESSION} 0 ${ENDSESSION_LOGOFF} /TIMEOUT=5000
          ${Else}
            SendMessage $3 ${WM_ENDSESSION} 1 ${ENDSESSION_LOGOFF} /TIMEOUT=5000
          ${EndIf}
        ${EndIf}
      ${Loop}
    ${Next}
    System::Call 'user32::PostMessageW(p r0, i ${WM_CLOSE}, p 0, p 0)'
    ${If} $2 <> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i 20000) i .r3'
      System::Call 'kernel32::CloseHandle(p r2)'
    ${Else}
      Sleep 1000
    ${EndIf}
    IntOp $5 $5 + 1
    ${If} $5 >= 5
      FindWindow $0 "${CONTROLLER_CLASS}"
      ${If} $0 <> 0
        MessageBox MB_ICONSTOP|MB_OK "Aurivo is still running and did not stop. Close it from its icon in the notification area, then run this program again." /SD IDOK
        SetErrorLevel 2
        Quit
      ${EndIf}
    ${EndIf}
  ${Loop}
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro StopAurivo ""
!insertmacro StopAurivo "un."

; Takes the hook libraries of a version folder out of the way: aurivo.dll,
; aurivo64.dll and the copies an earlier setup moved aside (aurivo.dll.N.old,
; aurivo64.dll.N.old). A copy that some program still has loaded cannot be
; deleted, but it can be renamed: it goes to the folder on the stack, under a
; new LIBRARY.N.old name, and is deleted at the next restart where that is
; allowed; the controller deletes such copies beside it when it starts.
; Nothing is ever written over a loaded library.
;   Push "folder for copies in use"
;   Push "version folder"
;   Call ClearLibraries
!macro ClearLibraries un
Function ${un}MoveAside ; $1 the file, $2 the folder for it, $7 the library's name
  Push $3
  Push $4
  ClearErrors
  Delete "$1"
  ${If} ${FileExists} "$1"
    StrCpy $4 1
    ${Do}
      StrCpy $3 "$2\$7.$4.old"
      ${IfNot} ${FileExists} "$3"
        ${Break}
      ${EndIf}
      IntOp $4 $4 + 1
    ${Loop}
    CreateDirectory "$2"
    ClearErrors
    Rename "$1" "$3"
    ${IfNot} ${Errors}
      Delete /REBOOTOK "$3"
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
FunctionEnd

Function ${un}ClearLibrary ; $0 the version folder, $2 the folder for copies in use, $7 the library's name
  ${If} ${FileExists} "$0\$7"
    StrCpy $1 "$0\$7"
    Call ${un}MoveAside
  ${EndIf}
  ${If} $0 != $2
    FindFirst $5 $6 "$0\$7.*.old"
    ${DoWhile} $6 != ""
      StrCpy $1 "$0\$6"
      Call ${un}MoveAside
      FindNext $5 $6
    ${Loop}
    FindClose $5
  ${Else}
    Delete "$0\$7.*.old"
  ${EndIf}
FunctionEnd

Function ${un}ClearLibraries
  Exch $0 ; the version folder
  Exch
  Exch $2 ; the folder for copies in use
  Push $1
  Push $5
  Push $6
  Push $7
  StrCpy $7 "aurivo.dll"
  Call ${un}ClearLibrary
  StrCpy $7 "aurivo64.dll"
  Call ${un}ClearLibrary
  Pop $7
  Pop $6
  Pop $5
  Pop $1
  Pop $2
  Pop $0
FunctionEnd
!macroend
!insertmacro ClearLibraries ""
!insertmacro ClearLibraries "un."

; ---------------------------------------------------------------------------
; Setup.


; 1 when the text on the stack is a version folder's name (digits and dots,
; beginning with a digit), else 0; what the registry says is never taken for
; a path of its own.
Function IsVersionName
  Exch $0
  Push $1
  Push $2
  StrCpy $2 0
  ${If} $0 == ""
    StrCpy $0 0
  ${Else}
    ${Do}
      StrCpy $1 $0 1 $2
      ${If} $1 == ""
        StrCpy $0 1
        ${Break}
      ${EndIf}
      ${If} $1 == "."
        ${If} $2 = 0
          StrCpy $0 0
          ${Break}
        ${EndIf}
      ${ElseIf} $1 S< "0"
      ${OrIf} $1 S> "9"
        StrCpy $0 0
        ${Break}
      ${EndIf}
      IntOp $2 $2 + 1
    ${Loop}
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Section "Aurivo" SecMain
  SectionIn RO
  Call StopAurivo

  ; The binaries of this version.
  StrCpy $R9 "$INSTDIR\${VERSION}"
  SetOutPath "$R9"
  Push "$R9"
  Push "$R9"
  Call ClearLibraries
  SetOverwrite on
  File "${STAGE}\aurivoctl.exe"
  File "${STAGE}\aurivo.dll"
  ; The 64-bit pieces go onto every machine: the controller starts the host
  ; only on a 64-bit Windows.
  File "${STAGE}\aurivo64.dll"
  File "${STAGE}\aurivohost64.exe"
  File "${STAGE}\exclude.cfg"

  SetOutPath "$INSTDIR\tools"
  File "${STAGE}\aurivo-check.exe"
  File "${STAGE}\aurivo-forth.exe"

  ; An earlier installation's bundled themes and reference are replaced as a
  ; whole; folders the setup program did not make are left alone.
  ${If} $OldVersion != ""
  ${AndIf} ${FileExists} "$INSTDIR\Uninstall.exe"
    RMDir /r "$INSTDIR\themes"
    RMDir /r "$INSTDIR\docs"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\themes"
!if /FileExists "${STAGE}\docs\*"
  File /r "${STAGE}\docs"
!endif

  ; The version installed before: the user's configuration files come
  ; along, its library is taken out of the way, its folder goes.
  Push $OldVersion
  Call IsVersionName
  Pop $R1
  ${If} $R1 = 1
  ${AndIf} $OldVersion != "${VERSION}"
  ${AndIf} ${FileExists} "$INSTDIR\$OldVersion\aurivoctl.exe"
    ${If} ${FileExists} "$INSTDIR\$OldVersion\exclude.cfg"
      CopyFiles /SILENT "$INSTDIR\$OldVersion\exclude.cfg" "$R9\exclude.cfg"
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\$OldVersion\themes.cfg"
      CopyFiles /SILENT "$INSTDIR\$OldVersion\themes.cfg" "$R9\themes.cfg"
    ${EndIf}
    Push "$R9"
    Push "$INSTDIR\$OldVersion"
    Call ClearLibraries
    SetOutPath "$INSTDIR"
    RMDir /r /REBOOTOK "$INSTDIR\$OldVersion"
  ${EndIf}

  SetOutPath "$R9"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$R9\aurivoctl.exe" "" "$R9\aurivoctl.exe" 0 SW_SHOWNORMAL "" "Aurivo Control Panel"

  ; A first installation starts with the bundled theme; settings the user
  ; already has stay as they are.
  ReadRegStr $R1 HKCU "${SETTINGS_KEY}\0.1\Config" "Theme"
  ${If} $R1 == ""
    WriteRegStr HKCU "${SETTINGS_KEY}\0.1\Config" "Theme" "$INSTDIR\themes\default\default.lyt"
    WriteRegStr HKCU "${SETTINGS_KEY}\0.1\Config" "Enabled" "1"
  ${EndIf}

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ${If} $AllUsers = 1
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$R9\aurivoctl.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${Else}
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$R9\aurivoctl.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${EndIf}
SectionEnd

Section "Start Aurivo when I log on" SecLogon
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${VERSION}\aurivoctl.exe"'
SectionEnd

Section "-Finish"
  ${IfNot} ${SectionIsSelected} ${SecLogon}
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $R1 $R2 $R3
  ${If} $AllUsers = 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$R1"
  ${Else}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$R1"
  ${EndIf}
  ; Aurivo was running before: it runs again, now the new version.
  ${If} $WasRunning = 1
    SetOutPath "$INSTDIR\${VERSION}"
    Exec '"$INSTDIR\${VERSION}\aurivoctl.exe"'
  ${EndIf}
SectionEnd

Function .onInit
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  UserInfo::GetAccountType
  Pop $R1
  ${If} $AllUsers = 1
  ${AndIf} $R1 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "Installing Aurivo for all users needs administrator rights." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  ${If} $AllUsers = 0
  ${AndIf} $R1 == "Admin"
  ${AndIfNot} ${Silent}
    MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 "Install Aurivo for all users of this computer?$\r$\n$\r$\nChoose No to install it for yourself only." IDNO +2
    StrCpy $AllUsers 1
  ${EndIf}

  ${If} $AllUsers = 1
    SetShellVarContext all
    StrCpy $RootKey "HKLM"
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $OldVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    StrCpy $R3 "$PROGRAMFILES\${PRODUCT}"
  ${Else}
    SetShellVarContext current
    StrCpy $RootKey "HKCU"
    ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    StrCpy $R3 "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
  ; /D= has set $INSTDIR already and wins; otherwise an upgrade goes where
  ; the installed version is.
  ${If} $INSTDIR == "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${If} $R2 != ""
      StrCpy $INSTDIR $R2
    ${Else}
      StrCpy $INSTDIR $R3
    ${EndIf}
  ${EndIf}
  ; An installation elsewhere is not upgraded by this one.
  ${If} $R2 != $INSTDIR
    StrCpy $OldVersion ""
  ${EndIf}

  ClearErrors
  ${GetOptions} $R0 "/NOLOGON" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecLogon}
  ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "The controller, the window decoration libraries, the bundled themes and the tools for theme authors."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecLogon} "Starts Aurivo each time you log on to Windows."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; ---------------------------------------------------------------------------
; Uninstaller.


Section "un.Aurivo" UnSecMain
  SectionIn RO
  Call un.StopAurivo

  ; Every version folder the uninstaller finds: a library still loaded in
  ; some program is moved to the temporary folder and deleted at restart.
  FindFirst $0 $1 "$INSTDIR\*.*"
  ${DoWhile} $1 != ""
    ${If} $1 != "."
    ${AndIf} $1 != ".."
    ${AndIf} ${FileExists} "$INSTDIR\$1\aurivoctl.exe"
      Push "$TEMP"
      Push "$INSTDIR\$1"
      Call un.ClearLibraries
      Delete "$INSTDIR\$1\aurivoctl.exe"
      Delete "$INSTDIR\$1\aurivohost64.exe"
      Delete "$INSTDIR\$1\exclude.cfg"
      Delete "$INSTDIR\$1\themes.cfg"
      RMDir /REBOOTOK "$INSTDIR\$1"
    ${EndIf}
    FindNext $0 $1
  ${Loop}
  FindClose $0

  RMDir /r "$INSTDIR\tools"
  RMDir /r "$INSTDIR\themes"
  RMDir /r "$INSTDIR\docs"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${If} $AllUsers = 1
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd

Section /o "un.Remove my Aurivo settings" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Orlevan"
SectionEnd

Function un.onInit
  ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R2 == $INSTDIR
    SetShellVarContext all
    StrCpy $AllUsers 1
    ReadRegStr $OldVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      MessageBox MB_ICONSTOP|MB_OK "Aurivo was installed for all users: removing it needs administrator rights." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
  ${Else}
    SetShellVarContext current
    StrCpy $AllUsers 0
    ReadRegStr $OldVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVESETTINGS" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecMain} "Removes Aurivo's programs, themes, shortcut and start at log-on."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "Also removes your Aurivo settings (the chosen theme and options)."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
