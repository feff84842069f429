// The fnm command line: help, usage errors and failures give their exit status; a good run writes a font.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

int runFnm(const std::string& arguments) {
    std::string command = std::string("'") + FNM_TOOL + "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FnmCommand, ExitStatusTellsHelpUsageErrorsAndFailures) {
    namespace fs = std::filesystem;
    fs::path out = fs::path(testing::TempDir()) / "fnm-command-test.fnm";
    fs::remove(out);
    const std::string ttf = std::string("'") + ORVANE_SANS_TTF + "'";
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"--help", 0},
        {"", 2},
        {"--size 12 " + ttf, 2},                          // no output file
        {ttf + " " + out.string(), 2},                    // no size
        {"--size 0 " + ttf + " " + out.string(), 2},      // size out of range
        {"--size 12x " + ttf + " " + out.string(), 2},    // not a number
        {"--size 12 --chars cp437 " + ttf + " x.fnm", 2}, // unknown character set
        {"--size 12 --bold " + ttf + " x.fnm", 2},        // unknown option
        {"--size 12 /nonexistent.ttf " + out.string(), 1},
        {"--size 12 " + ttf + " /nonexistent/dir/x.fnm", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runFnm(c.arguments), c.status) << c.arguments;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(runFnm("--size 11 --chars ascii " + ttf + " " + out.string()), 0);
    EXPECT_GT(fs::file_size(out), 90u + 7u * 95u) << "header, 95 entries and their bitmaps";
    fs::remove(out);
}

} // namespace
