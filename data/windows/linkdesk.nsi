; The Windows installer. scripts/windows-installer.sh builds it with makensis, defining VERSION,
; OUTFILE and the two generated lists of the program folder's files: INSTALL_FILES (what to
; install) and UNINSTALL_FILES (what to remove). The user chooses an installation for all users
; or for one (on the command line /AllUsers or /CurrentUser; /S installs silently); uid.ini in the
; program folder tells the program which data folder that gives. The uninstaller removes what
; was installed and leaves the data folder, with the user's configuration, alone.
; A 64-bit installer for a 64-bit program (and for Wine without 32-bit support).
Target amd64-unicode
!define APP_NAME "Linkdesk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmark Linkdesk"
; The installation identifier: the data folder is Quillmark\Linkdesk_1 in the application-data
; folder of the user, or of all users.
!define INSTALLATION_UID "1"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Quillmark\Linkdesk"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Linkdesk"
  !include "${INSTALL_FILES}"
  SetOutPath "$INSTDIR"
  Delete "$INSTDIR\uid.ini"
  WriteINIStr "$INSTDIR\uid.ini" "Settings" "UID" "${INSTALLATION_UID}"
  ${If} $MultiUser.InstallMode == "AllUsers"
    WriteINIStr "$INSTDIR\uid.ini" "Settings" "Allusers" "A"
  ${EndIf}
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\linkdesk.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Quillmark"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; File by file: the folder may hold what someone else put there.
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uid.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
