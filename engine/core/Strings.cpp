// Narrow and wide strings.
#include "engine/core/Strings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/CodePage.h"

WideString narrowCharsToWide(const char* s, int count) {
    if (!s || count == 0)
        return {};
    if (count < 0) {
        count = 0;
        while (s[count])
            ++count;
        if (count == 0)
            return {};
    }
    // Twice the input, zero-filled: the text ends at its first zero unit.
    std::vector<char16_t> buffer(2 * static_cast<size_t>(count) + 1, 0);
    MultiByteToWideChar(CP_ACP, 0, s, count, buffer.data(), static_cast<int>(buffer.size()));
    return WideString(buffer.data());
}

WideString toWide(const NarrowString& s) {
    return narrowCharsToWide(s.data(), static_cast<int>(s.size()));
}

NarrowString wideCharsToNarrow(const char16_t* s, int count) {
    if (!s || count == 0)
        return {};
    if (count < 0) {
        count = 0;
        while (s[count])
            ++count;
        if (count == 0)
            return {};
    }
    std::vector<char> buffer(2 * static_cast<size_t>(count) + 1, 0);
    WideCharToMultiByte(CP_ACP, 0, s, count, buffer.data(), static_cast<int>(buffer.size()), nullptr,
                        nullptr);
    return NarrowString(buffer.data());
}

NarrowString toNarrow(const WideString& s) {
    return wideCharsToNarrow(s.data(), static_cast<int>(s.size()));
}

WideString wideFromChars(const char16_t* s) {
    return s ? WideString(s) : WideString();
}

NarrowString formatString(const char* format, ...) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return {};
    return NarrowString(buffer);
}
