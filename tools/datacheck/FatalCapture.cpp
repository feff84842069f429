// The fatal-error hook of the data check: it unwinds back to the check that called the loader.
#include "tools/datacheck/FatalCapture.h"

#include "engine/core/FatalError.h"

namespace {

struct FatalRaised {
    std::string text;
};

[[noreturn]] void throwFatal(const std::string& text) {
    throw FatalRaised{text};
}

} // namespace

std::optional<std::string> captureFatal(const std::function<void()>& body) {
    FatalErrorHook previous = setFatalErrorHook(throwFatal);
    std::optional<std::string> result;
    try {
        body();
    } catch (const FatalRaised& raised) {
        result = raised.text;
    }
    setFatalErrorHook(previous);
    return result;
}
