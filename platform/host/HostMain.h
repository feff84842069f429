// The host entry: reads the host options, sets up the simulated device, then runs the program's WinMain.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/host/PlayerRoot.h"

namespace platform {

using WinMainFunction = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

struct HostOptions {
    std::string root = ".";
    bool rootGiven = false; // --root was given
    int scale = 2;
    int screenWidth = 240;
    int screenHeight = 320;
    bool headless = false;
    std::string script;
    std::string frames;
    bool help = false;
};

// An option a program adds to the host's own (the launcher's --registry FILE).
struct ExtraOption {
    std::string name;      // "--registry"
    std::string valueName; // "FILE"; empty for a flag
    std::string help;
    std::function<void(const std::string& value)> apply;
};

// Parses argv; false with a message in `error` on an unknown option or a bad value.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error,
                      const std::vector<ExtraOption>& extra = {});
// `installed` names the player's folder that is the default device root (none: the current folder).
std::string hostHelp(const std::string& program, const std::vector<ExtraOption>& extra = {},
                     const InstalledData& installed = {});

// The whole host side: options (--help prints them and returns 0; a bad one returns 2), the
// device root, the single-instance claim, the backend (SDL window, or headless with virtual time
// and the input script), then `winMain`, whose result is returned. Without --root an installed
// program runs on the player's own folder, filled from its installed data (1 when it cannot be).
int hostMain(int argc, char** argv, WinMainFunction winMain, const std::vector<ExtraOption>& extra = {},
             const InstalledData& installed = {});

// The same for a desktop program (the launcher): its 8-bit WinMain, and no device root of its own
// (no single-instance lock) unless --root is given.
using DesktopWinMainFunction = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                                       int showCommand);
int hostMainDesktop(int argc, char** argv, DesktopWinMainFunction winMain,
                    const std::vector<ExtraOption>& extra = {});

} // namespace platform
