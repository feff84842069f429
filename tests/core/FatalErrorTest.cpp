// The fatal-error path: the exact text reaches the hook, and a real process exits with status 1.
#include "engine/core/FatalError.h"

#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Checks a fatal error in two ways: inside the process, where the catcher receives the text, and
// in a child process that really exits. The last test makes sure that debug output stays silent.
TEST(FatalError, HookSeesTheFormattedText) {
    EXPECT_FATAL(fatalError("Resource not found: %s", "a.s16"), "Resource not found: a.s16");
    EXPECT_FATAL(fatalErrorText("Invalid  format or save corrupted: x"),
                 "Invalid  format or save corrupted: x");
}

TEST(FatalError, LongTextIsCut) {
    // Longer than the format buffer, so one place goes to the terminator and the rest is cut, for
    // ready text and formatted text alike.
    std::string big(5000, 'z');
    auto text = testing_support::catchFatal([&] { fatalErrorText(big); });
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), size_t(kFormatBufferSize - 1));
    text = testing_support::catchFatal([&] { fatalError("%s", big.c_str()); });
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), size_t(kFormatBufferSize - 1));
}

TEST(FatalErrorDeathTest, ProcessExitsWithStatusOneAndTheTextOnStderr) {
    // This style runs the test program anew for the child instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The last argument is a regular expression, hence the escaped brackets.
    EXPECT_EXIT(fatalError("Not found ID <%s> in %s", "Gold", "Time System"), testing::ExitedWithCode(1),
                "\\[Error\\] Not found ID <Gold> in Time System");
}

TEST(DebugLog, WritesNothingAndNoOpReturnsItsArgument) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    debugLog("trace %d", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(debugNoOp(42), 42);
}

} // namespace
