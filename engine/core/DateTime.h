// The local date and time record, its text form and its order.
#pragma once

#include "engine/core/Strings.h"

// Month 0..11 and day 0..30 count from 0; the other fields are as on a clock.
struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// "%2d:%02d  %2d.%02d.%4d": hour, minute, day + 1, month + 1, year.
WideString formatDateTime(const DateTime& time);
// -1 when a is earlier, 1 when later, 0 when equal to the millisecond.
int compareDateTime(const DateTime& a, const DateTime& b);
