// The handheld's clock: tick count, sleep and local time; real when played, virtual under test.
#pragma once

#include "platform/Types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1..12
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;       // 1..31
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// Milliseconds since the device started.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
void GetLocalTime(SYSTEMTIME* time);

namespace platform {

enum class ClockMode { Real, Virtual };

// Virtual time stands still until told to move (advanceClock, Sleep, the headless loop); it is
// the mode every test starts in. Windowed play switches to real time.
void setClockMode(ClockMode mode);
ClockMode clockMode();

// Moves virtual time forward; no effect in real mode.
void advanceClock(DWORD milliseconds);

// The local time that virtual tick 0 stands for (default 2004-03-03 09:05:00.000, a Wednesday).
void setVirtualLocalTime(const SYSTEMTIME& time);

// Back to virtual mode at tick 0 with the default local time (tests).
void resetClock();

} // namespace platform
