// Desktop process creation: splitting a command line, and starting a program directly.
#include "platform/desktop/Process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/desktop/DesktopPath.h"
#include "tests/setup/TempFolder.h"

namespace {

using Arguments = std::vector<std::string>;

// Checks how a command line is split into arguments, how a process is created from it, and how
// desktop paths and host paths are turned into each other. Splitting is tested on its own as a
// table of lines and results. Process creation is tested first with a starter that just keeps the
// request, then with a real helper program that writes down what it received. The path conversions
// underlie both, since programs are named by desktop paths and run as host files.
TEST(CommandLine, SplitsLikeADesktopProgram) {
    struct Case {
        std::string line;
        Arguments expected;
    };
    // Backslashes are special only in front of a quote: each pair becomes one, and an odd one left
    // over makes the quote literal. So a\\"b c" gives a\b c, where the quote opens a quoted part
    // that keeps the space, and a\\\"b gives a\"b. Elsewhere they stay as they are, as in
    // \\server\share. Inside quotes a doubled quote stands for one. An empty line still gives one
    // argument, the empty program name.
    const Case cases[] = {
        {R"("C:\Program Files\mgr.exe" "C:\Setup\dev.ini")",
         {R"(C:\Program Files\mgr.exe)", R"(C:\Setup\dev.ini)"}},
        {R"(mgr a  b	c)", {"mgr", "a", "b", "c"}},
        {R"(mgr "a b" c" "d)", {"mgr", "a b", "c d"}},
        {R"(mgr a\\b \\server\share)", {"mgr", R"(a\\b)", R"(\\server\share)"}},
        {R"(mgr a\"b)", {"mgr", R"(a"b)"}},
        {R"(mgr a\\"b c")", {"mgr", R"(a\b c)"}},
        {R"(mgr a\\\"b)", {"mgr", R"(a\"b)"}},
        {R"(mgr "C:\dir\\")", {"mgr", R"(C:\dir\)"}},
        {R"(mgr "say ""hi""")", {"mgr", R"(say "hi")"}},
        {R"(mgr "" x)", {"mgr", "", "x"}},
        {R"(mgr "unclosed arg)", {"mgr", "unclosed arg"}},
        {R"(mgr trailing\)", {"mgr", R"(trailing\)"}},
        {R"("C:\dir\"x y)", {R"(C:\dir\)", "x", "y"}}, // no escapes in the program name
        {R"(prog"name x)", {R"(prog"name)", "x"}},
        {"mgr   ", {"mgr"}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::splitCommandLine(c.line), c.expected) << c.line;
}

class ProcessTest : public testing::Test {
protected:
    // The tests' starters refer to their local variables, so a starter must not outlive its test.
    void TearDown() override { platform::setProcessStarter({}); }

    // Takes the command line by value, because CreateProcessA wants a writable buffer and the
    // caller's text should stay unchanged.
    BOOL create(const char* application, std::string commandLine) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        return CreateProcessA(application, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                              nullptr, nullptr, &startup, &m_info);
    }

    PROCESS_INFORMATION m_info{};
    setup_tests::TempFolder m_folder;
};

TEST_F(ProcessTest, TheStarterGetsTheHostProgramAndTheSplitArguments) {
    platform::ProcessRequest seen;
    platform::setProcessStarter([&](const platform::ProcessRequest& request) -> std::optional<DWORD> {
        seen = request;
        return 4242;
    });
    ASSERT_TRUE(create("Z:\\opt\\mgr", R"("Z:\opt\mgr" "Z:\tmp\my setup\dev.ini")"));
    EXPECT_EQ(seen.hostProgram, "/opt/mgr");
    EXPECT_EQ(seen.commandLine, R"("Z:\opt\mgr" "Z:\tmp\my setup\dev.ini")");
    EXPECT_EQ(seen.arguments, (Arguments{"Z:\\opt\\mgr", "Z:\\tmp\\my setup\\dev.ini"}));
    // The number returned by the starter comes back to the caller as the process id.
    EXPECT_EQ(m_info.dwProcessId, 4242u);

    // Without an application name the first argument names the program.
    ASSERT_TRUE(create(nullptr, R"("/usr/bin/mgr" x)"));
    EXPECT_EQ(seen.hostProgram, "/usr/bin/mgr");
}

TEST_F(ProcessTest, ARealProgramReceivesItsArgumentsVerbatimWithoutAShell) {
    const std::string dump = m_folder.file("args.txt");
    const std::string marker = m_folder.file("marker");
    const std::string program = platform::desktopPathFromHost(ORVANE_ARGUMENT_DUMP);
    // A shell would run the touch command, drop the quotes and expand the star. Here these must
    // arrive as ordinary characters, split at spaces alone: "$(touch" is one argument, and the
    // marker's path with its closing bracket is the next.
    std::string line = "\"" + program + "\" \"" + dump + "\" \"a b\" $(touch " + marker + ") ';' `x` *";
    ASSERT_TRUE(create(program.c_str(), line));
    // The helper returns 7 once its output is written, a status that a failed start is unlikely to
    // give by chance. Waiting also ensures that the file is complete before it is read.
    EXPECT_EQ(platform::waitForProcess(m_info.dwProcessId), 7);

    std::ifstream in(dump);
    Arguments received;
    for (std::string l; std::getline(in, l);)
        received.push_back(l);
    EXPECT_EQ(received, (Arguments{program, dump, "a b", "$(touch", marker + ")", "';'", "`x`", "*"}));
    // The marker would exist if the touch command had been run.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProcessTest, FailsForWhatCannotRun) {
    const std::string notExecutable = m_folder.write("plain.txt", "text");
    const std::string missing = m_folder.file("missing");
    // Covers a file without execute permission, a path where nothing exists, and a folder. The
    // failure has to be reported by the create call itself, not later through an exit status.
    for (const std::string& host : {notExecutable, missing, m_folder.path().string()}) {
        std::string desktop = platform::desktopPathFromHost(host);
        EXPECT_FALSE(create(desktop.c_str(), "\"" + desktop + "\" x")) << host;
    }
    EXPECT_FALSE(create("C:\\Windows\\notepad.exe", "notepad")) << "only drive Z: exists";
    // Without an application name the program comes from the first argument, which is empty here.
    EXPECT_FALSE(create(nullptr, ""));
}

// Drive Z: stands for the host's root, and its letter may be in either case. A path that starts
// with a slash or backslash is taken from that root, and a relative one from the current
// directory. There is no host path for another drive, an empty text, or "Z:" with nothing after
// it.
TEST(DesktopPath, HostFilesAsDriveZ) {
    EXPECT_EQ(platform::desktopPathFromHost("/home/me/setup"), "Z:\\home\\me\\setup");
    EXPECT_EQ(platform::desktopPathFromHost("/"), "Z:\\");
    EXPECT_EQ(platform::hostPathFromDesktop("Z:\\home\\me\\x.ini"), "/home/me/x.ini");
    EXPECT_EQ(platform::hostPathFromDesktop("z:/home/me"), "/home/me");
    EXPECT_EQ(platform::hostPathFromDesktop("\\usr\\bin\\mgr"), "/usr/bin/mgr");
    EXPECT_EQ(platform::hostPathFromDesktop("/usr/bin/mgr"), "/usr/bin/mgr");
    EXPECT_EQ(platform::hostPathFromDesktop("C:\\Setup"), std::nullopt);
    EXPECT_EQ(platform::hostPathFromDesktop(""), std::nullopt);
    EXPECT_EQ(platform::hostPathFromDesktop("Z:"), std::nullopt);
    EXPECT_EQ(platform::hostPathFromDesktop("sub\\x.ini"),
              (std::filesystem::current_path() / "sub/x.ini").string());
}

} // namespace
