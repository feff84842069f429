// The clock: virtual ticks move only when told; local time follows them; real time moves alone.
#include <gtest/gtest.h>

#include "platform/Time.h"

namespace {

class TimeTest : public ::testing::Test {
protected:
    void TearDown() override { platform::resetClock(); }
};

TEST_F(TimeTest, VirtualTicksMoveOnlyWhenTold) {
    platform::resetClock();
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetTickCount(), 0u);
    platform::advanceClock(166);
    EXPECT_EQ(GetTickCount(), 166u);
    Sleep(34); // sleeping under test costs no real time, it moves the counter
    EXPECT_EQ(GetTickCount(), 200u);
}

TEST_F(TimeTest, VirtualLocalTimeFollowsTheTicks) {
    platform::resetClock();
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2004);
    EXPECT_EQ(t.wMonth, 3);
    EXPECT_EQ(t.wDay, 3);
    EXPECT_EQ(t.wDayOfWeek, 3);
    EXPECT_EQ(t.wHour, 9);
    EXPECT_EQ(t.wMinute, 5);
    // Across midnight at the end of a month and a leap day.
    platform::setVirtualLocalTime({2004, 2, 0, 28, 23, 59, 59, 900});
    platform::advanceClock(150);
    GetLocalTime(&t);
    EXPECT_EQ(t.wMonth, 2);
    EXPECT_EQ(t.wDay, 29);
    EXPECT_EQ(t.wHour, 0);
    EXPECT_EQ(t.wMinute, 0);
    EXPECT_EQ(t.wSecond, 0);
    EXPECT_EQ(t.wMilliseconds, 50);
    EXPECT_EQ(t.wDayOfWeek, 0);
    GetLocalTime(nullptr); // harmless
}

TEST_F(TimeTest, RealTimeRunsByItself) {
    platform::setClockMode(platform::ClockMode::Real);
    platform::advanceClock(100000); // no effect in real mode
    DWORD a = GetTickCount();
    Sleep(20);
    DWORD b = GetTickCount();
    EXPECT_GE(b - a, 15u);
    EXPECT_LT(b - a, 10000u);
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_GE(t.wYear, 2024);
    EXPECT_GE(t.wMonth, 1);
    EXPECT_LE(t.wMonth, 12);
}

} // namespace
