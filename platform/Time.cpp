// The handheld's clock: a monotonic host clock when played, a counter that moves only when told under test.
#include "platform/Time.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// Answers tick-count, sleep and local-time calls from one shared Clock, in one of two modes. In
// virtual mode time is a counter that Sleep and advanceClock move, and local time is a base date
// plus that counter, so runs repeat exactly. In real mode ticks come from the steady clock, which
// changes to the host's date do not disturb, and local time from the system clock. The state has
// no lock, so calls from several threads must be kept apart by the caller.
constexpr SYSTEMTIME kDefaultLocalTime = {2004, 3, 3, 3, 9, 5, 0, 0};

struct Clock {
    platform::ClockMode mode = platform::ClockMode::Virtual;
    DWORD virtualTicks = 0;
    SYSTEMTIME virtualBase = kDefaultLocalTime;
    // Set when deviceClock is first called, so real ticks count from that moment. resetClock
    // leaves it alone.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Clock& deviceClock() {
    static Clock c;
    return c;
}

// Reads the fields as if they were UTC, and gmtime_r turns them back the same way, so the host's
// time zone and daylight saving cannot shift virtual time. Weekday and milliseconds are not used.
std::time_t toUtcSeconds(const SYSTEMTIME& t) {
    std::tm tm{};
    tm.tm_year = t.wYear - 1900;
    tm.tm_mon = t.wMonth - 1;
    tm.tm_mday = t.wDay;
    tm.tm_hour = t.wHour;
    tm.tm_min = t.wMinute;
    tm.tm_sec = t.wSecond;
    return timegm(&tm);
}

SYSTEMTIME fromTm(const std::tm& tm, int milliseconds) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(tm.tm_year + 1900);
    t.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    t.wDay = static_cast<WORD>(tm.tm_mday);
    t.wHour = static_cast<WORD>(tm.tm_hour);
    t.wMinute = static_cast<WORD>(tm.tm_min);
    t.wSecond = static_cast<WORD>(tm.tm_sec);
    t.wMilliseconds = static_cast<WORD>(milliseconds);
    return t;
}

SYSTEMTIME virtualLocalTime() {
    const Clock& c = deviceClock();
    // Summed in 64 bits so that a large tick count cannot wrap. A base of .900 plus 250 ticks is
    // 1150: one second is carried and 150 ms remain.
    long long ms = c.virtualBase.wMilliseconds + static_cast<long long>(c.virtualTicks);
    std::time_t seconds = toUtcSeconds(c.virtualBase) + static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return fromTm(tm, static_cast<int>(ms % 1000));
}

SYSTEMTIME realLocalTime() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return fromTm(tm, static_cast<int>(ms));
}

} // namespace

DWORD GetTickCount() {
    const Clock& c = deviceClock();
    if (c.mode == platform::ClockMode::Virtual)
        return c.virtualTicks;
    auto elapsed = std::chrono::steady_clock::now() - c.start;
    // The handheld's counter wraps after 49.7 days; so does ours.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(DWORD milliseconds) {
    if (deviceClock().mode == platform::ClockMode::Virtual) {
        // Virtual sleep returns at once and only moves the counter, which wraps at 2^32 like any
        // DWORD.
        deviceClock().virtualTicks += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GetLocalTime(SYSTEMTIME* time) {
    if (!time)
        return;
    *time = deviceClock().mode == platform::ClockMode::Virtual ? virtualLocalTime() : realLocalTime();
}

namespace platform {

void setClockMode(ClockMode mode) {
    deviceClock().mode = mode;
}

ClockMode clockMode() {
    return deviceClock().mode;
}

void advanceClock(DWORD milliseconds) {
    if (deviceClock().mode == ClockMode::Virtual)
        deviceClock().virtualTicks += milliseconds;
}

// Replaces only the base and keeps the ticks: at tick 5000 the local time becomes `time` plus five
// seconds.
void setVirtualLocalTime(const SYSTEMTIME& time) {
    deviceClock().virtualBase = time;
}

void resetClock() {
    deviceClock().mode = ClockMode::Virtual;
    deviceClock().virtualTicks = 0;
    deviceClock().virtualBase = kDefaultLocalTime;
}

} // namespace platform
