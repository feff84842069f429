// orvane-appmgr: started by the setup launcher with one quoted configuration path; installs it.
#include <cstdio>

#include "platform/desktop/DesktopPath.h"
#include "tools/appmgr/DeviceConfiguration.h"
#include "tools/appmgr/Installer.h"

// Runs one installation from the command line: the desktop path is turned into a host path, the
// configuration is loaded, the files are installed and the outcome is printed. Each stage starts
// only if the one before it succeeded. The exit code is 2 for a wrong number of arguments, 1 for a
// failure and 0 for success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: orvane-appmgr CONFIGURATION.ini\n"
                     "Installs the game's files that the device configuration names into its device root.\n");
        return 2;
    }
    auto path = platform::hostPathFromDesktop(argv[1]);
    if (!path) {
        std::fprintf(stderr, "orvane-appmgr: %s: no such file on this computer\n", argv[1]);
        return 1;
    }
    std::string error;
    auto config = appmgr::DeviceConfiguration::load(*path, error);
    if (!config) {
        std::fprintf(stderr, "orvane-appmgr: %s\n", error.c_str());
        return 1;
    }
    appmgr::InstallReport report = appmgr::install(*config);
    // Both lists are printed before the error is looked at, because an installation that stopped
    // midway has still copied the files named here.
    for (const std::string& file : report.copied)
        std::printf("copied %s\n", file.c_str());
    for (const std::string& file : report.kept)
        std::printf("kept   %s (already on the device)\n", file.c_str());
    if (!report.error.empty()) {
        std::fprintf(stderr, "orvane-appmgr: %s\n", report.error.c_str());
        return 1;
    }
    std::printf("Installed \"%s\": %zu files copied, %zu kept, from %s into %s\n", config->name.c_str(),
                report.copied.size(), report.kept.size(), config->sourceFolder.c_str(),
                config->deviceRoot.c_str());
    return 0;
}
