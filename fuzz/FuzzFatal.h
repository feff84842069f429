// Fuzz targets treat a fatal error as a normal end of one input: the hook throws it back to them.
#pragma once

#include <string>

#include "engine/core/FatalError.h"

struct FuzzFatal {};

[[noreturn]] inline void throwFuzzFatal(const std::string&) {
    throw FuzzFatal{};
}

// Runs `body`; a fatal error ends it quietly, anything else (a crash, a sanitizer report) is found.
template <typename Body> void runFuzzInput(Body body) {
    static bool hooked = (setFatalErrorHook(throwFuzzFatal), true);
    (void)hooked;
    try {
        body();
    } catch (const FuzzFatal&) {
    }
}
