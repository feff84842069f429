// orvane: the game's program: its static objects, its entry, and the host entry that runs it.
#include "game/shell/GameEntry.h"
#include "game/shell/GamePointerSink.h"
#include "game/shell/GameResources.h"
#include "game/shell/RetryFileOpener.h"
#include "platform/host/HostMain.h"

namespace {

// Built before the entry runs, in this order, and destroyed in reverse order at exit.
GamePointerSink s_pointerSink;
RetryFileOpener s_fileOpener;
GameApp s_application(s_fileOpener);

} // namespace

// The program's entry, as the device calls it; the command line is not read.
int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    // On the device the resources are part of the program; here they are registered first.
    registerGameResources();
    return runGameEntry(s_application, instance, showCommand);
}

int main(int argc, char** argv) {
    // Installed, the game runs on a device root of the player's own, filled from the data installed
    // at this path from the program's folder.
    const platform::InstalledData installed{"orvane", ORVANE_DATA_FROM_PROGRAM};
    return platform::hostMain(argc, argv, WinMain, {}, installed);
}
