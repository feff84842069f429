// Narrow and wide strings.
#include "engine/core/Strings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/CodePage.h"

namespace {

// A negative count means up to the terminating zero.
template <typename Char> int resolvedCount(const Char* s, int count) {
    // An explicit count is taken as given, so zeros inside it still reach the conversion.
    if (count >= 0)
        return count;
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

} // namespace

WideString narrowCharsToWide(const char* s, int count) {
    // The condition also stores the resolved length in count, so the buffer size and the
    // conversion below never see a negative value.
    if (!s || (count = resolvedCount(s, count)) == 0)
        return {};
    // Twice the input, zero-filled: the text ends at its first zero unit.
    std::vector<char16_t> buffer(2 * static_cast<size_t>(count) + 1, 0);
    // With an explicit length the conversion appends no terminator; the zero fill ends the text.
    MultiByteToWideChar(CP_ACP, 0, s, count, buffer.data(), static_cast<int>(buffer.size()));
    return WideString(buffer.data());
}

WideString toWide(const NarrowString& s) {
    return narrowCharsToWide(s.data(), static_cast<int>(s.size()));
}

NarrowString wideCharsToNarrow(const char16_t* s, int count) {
    if (!s || (count = resolvedCount(s, count)) == 0)
        return {};
    // Two bytes per UTF-16 unit leave room for double-byte code pages, plus one for the zero: 3
    // units get 7 bytes.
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

NarrowString formatStringV(const char* format, va_list args) {
    char buffer[kFormatBufferSize];
    // vsnprintf returns the length the full text would need, so a large n still means a
    // terminated, cut buffer; only a negative n signals failure.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    return n < 0 ? NarrowString() : NarrowString(buffer);
}

NarrowString formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    NarrowString text = formatStringV(format, args);
    va_end(args);
    return text;
}
