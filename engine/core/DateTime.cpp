// Date-time text and comparison.
#include "engine/core/DateTime.h"

// Hour 9, minute 5, day 0, month 11, year 2004 gives " 9:05   1.12.2004": %2d pads with a space,
// %02d with a zero.
WideString formatDateTime(const DateTime& time) {
    return toWide(formatString("%2d:%02d  %2d.%02d.%4d", time.hour, time.minute, time.day + 1, time.month + 1,
                               time.year));
}

int compareDateTime(const DateTime& a, const DateTime& b) {
    const int left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second, a.millisecond};
    const int right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second, b.millisecond};
    // The fields run from year down to millisecond, so the first difference decides.
    for (int i = 0; i < 7; ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}
