// Random numbers over the C runtime's generator, date-time text and order, and the clock.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "platform/Crt.h"
#include "platform/Time.h"

namespace {

// Pins random numbers, date-time values and the clock to exact results by fixing their inputs
// first. The random tests reseed the C runtime's generator, whose state is shared between calls,
// so the expected values hold only in this order of calls. The seeding and clock tests reset the
// platform clock before they read it. The date tests are tables run through one loop.
TEST(Random, RandomIntScalesTheRuntimeValue) {
    crt::srand(1); // rand: 41, 18467, 6334, 26500, 19169
    EXPECT_EQ(randomInt(100), 0);
    // 18467 * 100 / 32768 is 56.4, and the fraction is dropped.
    EXPECT_EQ(randomInt(100), 56);
    EXPECT_EQ(randomInt(100), 19);
    EXPECT_EQ(randomInt(2), 1); // 26500 >= 16384
    EXPECT_EQ(randomInt(0), 0);
    crt::srand(1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(randomInt(1), 0);
        int r = randomInt(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
    }
    // The largest bound whose product stays in 32 bits.
    crt::srand(1);
    EXPECT_EQ(randomInt(1 << 17), 41 * 4);
}

TEST(Random, RandomFloatAndSeed) {
    crt::srand(1);
    EXPECT_FLOAT_EQ(randomFloat(), 0.0012f); // randomInt(10000) of 41 is 12
    platform::resetClock();                  // local time 09:05:00.000
    // The seed weighs the seconds most: (seconds * 60 + minutes) * 60 + hours, here 309.
    seedRandom();
    int first = crt::rand();
    crt::srand((0 * 60 + 5) * 60 + 9);
    EXPECT_EQ(first, crt::rand());
}

// Month and day count from 0, so {2004, 2, 2} prints as 3.03.2004.
TEST(DateTime, Text) {
    struct Case {
        DateTime time;
        const char16_t* text;
    } cases[] = {
        {{2004, 2, 2, 9, 5, 0, 0}, u" 9:05   3.03.2004"},
        {{2026, 11, 30, 23, 59, 59, 999}, u"23:59  31.12.2026"},
        {{999, 0, 0, 0, 0, 0, 0}, u" 0:00   1.01. 999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateTime(c.time), c.text);
}

TEST(DateTime, OrderFieldByField) {
    const DateTime base{2004, 2, 2, 9, 5, 30, 500};
    struct Case {
        DateTime other;
        int order; // of base against other
    } cases[] = {
        {base, 0},
        {{2004, 2, 2, 9, 5, 30, 501}, -1},
        {{2004, 2, 2, 9, 5, 30, 499}, 1},
        {{2003, 11, 30, 23, 59, 59, 999}, 1},
        {{2004, 3, 0, 0, 0, 0, 0}, -1},
        {{2004, 2, 2, 10, 0, 0, 0}, -1},
        {{2004, 2, 2, 9, 4, 59, 999}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareDateTime(base, c.other), c.order);
        // Swapping the arguments must flip the sign and leave 0 as it is.
        EXPECT_EQ(compareDateTime(c.other, base), -c.order);
    }
}

TEST(Clock, TickCountFollowsTheSystem) {
    platform::resetClock();
    std::uint32_t start = tickCount();
    platform::advanceClock(166);
    EXPECT_EQ(tickCount() - start, 166u);
}

} // namespace
