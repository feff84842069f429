// Message boxes in a script run: they wait for the script's answer and never loop on their own.
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "platform/Crt.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/Script.h"
#include "platform/Time.h"

namespace {

class ScriptBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        testwin::received().clear();
        window = testwin::createMainWindow();
    }
    void TearDown() override { platform::headless::reset(); }

    void runScript(const std::string& text) {
        std::string error;
        ASSERT_TRUE(platform::runScriptText(text, error)) << error;
    }

    HWND window = nullptr;
};

TEST_F(ScriptBoxTest, ABoxWaitsForTheScriptsAnswerAndTheProgramStandsStill) {
    platform::headless::runUntilIdle();
    testwin::received().clear();
    runScript("ticks 500\n"
              "tap 10 10\n"
              "key ENTER\n"
              "answer CANCEL\n"
              "ticks 1000\n");
    EXPECT_EQ(MessageBoxW(nullptr, u"Pak\\a.pak", u"Cant create file", MB_RETRYCANCEL | MB_ICONERROR),
              IDCANCEL);
    EXPECT_EQ(GetTickCount(), 500u) << "the script's time passed while the box waited";
    EXPECT_TRUE(testwin::received().empty()) << "nothing reached the program behind the box";
    // The timer that came due behind the box arrives once; the tap and the key went to the box.
    platform::headless::runUntilIdle();
    EXPECT_EQ(testwin::receivedOf(WM_TIMER).size(), 1u);
    EXPECT_TRUE(testwin::receivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(testwin::receivedOf(WM_KEYDOWN).empty());
    EXPECT_TRUE(testwin::receivedOf(WM_CHAR).empty());
}

TEST_F(ScriptBoxTest, OnceTheScriptHasEndedABoxTakesItsCancelButton) {
    runScript("ticks 200\n");
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_RETRYCANCEL | MB_ICONERROR, IDCANCEL},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_OK | MB_ICONERROR, IDOK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", c.style), c.answer) << c.style;
    EXPECT_EQ(GetTickCount(), 200u);
    // Answers queued through the API still come first.
    platform::queueMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_RETRYCANCEL), IDRETRY);
}

TEST_F(ScriptBoxTest, AQuitOfTheScriptWhileABoxWaitsStaysForTheProgramsLoop) {
    runScript("quit\n"
              "answer OK\n");
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_OK), IDOK);
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

// "seed" gives the C runtime's generator its seed when the script comes to it, as srand does.
TEST_F(ScriptBoxTest, ASeedLineSeedsTheRuntimesGenerator) {
    crt::srand(4242);
    const int first = crt::rand();
    crt::srand(1);
    runScript("seed 4242\nquit\n");
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0)) << "the script ran up to its quit";
    EXPECT_EQ(crt::rand(), first);
}

} // namespace
