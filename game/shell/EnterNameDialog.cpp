// The name dialog: full screen, the task bar and the input panel offered while it is up.
#include "game/shell/EnterNameDialog.h"

#include "engine/core/LanguageTable.h"
#include "game/shell/GameResources.h"
#include "game/shell/PdaApp.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

namespace {

WideString s_heroNameText;

// While the dialog is up the player needs the task bar and the input panel's button.
constexpr DWORD kDialogShellFlags = SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON;
// What the game's own window hides: the task bar, the input panel's button and the start icon.
constexpr DWORD kGameShellFlags = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON;

void initDialog(HWND dialog) {
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
    SHInitDialog(&info);
    SetDlgItemTextW(dialog, kNameLabel, translate("Enter Your Name").c_str());
}

void closeDialog(HWND dialog, INT_PTR result) {
    SHFullScreen(dialog, kGameShellFlags);
    EndDialog(dialog, result);
}

void takeName(HWND dialog) {
    char16_t buffer[kHeroNameLength + 1] = {};
    GetDlgItemTextW(dialog, kNameEdit, buffer, int(kHeroNameLength + 1));
    s_heroNameText = buffer;
    mapCharacters(s_heroNameText);
}

INT_PTR nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        initDialog(dialog);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            SHFullScreen(dialog, kDialogShellFlags);
            SHSipPreference(dialog, SIP_UP);
        }
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            takeName(dialog);
            closeDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            closeDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

const WideString& heroNameText() {
    return s_heroNameText;
}

void resetHeroNameText() {
    s_heroNameText.clear();
}

bool runEnterNameDialog() {
    PdaApp* application = pdaApp();
    if (application)
        application->setModalDialogOpen(true);
    INT_PTR result =
        DialogBoxParamW(application ? application->instance() : nullptr, MAKEINTRESOURCEW(kNameDialog),
                        application ? application->window() : nullptr, nameDialogProc, 0);
    if (application)
        application->setModalDialogOpen(false);
    return result == IDOK;
}
