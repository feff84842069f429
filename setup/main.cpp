// orvane-setup: the desktop setup launcher's program entry.
#include "platform/desktop/DesktopMain.h"
#include "setup/Launcher.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return setup::runLauncher(instance);
}

int main(int argc, char** argv) {
    return platform::desktopMain(argc, argv, WinMain);
}
