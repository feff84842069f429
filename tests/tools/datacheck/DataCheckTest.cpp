// The data check: the default device root is complete; a damaged copy gets every problem reported
// in one run, with file and line.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "tools/datacheck/DataCheck.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> described(const std::vector<DataProblem>& problems) {
    std::vector<std::string> lines;
    for (const DataProblem& p : problems)
        lines.push_back(describeProblem(p));
    return lines;
}

class DataCheckTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(DEVICE_ROOT, root(), fs::copy_options::recursive); }
    fs::path root() const { return m_folder.path() / "device"; }
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((root() / relative).parent_path());
        std::ofstream(root() / relative, std::ios::binary) << text;
    }
    void replaceInSettings(const std::string& from, const std::string& to) {
        std::ifstream in(root() / "Orvane.CFG", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        text.replace(text.find(from), from.size(), to);
        write("Orvane.CFG", text);
    }

    testing_support::TempFolder m_folder;
};

TEST_F(DataCheckTest, DefaultDeviceRootIsComplete) {
    EXPECT_EQ(described(checkDeviceRoot(root().string())), std::vector<std::string>{});
}

TEST_F(DataCheckTest, EveryProblemIsReportedAtOnce) {
    replaceInSettings("FlipScreen=OFF", "FlipScreen=Maybe");
    write("Orvane.CFG", [&] {
        std::ifstream in(root() / "Orvane.CFG", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {}) + "gui_key_up=Nowhere\n";
    }());
    fs::remove(root() / "Fonts" / "small.fnm");
    fs::remove(root() / "Img" / "STDGUI" / "radio_on.s16");
    write("VKbd/Std.txt", "{ABC}\n[a]\n");
    write("anim.ini", "Spin {\n  Name1st = \"Anim\\\\spin1\"\n  Count = 2\n}\n");
    write("Forms/Broken/form.txt", "Back=back\nItem:Button=B\nBounds:1,2\nEND\nButtonImg=P\nNorm:p\nEND\n");
    write("Forms/Fine/form.txt", "Item:Label=Title\nBounds:0,0,9,9\nEND\n");

    const std::vector<std::string> expected = {
        "Orvane.CFG:5: FlipScreen is \"Maybe\", not ON or OFF",
        "Orvane.CFG:9: gui_key_up names no key: \"Nowhere\"",
        "Fonts\\small.fnm: Resource not found: Fonts\\small.fnm",
        "Img\\STDGUI\\radio_on.s16: Resource not found: Img\\STDGUI\\radio_on.s16",
        "VKbd\\Std.txt: Expected Unicode text file for VKbd definition",
        "anim.ini: Spin: frame Anim\\spin1.s16 is missing",
        "anim.ini: Spin: frame Anim\\spin2.s16 is missing",
        "Forms\\Broken\\form.txt:1: Resource not found: Forms\\Broken\\back.s16",
        "Forms\\Broken\\form.txt:2: Unknown Widget type: Button",
        "Forms\\Broken\\form.txt:3: Bounds needs left,top,right,bottom: \"1,2\"",
        "Forms\\Broken\\form.txt:6: Resource not found: Forms\\Broken\\p.s16",
    };
    EXPECT_EQ(described(checkDeviceRoot(root().string())), expected);
}

TEST_F(DataCheckTest, MissingSettingsFileStopsTheCheck) {
    fs::remove(root() / "Orvane.CFG");
    std::vector<DataProblem> problems = checkDeviceRoot(root().string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "Orvane.CFG");
}

TEST_F(DataCheckTest, CommandExitsNonZeroOnProblems) {
    std::string command = std::string(DATACHECK_TOOL) + " " + root().string() + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    fs::remove(root() / "VKbd" / "Std.txt");
    EXPECT_NE(std::system(command.c_str()), 0);
}

} // namespace
