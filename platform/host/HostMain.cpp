// The host entry: options, device set-up and backend choice around the program's WinMain.
#include "platform/host/HostMain.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/DeviceRoot.h"
#include "platform/Display.h"
#include "platform/Headless.h"
#include "platform/Instance.h"
#include "platform/Script.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {
namespace {

// Carries a program from the host's command line to its WinMain and back. The two entry points
// wrap their kind of WinMain in a callable for runHost, which parses the options, settles the root
// and frame folders, resets the simulated device and then either runs a script or opens a window
// before calling it. Failures on the way end the run before WinMain: 2 for bad options, folders or
// scripts, 1 when the player's root cannot be prepared or the window does not open. Otherwise
// WinMain's result is returned.
bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole string must be used up, so "8x" fails, but strtol lets leading blanks and a plus sign
// through. A number too big for long is clamped to its limit and then fails the range test. `out`
// is written only on success.
bool parseNumber(const std::string& s, int low, int high, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}

// "240x320" splits at index 3 into 240 and 320. "240x" fails on its empty second half, and
// "240x320x2" because "320x2" is not a number. `w` may already be changed when `h` fails.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    return x != std::string::npos && parseNumber(s.substr(0, x), 16, 4096, w) &&
           parseNumber(s.substr(x + 1), 16, 4096, h);
}

} // namespace

// Works from left to right, so a repeated option overwrites the earlier one. It stops at the first
// error with `o` partly filled. --help does not end the parsing: a bad option after it is still an
// error.
bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error,
                      const std::vector<ExtraOption>& extra) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like, so "--root --headless" names a folder
        // called --headless. Moving `i` on keeps the main loop from reading the value as an
        // option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--root") {
            if (!value(o.root))
                return false;
            o.rootGiven = true;
        } else if (arg == "--script") {
            if (!value(o.script))
                return false;
        } else if (arg == "--frames") {
            if (!value(o.frames))
                return false;
        } else if (arg == "--scale") {
            if (!value(v))
                return false;
            if (!parseNumber(v, 1, 8, o.scale)) {
                error = "--scale takes a whole number from 1 to 8";
                return false;
            }
        } else if (arg == "--screen") {
            if (!value(v))
                return false;
            if (!parseSize(v, o.screenWidth, o.screenHeight)) {
                error = "--screen takes WIDTHxHEIGHT, for example 240x320";
                return false;
            }
        } else {
            // Extras are looked at only after the built-in names, so an extra cannot replace a
            // built-in option.
            bool known = false;
            for (const ExtraOption& e : extra) {
                if (arg != e.name)
                    continue;
                known = true;
                if (!e.valueName.empty() && !value(v))
                    return false;
                // Runs during parsing, before any set-up, and its effect stays even if a later
                // argument is refused.
                e.apply(e.valueName.empty() ? std::string() : v);
            }
            if (!known) {
                error = "unknown option " + arg;
                return false;
            }
        }
    }
    return true;
}

std::string hostHelp(const std::string& program, const std::vector<ExtraOption>& extra,
                     const InstalledData& installed) {
    const std::string defaultRoot =
        installed.folderName.empty()
            ? "the current folder"
            : (playerRootFolder(installed.folderName) + ", filled from the installed game");
    std::string text = "Usage: " + program +
                       " [options]\n"
                       "Runs the program on a simulated handheld.\n\n"
                       "  --root DIR       the device's files (default: " +
                       defaultRoot +
                       ")\n"
                       "  --scale N        window scale, 1 to 8 (default 2)\n"
                       "  --screen WxH     the portrait screen size (default 240x320)\n"
                       "  --headless       no window; virtual time\n"
                       "  --script FILE    play an input script (implies --headless)\n"
                       "  --frames DIR     save every presented frame as a PNG in DIR\n";
    for (const ExtraOption& e : extra) {
        std::string left = "  " + e.name + (e.valueName.empty() ? "" : " " + e.valueName);
        // Descriptions start at column 19, in line with the fixed text above: "  --root DIR" is 12
        // characters and gets 7 blanks. A left part of 19 or more still gets one blank.
        left.resize(std::max<size_t>(left.size() + 1, 19), ' ');
        text += left + e.help + "\n";
    }
    text += "  --help           this text\n";
    return text;
}

