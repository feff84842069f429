// UTF-8 <-> UTF-16 conversion of host file names.
#include "platform/Utf8.h"

namespace platform {
namespace {

// Converts between UTF-8 and UTF-16 one code point at a time: each direction decodes a character,
// checks it and hands it to an append helper that encodes it. The helpers do no checks of their
// own and rely on the callers for a valid code point. Malformed input gives nullopt instead of a
// replacement character, and an empty string converts to an empty string.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // Splits the 20 bits above 0x10000 into a surrogate pair: 0x1F600 leaves 0xF600, which
        // gives 0xD83D and 0xDE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::optional<std::string> utf16ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00) {
            // A high surrogate must be followed at once by a low one; a lone half has no valid
            // UTF-8 form.
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] >= 0xE000)
                return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c < 0xE000) {
            return std::nullopt;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::optional<std::u16string> utf8ToUtf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = s[i];
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // Refuses a stray continuation byte, an invalid lead byte and a sequence cut off by the
        // end of the string, so the loop below stays within bounds.
        if (extra < 0 || i + extra >= s.size())
            return std::nullopt;
        // Keeps the lead byte's payload: five bits for one extra byte, four for two, three for
        // three.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cont = s[i + k];
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (cont & 0x3F);
        }
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // Each length has a smallest value it may encode: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong. Surrogates and values past 0x10FFFF are refused too.
        if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            return std::nullopt;
        appendUtf16(out, c);
        i += extra + 1;
    }
    return out;
}

} // namespace platform
