// The host entry: options, scripts of whole-program runs, frame dumps and the single-instance guard.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Headless.h"
#include "platform/Instance.h"
#include "platform/Script.h"
#include "platform/Window.h"
#include "platform/host/HostMain.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::runChild;
using testing_support::TempFolder;

// Each row holds the arguments after the program name, the expected result and the exact error
// text, which is empty on success. The scale rows try the values just outside 1 to 8.
TEST(HostOptions, Table) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* error;
    } cases[] = {
        {{"--root", "/r", "--scale", "3", "--screen", "320x480", "--headless", "--script", "s", "--frames",
          "f"},
         true,
         ""},
        {{"--help"}, true, ""},
        {{"--scale", "0"}, false, "--scale takes a whole number from 1 to 8"},
        {{"--scale", "9"}, false, "--scale takes a whole number from 1 to 8"},
        {{"--screen", "240"}, false, "--screen takes WIDTHxHEIGHT, for example 240x320"},
        {{"--screen", "8x8"}, false, "--screen takes WIDTHxHEIGHT, for example 240x320"},
        {{"--root"}, false, "--root needs a value"},
        {{"--fast"}, false, "unknown option --fast"},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program name, as in main, and is not read as an option.
        std::vector<char*> argv{const_cast<char*>("orvane")};
        // The pointers lead into the strings of the row, so the loop takes them by reference;
        // copies would be gone before the parser runs.
        for (const std::string& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        platform::HostOptions o;
        std::string error;
        EXPECT_EQ(platform::parseHostOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
            << c.args[0];
        EXPECT_EQ(error, c.error);
        // Only the first row is both accepted and longer than two arguments; the --help row sets
        // none of these values.
        if (c.ok && c.args.size() > 2) {
            EXPECT_EQ(o.root, "/r");
            EXPECT_EQ(o.scale, 3);
            EXPECT_EQ(o.screenWidth, 320);
            EXPECT_EQ(o.screenHeight, 480);
            EXPECT_TRUE(o.headless);
            EXPECT_EQ(o.script, "s");
            EXPECT_EQ(o.frames, "f");
        }
    }
}

TEST(HostOptions, ExtraOptionsOfAProgram) {
    std::string registry;
    // The parser hands the option's value to the callback, which writes through a reference, so
    // registry has to outlive the parse.
    std::vector<platform::ExtraOption> extra{
        {"--registry", "FILE", "the registry file", [&](const std::string& v) { registry = v; }}};
    const char* args[] = {"setup", "--headless", "--registry", "/tmp/reg"};
    platform::HostOptions o;
    std::string error;
    EXPECT_TRUE(platform::parseHostOptions(4, const_cast<char**>(args), o, error, extra));
    EXPECT_EQ(registry, "/tmp/reg");
    // The help text is built from the same list, with the option's name followed by the name of
    // its value.
    EXPECT_NE(platform::hostHelp("setup", extra).find("--registry FILE"), std::string::npos);
}

TEST(Script, ParseErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"tap 1", "line 1: tap takes 2 argument(s)"},
        {"# c\n\nkey NOPE", "line 3: unknown key NOPE"},
        {"text hello", "line 1: text needs one quoted UTF-8 string"},
        {"text \"a\" b", "line 1: text needs one quoted UTF-8 string"},
        {"ticks -5", "line 1: bad number -5"},
        {"seed -1", "line 1: bad number -1"},
        {"answer MAYBE", "line 1: unknown button MAYBE"},
        {"jump 1 2", "line 1: unknown command jump"},
    };
    for (const Case& c : cases) {
        std::vector<platform::ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(platform::parseScript(c.text, commands, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::vector<platform::ScriptCommand> commands;
    std::string error;
    // One script tries several allowances: a CRLF line end, escaped quotes and backslashes inside
    // a text, and a key name in small letters.
    ASSERT_TRUE(
        platform::parseScript("tap 3 4\r\ntext \"say \\\"hi\\\" \\\\\"\nkey enter\nquit\n", commands, error))
        << error;
    // Fatal on failure, because commands[1] is read next.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[1].args[0], "say \"hi\" \\");
    // Names map to virtual key codes in any case: num7 is 0x60 + 7, a letter gives the code of its
    // capital, and "vk" with a number gives that number itself.
    EXPECT_EQ(platform::virtualKeyByName("F12"), 0x7Bu);
    EXPECT_EQ(platform::virtualKeyByName("num7"), 0x67u);
    EXPECT_EQ(platform::virtualKeyByName("q"), unsigned('Q'));
    EXPECT_EQ(platform::virtualKeyByName("vk220"), 220u);
}

TEST(HostMain, HelpAndBadOptions) {
    auto help = runChild({ORVANE_TESTAPP, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    // Status 2 stands for a start that was refused, whether for an unknown option or for a root
    // folder that does not exist.
    EXPECT_EQ(runChild({ORVANE_TESTAPP, "--bogus"}).status, 2);
    EXPECT_EQ(runChild({ORVANE_TESTAPP, "--headless", "--root", "/no/such/folder"}).status, 2);
}

TEST(HostMain, ScriptDrivesAWholeProgram) {
    TempFolder root;
    std::string shot = (root.path() / "shot.png").string();
    std::string frames = (root.path() / "frames").string();
    // The path of the shot is built into the script because the temporary folder is only known at
    // run time.
    root.write("run.txt", "# a short session\n"
                          "ticks 500\n"
                          "tap 0 0\n"
                          "text \"n\"\n"
                          "text \"Alric\"\n"
                          "key ENTER\n"
                          "answer CANCEL\n"
                          "text \"m\"\n"
                          "shot " +
                              shot +
                              "\n"
                              "quit\n");
    // Only --script is given and not --headless; the exact timer values below show that the child
    // still runs on virtual ticks.
    auto r = runChild({ORVANE_TESTAPP, "--root", root.path().string(), "--script",
                       (root.path() / "run.txt").string(), "--frames", frames});
    EXPECT_EQ(r.status, 0) << r.output;
    // "ticks 500" covers three periods of 166 ms.
    EXPECT_NE(r.output.find("timer 166\ntimer 332\ntimer 498\n"), std::string::npos) << r.output;
    // The script's tap uses landscape coordinates, so 0 0 arrives at the bottom-left of the
    // portrait screen.
    EXPECT_NE(r.output.find("down 0 319\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("name Alric\n"), std::string::npos) << r.output;
    // 2 is IDCANCEL, the button that the script's answer line chose.
    EXPECT_NE(r.output.find("box 2\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("exit\n"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(frames + "/frame-00001.png"));
    // Frame numbers start at 1 and have five digits; the session has to produce at least four
    // frames.
    EXPECT_TRUE(std::filesystem::exists(frames + "/frame-00004.png"));
}

TEST(HostMain, ABadScriptIsRefused) {
    TempFolder root;
    // The number of arguments is right, but they are not numbers.
    root.write("bad.txt", "tap x y\n");
    auto r = runChild(
        {ORVANE_TESTAPP, "--root", root.path().string(), "--script", (root.path() / "bad.txt").string()});
    EXPECT_EQ(r.status, 2);
}

TEST(HostMain, TheSameProgramRunsInARealWindow) {
    // SDL's offscreen driver: a real SDL window without a display; time is real.
    TempFolder root;
    // The null argument means that there is no work to do in this process while the child runs;
    // the last list is set in the child's environment.
    auto r = runChild(
        {ORVANE_TESTAPP, "--root", root.path().string(), "--scale", "1", "--quit-after", "3"}, nullptr,
        {"SDL_VIDEODRIVER=offscreen", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_RENDER_DRIVER=software"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("activate 1\n"), std::string::npos) << r.output;
    size_t timers = 0;
    // Counts the timer lines. Their tick values depend on real time, so only their number can be
    // compared.
    for (size_t at = r.output.find("timer "); at != std::string::npos; at = r.output.find("timer ", at + 1))
        ++timers;
    EXPECT_EQ(timers, 3u) << r.output;
    EXPECT_NE(r.output.find("exit\n"), std::string::npos) << r.output;
}

TEST(HostMain, DesktopProgramsGetTheirOptionsAndTheirExitStatus) {
    static std::string registry;
    std::vector<platform::ExtraOption> extra{
        {"--registry", "FILE", "the registry file", [](const std::string& v) { registry = v; }}};
    const char* args[] = {"orvane-setup", "--headless", "--registry", "/tmp/r"};
    int status = platform::hostMainDesktop(
        4, const_cast<char**>(args),
        [](HINSTANCE, HINSTANCE, LPSTR commandLine, int) { return *commandLine ? 9 : 1; }, extra);
    // The program returns 9 if any command line is left over, so 1 shows that the host kept its
    // own options and the extra ones to itself, and that the program's result became the exit
    // status.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(registry, "/tmp/r");
    platform::headless::reset();
}

// The first program is this test process: its window, its claim on the root.
HWND g_first = nullptr;

LRESULT firstProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(SingleInstance, ASecondStartRaisesTheFirstWindowAndExits) {
    platform::headless::reset();
    TempFolder root;
    // The claim belongs to the root folder, and the child below is given the same one, so it finds
    // the place taken.
    ASSERT_EQ(platform::claimInstance(root.path().string()), platform::InstanceRole::First);
    WNDCLASSW wc{};
    wc.lpfnWndProc = firstProc;
    wc.lpszClassName = u"OrvaneTestApp";
    ASSERT_NE(RegisterClassW(&wc), 0);
    g_first = CreateWindowExW(0, u"OrvaneTestApp", u"first", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(g_first, nullptr);
    // The starting value, so that the count after the child's run can only come from the child.
    EXPECT_EQ(platform::headless::raiseCount(g_first), 0);

    // The callback runs this process's loop while the child is alive; without it the child's
    // request to raise the window would not be handled here.
    auto r = runChild({ORVANE_TESTAPP, "--headless", "--root", root.path().string()},
                      [] { platform::headless::runUntilIdle(); });
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("raised the running window"), std::string::npos) << r.output;
    EXPECT_GE(platform::headless::raiseCount(g_first), 1);

    // Once the first program lets go of the root, a new start runs by itself.
    platform::releaseInstance();
    TempFolder scriptFolder;
    // The script quits at once. As the first claim is gone, the child really starts this time and
    // needs something to end it.
    scriptFolder.write("q.txt", "quit\n");
    auto alone = runChild({ORVANE_TESTAPP, "--root", root.path().string(), "--script",
                           (scriptFolder.path() / "q.txt").string()});
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.output.find("raised"), std::string::npos) << alone.output;
    EXPECT_NE(alone.output.find("exit"), std::string::npos) << alone.output;
    platform::headless::reset();
}

} // namespace
