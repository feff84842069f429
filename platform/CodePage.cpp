// Windows-1252 <-> UTF-16.
#include "platform/CodePage.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only 0x80 to 0x9F need the table; elsewhere byte and unit have the same value. So 0x80 gives
// 0x20AC, 0x81 stays 0x81 and 0xE9 stays 0xE9.
char16_t byteToUnit(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) {
        char16_t u = kHighControls[b - 0x80];
        return u ? u : char16_t(b); // undefined bytes map to the matching C1 control
    }
    return char16_t(b);
}

// Returns -1 when the unit has no byte in the code page.
int unitToByte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        char16_t m = kHighControls[i];
        // The reverse of byteToUnit: 0x20AC is found at i = 0 and gives 0x80, while 0x81 matches
        // the empty entry at i = 1 and gives 0x81.
        if ((m && m == u) || (!m && u == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

template <typename T> int lengthWithZero(const T* s) {
    int n = 0;
    while (s[n])
        ++n;
    // The terminator is counted, so "ab" gives 3.
    return n + 1;
}

} // namespace

int MultiByteToWideChar(UINT, DWORD, const char* src, int count, char16_t* dst, int dstUnits) {
    if (!src)
        return 0;
    if (count < 0)
        count = lengthWithZero(src);
    // The size query has to come before the check for a short buffer, which would answer 0 to it.
    if (dstUnits == 0)
        return count;
    if (dstUnits < count)
        return 0;
    for (int i = 0; i < count; ++i)
        dst[i] = byteToUnit(static_cast<unsigned char>(src[i]));
    return count;
}

int WideCharToMultiByte(UINT, DWORD, const char16_t* src, int count, char* dst, int dstBytes,
                        const char* defaultChar, BOOL* usedDefault) {
    // Cleared before the early returns, so the caller's flag is set on every path.
    if (usedDefault)
        *usedDefault = FALSE;
    if (!src)
        return 0;
    if (count < 0)
        count = lengthWithZero(src);
    if (dstBytes == 0)
        return count;
    if (dstBytes < count)
        return 0;
    const char fallback = defaultChar ? *defaultChar : '?';
    // Each unit makes exactly one byte, so a surrogate pair becomes two fallback characters.
    for (int i = 0; i < count; ++i) {
        int b = unitToByte(src[i]);
        if (b < 0) {
            dst[i] = fallback;
            if (usedDefault)
                *usedDefault = TRUE;
        } else {
            dst[i] = static_cast<char>(b);
        }
    }
    return count;
}
