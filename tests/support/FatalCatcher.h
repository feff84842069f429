// Test helpers that turn a fatal error into a caught value instead of a dead test process.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

struct FatalErrorRaised {
    std::string text;
};

// Runs `body` with the fatal-error hook installed; returns the fatal text, or nothing when the body
// finished without a fatal error.
std::optional<std::string> catchFatal(const std::function<void()>& body);

} // namespace testing_support

// Asserts that `statement` ends in the fatal error with exactly `text`.
#define EXPECT_FATAL(statement, text)                                                                        \
    do {                                                                                                     \
        auto fatal_ = ::testing_support::catchFatal([&] { statement; });                                     \
        EXPECT_TRUE(fatal_.has_value()) << "no fatal error from: " #statement;                               \
        if (fatal_) {                                                                                        \
            EXPECT_EQ(*fatal_, std::string(text));                                                           \
        }                                                                                                    \
    } while (0)

#define EXPECT_NO_FATAL(statement)                                                                           \
    do {                                                                                                     \
        auto fatal_ = ::testing_support::catchFatal([&] { statement; });                                     \
        EXPECT_FALSE(fatal_.has_value()) << "fatal error: " << fatal_.value_or("");                          \
    } while (0)
