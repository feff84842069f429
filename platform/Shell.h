// The handheld shell: the full-screen call, the full-screen dialog set-up and the input panel.
#pragma once

#include "platform/Types.h"

constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
constexpr DWORD SHIDIM_FLAGS = 0x0001;
constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
constexpr DWORD SHIDIF_SIPDOWN = 0x0008;
constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;

enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };

// Recorded only: the window keeps its place and size.
BOOL SHFullScreen(HWND window, DWORD state);
BOOL SHInitDialog(SHINITDLGINFO* info);
BOOL SHSipPreference(HWND window, SIPSTATE state);

namespace platform {

// What the shell was last asked (tests).
struct ShellRecord {
    HWND fullScreenWindow = nullptr;
    DWORD fullScreenFlags = 0;
    int fullScreenCalls = 0;
    HWND initDialogWindow = nullptr;
    DWORD initDialogFlags = 0;
    SIPSTATE sipState = SIP_UNCHANGED;
    int sipCalls = 0;
};
const ShellRecord& shellRecord();
void resetShellRecord();

} // namespace platform
