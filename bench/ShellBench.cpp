// The game shell on the default data set, each beside a baseline measured in the same run: one
// adventure-screen frame drawn into the display memory against a plain copy of that memory, and the
// built program's start-up to its first start-menu frame against reading every file of the device
// root; then the peak memory of the program playing the whole scripted game (its sittings one after the
// other on one device root; the main-road script where the full game is not there). Run from the
// repository root, or give ORVANE_DEVICE (build/device), ORVANE_PROGRAM (build/game/orvane) and
// ORVANE_SCRIPT (script files separated by colons).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "RatioReporter.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Screen.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/GameApp.h"
#include "game/shell/GamePointerSink.h"
#include "game/shell/GameResources.h"
#include "game/shell/RetryFileOpener.h"
#include "game/world/GameMaps.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "platform/DeviceRoot.h"
#include "platform/Headless.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// The run's own folder: the device copies, the scripts and the shots the scripted game takes; removed at
// the end of the run.
const fs::path& workFolder() {
    static const fs::path folder = [] {
        fs::path to = fs::temp_directory_path() / ("orvane-shell-bench-" + std::to_string(getpid()));
        fs::remove_all(to);
        fs::create_directories(to);
        return to;
    }();
    return folder;
}

// A fresh copy of the device root: the game writes its settings and saves back.
fs::path copyDevice(const std::string& name) {
    fs::path to = workFolder() / name;
    fs::remove_all(to);
    fs::copy(setting("ORVANE_DEVICE", "build/device"), to, fs::copy_options::recursive);
    fs::remove(to / ".orvane.lock");
    return to;
}

const fs::path& deviceCopy() {
    static const fs::path copy = copyDevice("device");
    return copy;
}

// The whole game in this process, on the adventure screen of a new Knight's game.
class AdventureGame {
public:
    AdventureGame() {
        platform::setDeviceRoot(deviceCopy().string());
        platform::headless::reset();
        registerGameResources();
        setStartupRecord(nullptr, SW_SHOW);
        m_app = std::make_unique<GameApp>(m_opener);
        if (!m_app->init())
            std::abort();
        MainHero& hero = MainHero::instance();
        hero.setClassName("Knight");
        hero.setName(u"Bench");
        restoreShippedMaps();
        startNewGame();
        switchScreen(adventureScreen());
    }

private:
    GamePointerSink m_sink;
    RetryFileOpener m_opener;
    std::unique_ptr<GameApp> m_app;
};

void BM_AdventureFrame(benchmark::State& state) {
    static AdventureGame game;
    Screen* screen = adventureScreen();
    for (auto _ : state) {
        requestRedraw();
        screen->render();
        benchmark::ClobberMemory();
    }
}

// The baseline: one copy of the display memory the frame lands in.
void BM_DisplayMemoryCopy(benchmark::State& state) {
    static AdventureGame game;
    const platform::DisplayMemory& display = platform::headless::display();
    size_t bytes = display.pixels.size() * sizeof(display.pixels[0]);
    std::vector<std::uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), display.pixels.data(), bytes);
        benchmark::ClobberMemory();
    }
}

struct ChildRun {
    int status = -1;
    long peakKilobytes = 0;
};

// The built program headless on a device root with a script; its exit status and peak memory.
ChildRun runProgram(const std::string& script, const fs::path& device = deviceCopy()) {
    std::string program = fs::absolute(setting("ORVANE_PROGRAM", "build/game/orvane")).string();
    std::string root = device.string();
    std::string scriptPath = fs::absolute(script).string();
    std::vector<std::string> args = {program, "--root", root, "--script", scriptPath};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The script's shots land in the run's folder.
    posix_spawn_file_actions_addchdir_np(&actions, workFolder().c_str());
    pid_t pid = 0;
    ChildRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        struct rusage usage {};
        wait4(pid, &run.status, 0, &usage);
        run.peakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

const std::string& firstFrameScript() {
    static const std::string path = [] {
        std::string file = (workFolder() / "first-frame.txt").string();
        std::ofstream(file) << "# the first tick brings the start menu's first frame\nticks 166\n";
        return file;
    }();
    return path;
}

void BM_StartUpToTheFirstFrame(benchmark::State& state) {
    for (auto _ : state)
        if (runProgram(firstFrameScript()).status != 0)
            state.SkipWithError("the program failed");
}

// The baseline: every file of the device root read once.
void BM_ReadEveryDeviceFile(benchmark::State& state) {
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& entry : fs::recursive_directory_iterator(deviceCopy())) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
                total += size_t(in.gcount());
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(BM_DisplayMemoryCopy);
BENCHMARK(BM_AdventureFrame);
BENCHMARK(BM_ReadEveryDeviceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToTheFirstFrame)->Unit(benchmark::kMillisecond);

// The scripts of the whole scripted game, in the order of its sittings.
std::vector<std::string> gameScripts() {
    std::string list = setting("ORVANE_SCRIPT", "");
    if (list.empty()) {
        const char* sittings[] = {"tests/scripts/full-game-1.txt", "tests/scripts/full-game-2.txt"};
        if (fs::exists(sittings[0]) && fs::exists(sittings[1]))
            return {sittings[0], sittings[1]};
        return {"tests/scripts/main-road.txt"};
    }
    std::vector<std::string> scripts;
    for (size_t start = 0; start <= list.size();) {
        size_t colon = std::min(list.find(':', start), list.size());
        scripts.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return scripts;
}

// The peak resident memory over the sittings of the scripted game; a failed sitting is reported.
void reportScriptedGame() {
    fs::path device = copyDevice("scripted-game");
    std::string names;
    long peak = 0;
    bool failed = false;
    for (const std::string& script : gameScripts()) {
        ChildRun run = runProgram(script, device);
        failed |= !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0;
        peak = std::max(peak, run.peakKilobytes);
        names += (names.empty() ? "" : " + ") + fs::path(script).filename().string();
    }
    fs::remove_all(device);
    std::printf("scripted game: %s%s\n", names.c_str(), failed ? " (a sitting failed)" : "");
    bench::printFigure("peak resident memory of the scripted game (" + names + ")",
                       failed ? 0 : double(peak) / 1024.0, " MB", "-", 24);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printFigure("one adventure-screen frame",
                       reporter.ratio("BM_AdventureFrame", "BM_DisplayMemoryCopy"), "x",
                       "memcpy of the display memory", 10);
    bench::printFigure("start-up to the first start-menu frame",
                       reporter.wallRatio("BM_StartUpToTheFirstFrame", "BM_ReadEveryDeviceFile"), "x",
                       "reading every device file once", 3);
    reportScriptedGame();
    fs::remove_all(workFolder());
    benchmark::Shutdown();
    return 0;
}
