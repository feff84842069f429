// The fatal-error path.
#include "engine/core/FatalError.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Strings.h"
#include "platform/MessageBox.h"

namespace {
FatalErrorHook g_hook = nullptr;
}

FatalErrorHook setFatalErrorHook(FatalErrorHook hook) {
    FatalErrorHook old = g_hook;
    g_hook = hook;
    return old;
}

void fatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    NarrowString text = formatStringV(format, args);
    va_end(args);
    fatalErrorText(text);
}

void fatalErrorText(const std::string& text) {
    // Same bound as a formatted message: longer texts are cut, never carried whole.
    showFatalError(text.substr(0, kFormatBufferSize - 1));
}

void showFatalError(const std::string& text) {
    if (g_hook)
        g_hook(text);
    WideString wide = toWide(text);
    MessageBoxW(nullptr, wide.c_str(), u"Error", MB_ICONERROR | MB_OK);
    // A failure must not report success to whoever started the game.
    std::exit(1);
}

void debugLog(const char*, ...) {}
