// The setup launcher: finds the application manager, lists the device configurations of the current
// directory in dialog 101 and starts the manager with the one the user chooses.
#pragma once

#include <string>

#include "platform/Dialog.h"
#include "setup/ConfigurationTable.h"

namespace setup {

constexpr int kManagerPathSize = 1024;
constexpr int kCurrentDirectorySize = 1024;

// Exit status of the launcher: the manager was started, or not (cancelled, nothing to start, not found).
constexpr int kExitStarted = 0;
constexpr int kExitNotStarted = 1;

// The launcher's desktop screen: square, so that a dialog centred on the screen's metrics is centred
// on the picture whichever way the picture is turned.
constexpr int kDesktopScreenSize = 320;

// The launcher's one state object.
struct Launcher {
    HINSTANCE instance = nullptr;
    std::string managerPath;
    ConfigurationTable configurations;
    bool managerStarted = false;
};
Launcher& launcher();
void resetLauncher(); // tests

// Reads the manager's path from the registry: true only for a REG_SZ default value.
bool findAppManager();
INT_PTR setupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void setDialogIcon(HWND dialog);
// Fills list 1001 with the configurations of the current directory; returns how many.
int listConfigurations(HWND dialog);
void centerDialog(HWND dialog);
bool onSetupCommand(HWND dialog, int controlId);
// Starts the manager with `argument` appended to its quoted path; the launcher does not wait.
void runAppManager(const std::string& argument);

// The whole program: registry lookup, then the modal dialog.
int runLauncher(HINSTANCE instance);

} // namespace setup