namespace {

// Runs either kind of WinMain after the common set-up; `desktop` programs claim no device root.
int runHost(int argc, char** argv, const std::function<int()>& winMain, bool desktop,
            const std::vector<ExtraOption>& extra, const InstalledData& installed = {}) {
    HostOptions o;
    std::string error;
    std::string program = argc > 0 ? argv[0] : "orvane";
    if (!parseHostOptions(argc, argv, o, error, extra)) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                     hostHelp(program, extra, installed).c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(hostHelp(program, extra, installed).c_str(), stdout);
        return 0;
    }
    // An explicit --root wins over the installed data and is not prepared here, only checked to be
    // a folder below.
    if (!o.rootGiven && !installed.folderName.empty()) {
        o.root = preparePlayerRoot(installed, error);
        if (o.root.empty()) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
    }
    if (!isFolder(o.root)) {
        std::fprintf(stderr, "%s: no such folder %s\n", program.c_str(), o.root.c_str());
        return 2;
    }
    // mkdir makes only the last folder of the path, so its parent must exist. A folder already
    // there is used as it is.
    if (!o.frames.empty() && !isFolder(o.frames) && ::mkdir(o.frames.c_str(), 0755) != 0) {
        std::fprintf(stderr, "%s: cannot make %s\n", program.c_str(), o.frames.c_str());
        return 2;
    }
    // A script implies headless, so no window is opened even without --headless.
    bool headless = o.headless || !o.script.empty();
    // Done for windowed runs too: the --screen size is handed on here, while the window gets only
    // the scale.
    headless::reset(o.screenWidth, o.screenHeight);
    setDeviceRoot(o.root);
    // Handheld programs always claim the root, desktop ones only when --root names it. From here
    // on each way out calls releaseInstance, and a new early return must do the same.
    if (!desktop || o.rootGiven)
        claimInstance(o.root);
    setFrameFolder(o.frames);

    // Declared outside the branch so that the window outlives winMain; it stays null in a headless
    // run.
    std::unique_ptr<SdlBackend> window;
    if (headless) {
        if (!o.script.empty() && !runScriptFile(o.script, error)) {
            std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), o.script.c_str(), error.c_str());
            releaseInstance();
            return 2;
        }
    } else {
        window = std::make_unique<SdlBackend>(o.scale);
        if (!window->ready()) {
            std::fprintf(stderr, "%s: cannot open a window (%s); try --headless\n", program.c_str(),
                         window->error().c_str());
            releaseInstance();
            return 1;
        }
        // Only a raw pointer is handed over; `window` keeps the ownership.
        setBackend(window.get());
        setClockMode(ClockMode::Real);
    }
    int result = winMain();
    // The backend is unset before the window is destroyed, so that the platform is not left with a
    // pointer to a dead object. In a headless run the reset of the null pointer does nothing.
    setBackend(nullptr);
    window.reset();
    releaseInstance();
    return result;
}

} // namespace

int hostMain(int argc, char** argv, WinMainFunction winMain, const std::vector<ExtraOption>& extra,
             const InstalledData& installed) {
    // The command line is a local array because WinMain takes writable text; it lives until
    // winMain returns. The host's own options are not passed on to the program.
    return runHost(
        argc, argv,
        [&] {
            char16_t commandLine[] = u"";
            return winMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW);
        },
        false, extra, installed);
}

int hostMainDesktop(int argc, char** argv, DesktopWinMainFunction winMain,
                    const std::vector<ExtraOption>& extra) {
    // The true flag makes the claim on the root depend on --root. The command line is narrow text
    // here, where hostMain passes char16_t.
    return runHost(
        argc, argv,
        [&] {
            char commandLine[] = "";
            return winMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOW);
        },
        true, extra);
}

} // namespace platform
