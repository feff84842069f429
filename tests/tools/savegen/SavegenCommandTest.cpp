// The savegen command on a copy of the default data set: a new game of each class saved under the first
// free name, a save saved again alike, and fatal errors on stderr with exit status 1.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

class SavegenCommandTest : public ::testing::Test {
protected:
    // The exit status; standard output goes to `output`, standard error to `errors`.
    int run(const std::string& args) {
        const std::string out = (device.path() / "out.txt").string();
        const std::string err = (device.path() / "err.txt").string();
        const std::string root = (device.path() / "root").string();
        const int status = std::system(
            (std::string(SAVEGEN_TOOL) + " " + root + " " + args + " >" + out + " 2>" + err).c_str());
        output = device.read("out.txt");
        errors = device.read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    testing_support::TempDeviceCopy device{DEVICE_ROOT};
    std::string output;
    std::string errors;
};

TEST_F(SavegenCommandTest, EachClassStartsAGameSavedUnderTheFirstFreeName) {
    const char* classes[] = {"Knight", "Paladin", "Sorceress", "Barbarian"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(run(std::string("new ") + classes[i]), 0) << errors;
        const std::string name = std::to_string(i + 1);
        EXPECT_EQ(output, name + "\n");
        const std::string save = device.get(name + ".sav");
        EXPECT_EQ(save.substr(0, 6), "OVSave");
        std::string value; // the "Class" entry holds the id as UTF-16
        for (const char* c = classes[i]; *c; ++c)
            value += std::string{*c, '\0'};
        EXPECT_NE(save.find(value), std::string::npos) << classes[i];
    }
}

TEST_F(SavegenCommandTest, ASaveSavedAgainKeepsItsNameAndItsBytes) {
    ASSERT_EQ(run("new Knight"), 0) << errors;
    const std::string first = device.get("1.sav");
    ASSERT_EQ(run("resave 1"), 0) << errors;
    EXPECT_EQ(output, "1\n");
    EXPECT_EQ(device.get("1.sav"), first) << "the same game at the same virtual time";
    EXPECT_FALSE(device.has("1.sav.bak"));
}

TEST_F(SavegenCommandTest, FatalErrorsGoToStandardError) {
    struct Case {
        const char* args;
        int status;
        const char* errors;
    };
    const Case cases[] = {
        {"new Jester", 1, "Path not found: StartHero.Jester.Level0\n"},
        {"resave 9", 1, "Open error in \\9.sav\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args;
        EXPECT_EQ(errors, c.errors) << c.args;
        EXPECT_EQ(output, "") << c.args;
    }
    EXPECT_EQ(run("rebuild 1"), 2);
    EXPECT_EQ(run("loop 1 -3"), 2) << "a loop of no count";
    EXPECT_NE(errors.find("Try 'savegen --help'"), std::string::npos);
}

} // namespace
