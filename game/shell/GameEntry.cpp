// The program's entry: the single-instance check, then the application's whole run.
#include "game/shell/GameEntry.h"

int runGameEntry(GameApp& application, HINSTANCE instance, int showCommand) {
    if (HWND running = FindWindowW(application.windowClassName(), nullptr)) {
        SetForegroundWindow(running);
        ShowWindow(running, SW_SHOW);
        UpdateWindow(running);
        return 0;
    }
    setStartupRecord(instance, showCommand);
    if (application.init()) {
        application.run();
        application.destroy();
    }
    return 0;
}
