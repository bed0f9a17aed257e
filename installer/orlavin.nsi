; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Orlavin, made by the "installer" target of a
; Windows build (scripts/build-windows.sh). makensis is given VERSION, FILES
; (the lists of the installed files), ICON and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orlavin"
!include "${FILES}"

Name "Orlavin"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Orlavin"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Orlavin"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Orlavin Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "GPL-3.0-or-later"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    !insertmacro ORLAVIN_INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The program keeps its phone book, Phone.mdb, in the folder it starts
    ; in, so the Start menu starts it in a folder of its own under the
    ; user's application data, the same every time.
    SetShellVarContext current
    CreateDirectory "$APPDATA\Orlavin"
    SetOutPath "$APPDATA\Orlavin"
    CreateShortCut "$SMPROGRAMS\Orlavin.lnk" "$INSTDIR\Orlavin.exe" "" "$INSTDIR\Orlavin.exe" 0 \
        SW_SHOWNORMAL "" "Keep your contacts' telephone numbers and notes at hand"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Orlavin"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orlavin.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Orlavin developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program's files go; the phone books in the users' folders stay.
Section Uninstall
    !insertmacro ORLAVIN_UNINSTALL_FILES
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Orlavin.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
