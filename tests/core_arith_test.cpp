// Fixed-point arithmetic, the trigonometric tables and the random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/fixed_point.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/trig_tables.h"

namespace {

// Pins the numeric results of the trigonometric tables, the sign-and-magnitude fixed-point
// functions and the random generator. The tables are checked first by samples and then by formula,
// and the angle functions are checked at the quadrant edges, where they mirror a table index or
// change sign. The random tests set the seed or the bounds in gs themselves before calling. This
// step turns a table index into radians with pi taken as 22/7, so 16384 steps make a quarter turn.
constexpr double kStep = (22.0 / 7.0) / 32768.0;

TEST(CoreTrigTables, SineSamples) {
    // The samples depend on 22/7: entry 8192 is 46355, where the exact pi would give 46340.
    const std::pair<int, std::uint16_t> cases[] = {{0, 0},       {1, 6},         {2, 12},
                                                   {100, 628},   {4096, 25089},  {8192, 46355},
                                                   {12288, 60559}, {16000, 65493}, {16383, 65535}};
    for (auto [i, v] : cases) EXPECT_EQ(sine_table[i], v) << i;
}

TEST(CoreTrigTables, TangentSamples) {
    // Entries are 16.16 values. Entry 8192 is 65577 = 65536 + 41, just above 1, and appears again
    // below as integer 1 with fraction 0x0029.
    const std::pair<int, std::uint32_t> cases[] = {
        {0, 0},          {1, 6},           {100, 628},          {4096, 27158},      {8192, 65577},
        {12288, 158430}, {16000, 1809690}, {16367, 65649816},   {16372, 126345642}, {16375, 283746325}};
    for (auto [i, v] : cases) EXPECT_EQ(tangent_table[i], v) << i;
}

TEST(CoreTrigTables, EveryEntryFollowsTheRule) {
    int sine_max = 0;
    for (int i = 0; i < kSineEntries; ++i) {
        const double v = std::floor(65536.0 * std::sin(i * kStep));
        ASSERT_EQ(sine_table[i], static_cast<std::uint16_t>(v)) << i;
        sine_max = std::max<int>(sine_max, sine_table[i]);
    }
    EXPECT_EQ(sine_max, 65535);
    for (int j = 0; j < kTangentEntries; ++j) {
        if (j == 16367 || j == 16372 || j == 16375) continue;
        const double v = std::floor(65536.0 * std::tan(j * kStep));
        ASSERT_EQ(tangent_table[j], static_cast<std::uint32_t>(v)) << j;
    }
    // The three carried exceptions lie one or two below the formula.
    for (int j : {16367, 16372, 16375}) {
        const double v = std::floor(65536.0 * std::tan(j * kStep));
        const double diff = v - tangent_table[j];
        EXPECT_GE(diff, 1.0) << j;
        EXPECT_LE(diff, 2.0) << j;
    }
}

TEST(CoreFixedPoint, SineCosineEdges) {
    struct Case {
        BinaryAngle a;
        SmFixed sin;
    };
    // The exact quarter turns give a full 1, which a 16-bit sine entry cannot hold. Their
    // neighbours come from the table: 0x7FFF is one step short of half a turn, so it takes entry
    // 1, which is 6.
    const Case cases[] = {
        {0x0000, 0},
        {0x4000, sm_make(false, 1, 0)},
        {0x8000, 0},
        {0xC000, sm_make(true, 1, 0)},
        {0x3FFF, sm_make(false, 0, 65535)},
        {0x4001, sm_make(false, 0, 65535)},
        {0x7FFF, sm_make(false, 0, 6)},
        {0x0001, sm_make(false, 0, 6)},
        {0xFFFF, sm_make(true, 0, 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(fx_sin(c.a), c.sin) << std::hex << c.a;
    EXPECT_EQ(fx_cos(0), sm_make(false, 1, 0));
    EXPECT_EQ(sm_integer(fx_cos(0xC000)), 0);
    EXPECT_EQ(sm_fraction(fx_cos(0xC000)), 0);
    // The sum wraps at 16 bits, so angles from 0xC000 up continue at 0.
    for (unsigned a = 0; a < 0x10000; a += 97)
        EXPECT_EQ(fx_cos(static_cast<BinaryAngle>(a)), fx_sin(static_cast<BinaryAngle>(a + 0x4000)));
}

TEST(CoreFixedPoint, Tangent) {
    EXPECT_EQ(fx_tan(0x2000), sm_make(false, 1, 0x0029));
    EXPECT_EQ(fx_tan(0x6000), sm_make(true, 1, 0x0029));
    EXPECT_EQ(fx_tan(0xA000), sm_make(false, 1, 0x0029));  // period of half a turn
    // 0x3FF7 is 16375, the last tangent index checked here. 0x4009 mirrors to it, since 0x8000 -
    // 0x4009 = 0x3FF7, and takes the minus sign.
    EXPECT_EQ(fx_tan(0x3FF7), tangent_table[16375]);
    EXPECT_EQ(fx_tan(0x4009), tangent_table[16375] | kSmSign);
}

TEST(CoreFixedPoint, TangentOfExcludedAnglesSaturates) {
    // The 17 angles around the quarter turn have no entry: they give the
    // largest entry (with the sign of their side) instead of reading past it.
    for (unsigned a = 0x3FF8; a <= 0x4008; ++a) {
        const SmFixed t = fx_tan(static_cast<BinaryAngle>(a));
        EXPECT_EQ(t & ~kSmSign, tangent_table[16375]) << std::hex << a;
        // The quarter turn itself, 0x4000, counts with the negative side.
        EXPECT_EQ(sm_negative(t), a >= 0x4000) << std::hex << a;
    }
}

TEST(CoreFixedPoint, MulAddSub) {
    const SmFixed p25 = sm_make(false, 2, 0x8000);
    const SmFixed m05 = sm_make(true, 0, 0x8000);
    // 2.5 times -0.5 is -1.25, and the fraction 0x4000 is a quarter of 65536.
    EXPECT_EQ(fx_mul(p25, m05), sm_make(true, 1, 0x4000));
    // A zero product may carry a sign bit, so only its magnitude is compared. The addition below
    // shows that such a zero still adds nothing.
    const SmFixed z = fx_mul(m05, 0);
    EXPECT_EQ(z & ~kSmSign, 0u);
    EXPECT_EQ(fx_add(z, sm_make(false, 1, 0)), sm_make(false, 1, 0));
    EXPECT_EQ(fx_add(sm_make(false, 1, 0), sm_make(true, 1, 0x8000)), sm_make(true, 0, 0x8000));
    EXPECT_EQ(fx_sub(sm_make(false, 1, 0), sm_make(false, 1, 0x8000)), sm_make(true, 0, 0x8000));
    EXPECT_EQ(fx_sub(sm_make(true, 2, 0), sm_make(true, 3, 0)), sm_make(false, 1, 0));
    // Products too large merge into the sign bit rather than being reported.
    EXPECT_EQ(fx_mul(sm_make(false, 0x4000, 0), sm_make(true, 2, 0)), 0x80000000u);
}

TEST(CoreRandom, SequenceFromZero) {
    gs.core.random_seed = 0;
    const std::uint16_t expect[] = {0x1249, 0x3492, 0x58DB, 0x7D64, 0x81F5, 0xA287, 0xE699, 0x2F1C};
    for (std::uint16_t v : expect) EXPECT_EQ(random_next(), v);
    // The seed is simply the last number returned, so storing a seed resumes the sequence.
    EXPECT_EQ(gs.core.random_seed, 0x2F1C);
}

TEST(CoreRandom, InRange) {
    gs.core.random_low = 100;
    gs.core.random_high = 200;
    // The results fit low + draw * (high - low) / 65536, rounded down: 0x1249 is 4681, and 4681 *
    // 100 / 65536 gives 7. The upper bound is never reached, and equal bounds give the lower one.
    EXPECT_EQ(random_in_range(0x1249), 107);
    EXPECT_EQ(random_in_range(0), 100);
    EXPECT_EQ(random_in_range(0xFFFF), 199);
    gs.core.random_high = 100;
    EXPECT_EQ(random_in_range(0xFFFF), 100);
}

}  // namespace
