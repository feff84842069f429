// The setup launcher.
#include "setup/Launcher.h"

#include <cstring>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "platform/desktop/CurrentDirectory.h"
#include "platform/desktop/DesktopMessageBox.h"
#include "platform/desktop/FindFileA.h"
#include "platform/desktop/Process.h"
#include "platform/desktop/Registry.h"
#include "setup/SetupResources.h"

namespace setup {

namespace {

// Runs a modal dialog that offers the .ini files of the current directory and passes the chosen
// one to an external manager program. runLauncher resets the shared Launcher state, registers the
// resources, finds the manager's path and then opens the dialog, whose messages arrive in
// setupDialogProc. Initialising fills the list, and OK goes through startSelected to
// runAppManager. The outcome travels back in managerStarted, not in the dialog's result.
constexpr const char* kAppManagerKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";

// The current directory, whatever its length.
std::string currentDirectory() {
    std::vector<char> buffer(kCurrentDirectorySize);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    // On success the call returns the length without the ending zero; when the buffer is too small
    // it returns the size needed with the zero. A result not below the buffer size therefore means
    // nothing was copied, and one retry with that size follows. A failure returns 0 and ends as an
    // empty string.
    if (length >= buffer.size()) {
        buffer.resize(length);
        length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    return length < buffer.size() ? std::string(buffer.data(), length) : std::string();
}

void showError(const std::string& text, const char* caption) {
    MessageBoxA(nullptr, text.c_str(), caption, MB_ICONERROR);
}

// A name with a double quote cannot travel inside the quoted argument intact.
bool quotable(const std::string& text) {
    return text.find('"') == std::string::npos;
}

// Adds a row that knows its own file; false when the list took no row.
bool addConfiguration(HWND list, const std::string& fileName, const std::string& shownName) {
    LRESULT row = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shownName.c_str()));
    if (row < 0)
        return false;
    // The file is recorded after the row exists, so a refused row (a negative result) leaves no
    // unused entry in the table.
    int index = launcher().configurations.add(fileName);
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(row), index);
    return true;
}

// Starts the manager with the chosen row's own file; false when no row is chosen.
bool startSelected(HWND dialog) {
    HWND list = GetDlgItem(dialog, kConfigurationList);
    LRESULT row = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (row == LB_ERR)
        return false;
    // Item data is the table index stored by addConfiguration; an error result of -1 is outside
    // the table and gives no file.
    auto file =
        launcher().configurations.fileAt(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    if (!file)
        return false;
    // The listed name is relative, so the directory is put in front here; it has to be the same
    // current directory that listConfigurations searched.
    std::string path = currentDirectory() + "\\" + *file;
    if (quotable(path))
        runAppManager("\"" + path + "\"");
    else
        showError(path, "Can't run setup");
    // True means a row was acted on, even if an error was shown instead of a start; managerStarted
    // tells the two apart.
    return true;
}

} // namespace

// The state lives in one static object. resetLauncher assigns over it, so references stay valid
// while their contents change.
Launcher& launcher() {
    static Launcher state;
    return state;
}

void resetLauncher() {
    launcher() = Launcher();
}

bool findAppManager() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppManagerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // One byte more than the value may fill, so that a value filling the buffer still ends.
    char buffer[kManagerPathSize + 1] = {};
    DWORD size = kManagerPathSize;
    DWORD type = 0;
    LONG result = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // The reported size may or may not include an ending zero, so the path ends at the first zero
    // or at size, whichever comes first.
    launcher().managerPath.assign(buffer, strnlen(buffer, size));
    return true;
}

INT_PTR setupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        setDialogIcon(dialog);
        if (listConfigurations(dialog) == 0) {
            showError("Not found setup configurations", "Error");
            DestroyWindow(dialog);
        } else {
            centerDialog(dialog);
        }
        return TRUE;
    case WM_COMMAND:
        return onSetupCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_CLOSE:
        PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

void setDialogIcon(HWND dialog) {
    HICON icon = LoadIconA(launcher().instance, MAKEINTRESOURCEA(kSetupIcon));
    SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

int listConfigurations(HWND dialog) {
    HWND list = GetDlgItem(dialog, kConfigurationList);
    if (!list)
        return 0;
    // Cleared first so that the indexes given to the new rows start at 0 again.
    launcher().configurations.clear();
    int listed = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*.ini", &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // In a do-while loop, continue jumps to the condition, so a skipped entry still
            // advances the search.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !quotable(found.cFileName))
                continue;
            auto name = readConfigurationName(found.cFileName);
            if (name && addConfiguration(list, found.cFileName, *name))
                ++listed;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Selected after filling, because sorting may put a later file in the first row.
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    return listed;
}

void centerDialog(HWND dialog) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // Half of the space left over goes on each side: a dialog 200 wide on a 320 screen starts at
    // 60. A dialog larger than the screen gets a negative position.
    int x = (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2;
    SetWindowPos(dialog, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
}

// The dialog is destroyed after startSelected returns, since that reads the choice from the
// dialog's list. False tells the dialog procedure that the command was not handled.
bool onSetupCommand(HWND dialog, int controlId) {
    switch (controlId) {
    case IDOK:
        // With no row chosen nothing starts and the dialog stays for a choice.
        if (startSelected(dialog))
            DestroyWindow(dialog);
        return true;
    case IDCANCEL:
        DestroyWindow(dialog);
        return true;
    default:
        return false;
    }
}

void runAppManager(const std::string& argument) {
    const std::string& manager = launcher().managerPath;
    // Quotes keep a manager path with spaces together as the first argument; the caller has
    // already quoted its own argument.
    std::string line = "\"" + manager + "\" " + argument;
    // CreateProcessA takes a writable command line, so the text is copied into a buffer with its
    // own ending zero.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back(0);
    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(manager.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process)) {
        showError(manager, "Can't run setup");
        return;
    }
    launcher().managerStarted = true;
}

int runLauncher(HINSTANCE instance) {
    resetLauncher();
    launcher().instance = instance;
    // Must come before the dialog opens, because the template and the icon are looked up by their
    // ids.
    registerSetupResources();
    if (!findAppManager()) {
        showError("ceAppMgr.exe not found", "Error");
        return kExitNotStarted;
    }
    DialogBoxParamA(instance, MAKEINTRESOURCEA(kSetupDialog), nullptr, setupDialogProc, 0);
    return launcher().managerStarted ? kExitStarted : kExitNotStarted;
}

} // namespace setup
