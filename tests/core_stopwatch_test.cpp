// The stopwatch's split of a reading and the pacing's units.
#include <gtest/gtest.h>

#include "core/core.h"

namespace {

struct SplitCase {
    std::uint16_t count;  // channel 0 as latched
    std::uint16_t ticks;  // BIOS ticks between start and stop
    StopwatchReading expect;
};

TEST(CoreStopwatch, Split) {
    const SplitCase cases[] = {
        // no tick, fewer than 16 channel microseconds: the floor meets the deduction
        {65535, 0, {0, 0, 0}},
        {65530, 0, {0, 0, 0}},
        // 1000 counts = 838.1 us, less 16
        {64535, 0, {0, 0, 822}},
        // 30000 counts = 25143 us -> 25 ms 127 us
        {35535, 0, {0, 25, 127}},
        // one tick: 54925 us plus the channel's 0 counts, less 16
        {65535, 1, {0, 54, 909}},
        // two ticks and 10000 counts (8381 us): 109850 + 8381 - 16
        {55535, 2, {0, 118, 215}},
        // 19 ticks = 1043575 us -> 1 s 43 ms 559 us
        {65535, 19, {1, 43, 559}},
        // remainder below 16 borrows a millisecond
        {65535, 40, {2, 196, 984}},
    };
    for (const SplitCase& c : cases) {
        const StopwatchReading r = stopwatch_split(c.count, c.ticks);
        EXPECT_EQ(r.seconds, c.expect.seconds) << c.count << " " << c.ticks;
        EXPECT_EQ(r.milliseconds, c.expect.milliseconds) << c.count << " " << c.ticks;
        EXPECT_EQ(r.microseconds, c.expect.microseconds) << c.count << " " << c.ticks;
    }
}

TEST(CoreStopwatch, PassOverSixtyFiveSecondsStillReadsRight) {
    // 2000 ticks = 109.85 s: the 16-bit millisecond division would overflow.
    const StopwatchReading r = stopwatch_split(65535, 2000);
    EXPECT_EQ(r.seconds, 109);
    EXPECT_EQ(r.milliseconds, 849);
    EXPECT_EQ(r.microseconds, 984);
}

TEST(CoreStopwatch, PaceUnits) {
    const std::pair<int, int> cases[] = {{0, 0},   {40, 0},  {50, 0},  {51, 14}, {52, 14}, {55, 14},
                                         {56, 13}, {60, 13}, {61, 12}, {100, 5}, {115, 2}, {116, 1},
                                         {120, 1}, {121, 0}, {125, 0}, {126, 0}, {999, 0}};
    for (auto [ms, units] : cases) EXPECT_EQ(pace_units(static_cast<std::uint16_t>(ms)), units) << ms;
    // A reading of 1 s 80 ms waits 9 units: the seconds are not looked at.
    EXPECT_EQ(pace_units(80), 9);
}

}  // namespace
