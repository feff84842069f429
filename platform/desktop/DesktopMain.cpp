// The desktop program entry.
#include "platform/desktop/DesktopMain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/Registry.h"

namespace platform {

// Walks the arguments once to apply the registry option, then runs `winMain` and returns its
// result; `--registry` without a file ends with status 2 before that.
int desktopMain(int argc, char** argv, DesktopWinMain winMain) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--registry") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: --registry needs a file\n", argv[0]);
                return 2;
            }
            // Steps over the file name as well, so the loop does not examine it as an option.
            setRegistryFile(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0)
            std::printf("  --registry FILE   the desktop registry file (default %s)\n",
                        defaultRegistryFile().c_str());
        rest.push_back(argv[i]);
    }
    char emptyCommandLine[] = "";
    return winMain(nullptr, nullptr, emptyCommandLine, 1);
}

} // namespace platform
