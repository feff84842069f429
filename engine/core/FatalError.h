// The fatal-error path that every failure of data ends in, and the debug-log entry points.
#pragma once

#include <string>

// Formats the message (bounded to 4095 characters) and shows it; never returns.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void fatalErrorText(const std::string& text);
// Shows the box captioned "Error" (its text also goes to stderr) and ends the process with status 1.
[[noreturn]] void showFatalError(const std::string& text);

// Lets tests and fuzz targets see a fatal error without ending the process: the hook gets the
// exact text and must not return (it throws or jumps away). Returns the previous hook.
using FatalErrorHook = void (*)(const std::string& text);
FatalErrorHook setFatalErrorHook(FatalErrorHook hook);

// printf-style trace entry point; writes nothing.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline int debugNoOp(int value) {
    return value;
}
