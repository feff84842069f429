// The shell's full-screen and input-panel calls, recorded for the program and its tests.
#include "platform/Shell.h"

#include "platform/Window.h"

namespace {

platform::ShellRecord& record() {
    static platform::ShellRecord r;
    return r;
}

} // namespace

BOOL SHFullScreen(HWND window, DWORD state) {
    if (!IsWindow(window))
        return FALSE;
    record().fullScreenWindow = window;
    record().fullScreenFlags = state;
    record().fullScreenCalls++;
    return TRUE;
}

BOOL SHInitDialog(SHINITDLGINFO* info) {
    if (!info || !IsWindow(info->hDlg))
        return FALSE;
    record().initDialogWindow = info->hDlg;
    record().initDialogFlags = (info->dwMask & SHIDIM_FLAGS) ? info->dwFlags : 0;
    if (record().initDialogFlags & SHIDIF_SIZEDLGFULLSCREEN) {
        // A full-screen dialog covers the whole picture.
        SetWindowPos(info->hDlg, nullptr, 0, 0, GetSystemMetrics(SM_CYSCREEN), GetSystemMetrics(SM_CXSCREEN),
                     SWP_NOZORDER);
    }
    return TRUE;
}

BOOL SHSipPreference(HWND, SIPSTATE state) {
    record().sipState = state;
    record().sipCalls++;
    return TRUE;
}

namespace platform {

const ShellRecord& shellRecord() {
    return record();
}

void resetShellRecord() {
    record() = ShellRecord{};
}

} // namespace platform
