// orvane-setup: the desktop setup launcher's program entry, on the platform's desktop host entry.
#include <string>
#include <vector>

#include "platform/desktop/Registry.h"
#include "platform/host/HostMain.h"
#include "setup/Launcher.h"

// The launcher's entry, as desktop programs declare it; the command line is not read.
int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return setup::runLauncher(instance);
}

namespace {

bool hasOption(int argc, char** argv, const std::string& name) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The launcher's desktop screen, unless --screen names another.
    const std::string side = std::to_string(setup::kDesktopScreenSize);
    std::vector<std::string> defaults;
    if (!hasOption(argc, argv, "--screen"))
        defaults = {"--screen", side + "x" + side};
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& option : defaults)
        arguments.push_back(option.data());

    const std::vector<platform::ExtraOption> options = {
        {"--registry", "FILE", "the desktop registry file (default " + platform::defaultRegistryFile() + ")",
         [](const std::string& file) { platform::setRegistryFile(file); }},
    };
    return platform::hostMainDesktop(static_cast<int>(arguments.size()), arguments.data(), WinMain, options);
}
