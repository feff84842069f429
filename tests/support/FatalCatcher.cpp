// Catching fatal errors in tests.
#include "tests/support/FatalCatcher.h"

#include "engine/core/FatalError.h"

namespace testing_support {
namespace {

// The exception carries the text out and unwinds to `catchFatal`, so control never returns to the
// failing code.
[[noreturn]] void throwFatal(const std::string& text) {
    throw FatalErrorRaised{text};
}

} // namespace

std::optional<std::string> catchFatal(const std::function<void()>& body) {
    FatalErrorHook previous = setFatalErrorHook(throwFatal);
    std::optional<std::string> result;
    try {
        body();
    } catch (const FatalErrorRaised& e) {
        result = e.text;
    }
    // Restoring the earlier hook lets calls nest.
    setFatalErrorHook(previous);
    return result;
}

} // namespace testing_support
