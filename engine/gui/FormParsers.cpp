// The small value parsers of form files: bounds, points and form colours.
#include "engine/gui/FormParsers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/gui/Widget.h"

namespace {

// Screen coordinates of a form lie far inside this range; holding numbers to it keeps every sum of a
// position and a size inside int.
constexpr long long kCoordinateLimit = 32767;

// Reads up to `count` integers separated by single commas, as "%d,%d,..." would: blanks before a
// number are skipped and reading stops at the first thing that does not fit. Numbers are held to
// +-kCoordinateLimit. Returns how many were read; the others keep their values.
int readNumbers(const NarrowString& value, long long* numbers, int count) {
    const char* p = value.c_str();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (*p != ',')
                return i;
            ++p;
        }
        char* end = nullptr;
        long long number = std::strtoll(p, &end, 10);
        if (end == p)
            return i;
        numbers[i] = std::min(std::max(number, -kCoordinateLimit), kCoordinateLimit);
        p = end;
    }
    return count;
}

int toInt(long long v) {
    return static_cast<int>(v);
}

} // namespace

void applyFormBounds(Widget& widget, const NarrowString& value) {
    long long n[4] = {0, 0, 0, 0};
    readNumbers(value, n, 4);
    widget.setBounds({toInt(n[0]), toInt(n[1]), toInt(n[2] - n[0] + 1), toInt(n[3] - n[1] + 1)});
}

Point parseFormPoint(const NarrowString& value) {
    long long n[2] = {0, 0};
    readNumbers(value, n, 2);
    return {toInt(n[0]), toInt(n[1])};
}

void applyFormColor(Widget& widget, const NarrowString& value) {
    static constexpr const char* kStates[] = {"Norm", "Select", "Gray", "Pressed"};
    size_t hash = value.find('#');
    if (hash == NarrowString::npos)
        return;
    NarrowString state = value.substr(0, hash);
    for (int index = 0; index < 4; ++index) {
        if (state != kStates[index])
            continue;
        const char* digits = value.c_str() + hash + 1;
        char* end = nullptr;
        unsigned long argb = std::strtoul(digits, &end, 16);
        if (end != digits)
            widget.setColor(index, static_cast<DWORD>(argb));
        return;
    }
}
