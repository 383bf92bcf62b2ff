// Horizon rows, uniform and white views, the cloud layer.
#include "view_fixture.h"
#include "view/horizon.h"
#include "view/render_area.h"

using view_test::ViewTest;
using view_test::view_pixel;

namespace {

class HorizonTest : public ViewTest {
protected:
    void fly(std::int16_t pitch, std::uint16_t roll, std::uint16_t altitude, bool inverted = false) {
        auto& j = gs.flight.player_aircraft;
        j.pitch = pitch;
        j.roll = roll;
        j.altitude = altitude;
        gs.flight.flight_flags.inverted = inverted ? 0xFF : 0;
        horizon_build();
    }
    // Crossing of view line y.
    static int row(int y) { return gs.view.horizon_rows[y & 1][y >> 1]; }
    static std::uint16_t sentinel_run() {
        return rs_read16(static_cast<std::uint16_t>(rs::kSpanSentinel + kNodeRun));
    }
    // Spans out to pixels, as the mountain pass does.
    static void output() {
        span_lines_build(0);
        span_lines_build(1);
        span_state_empty();
    }
};

TEST_F(HorizonTest, LevelFlight) {
    fly(0, 0, 1000);
    for (int y = 0; y < 50; ++y) EXPECT_EQ(row(y), 0) << y;
    for (int y = 50; y < 110; ++y) EXPECT_EQ(row(y), 319) << y;
    output();
    EXPECT_EQ(view_pixel(0, 0), 1);
    EXPECT_EQ(view_pixel(319, 49), 1);
    EXPECT_EQ(view_pixel(0, 50), 2);
    EXPECT_EQ(view_pixel(319, 109), 2);
}

TEST_F(HorizonTest, NoseThirtyDegreesUp) {
    fly(-0x55, 0, 1000);  // about 30 degrees
    for (int y = 0; y < 108; ++y) EXPECT_EQ(row(y), 0) << y;
    EXPECT_EQ(row(108), 319);
    EXPECT_EQ(row(109), 319);
}

TEST_F(HorizonTest, PitchLimits) {
    fly(0x8B, 0, 1000);
    EXPECT_EQ(sentinel_run(), 0x5555);  // still a normal horizon
    fly(0x8C, 0, 1000);
    EXPECT_EQ(sentinel_run(), 0xAAAA);  // uniform ground
    output();
    EXPECT_EQ(view_pixel(100, 0), 2);
    fly(0x100, 0, 1000);
    EXPECT_EQ(sentinel_run(), 0xAAAA);
    fly(-0x8C, 0, 1000);
    EXPECT_EQ(sentinel_run(), 0x5555);
    fly(-0x100, 0, 1000);
    EXPECT_EQ(sentinel_run(), 0x5555);
}

TEST_F(HorizonTest, RollClamps) {
    EXPECT_EQ(horizon_roll_clamp(0x4000), 0x4200);
    EXPECT_EQ(horizon_roll_clamp(0x3FFF), 0x3E00);
    EXPECT_EQ(horizon_roll_clamp(0x3E7F), 0x3E7F);
    EXPECT_EQ(horizon_roll_clamp(0x417F), 0x4200);
    EXPECT_EQ(horizon_roll_clamp(0xC000), 0xC200);
    EXPECT_EQ(horizon_roll_clamp(0xBE80), 0xBE00);
    EXPECT_EQ(horizon_roll_clamp(0xFFFD), 0xFFFA);
    EXPECT_EQ(horizon_roll_clamp(0x1234), 0x1234);
}

TEST_F(HorizonTest, BankedThirtyDegrees) {
    fly(0, 0x1555, 1000);  // left wing down
    EXPECT_EQ(gs.view.horizon_swap, 0);
    // The horizon slopes: the crossing moves right line by line through the centre.
    int prev = -1;
    for (int y = 0; y < 110; ++y) {
        EXPECT_GE(row(y), prev) << y;
        prev = row(y);
    }
    EXPECT_GT(row(50), 100);
    EXPECT_LT(row(50), 220);
    fly(0, 0xEAAB, 1000);  // right wing down
    EXPECT_EQ(gs.view.horizon_swap, 0xFFFF);
    prev = 400;
    for (int y = 0; y < 110; ++y) {
        EXPECT_LE(row(y), prev) << y;
        prev = row(y);
    }
}

TEST_F(HorizonTest, FlashFrameBelowCloudIsWhite) {
    gs.world.weapons_state.explosion_countdown = 5;
    fly(0, 0, 9000);
    EXPECT_EQ(sentinel_run(), 0xFFFF);
    output();
    for (int y : {0, 50, 109}) EXPECT_EQ(view_pixel(160, y), 3);
}

TEST_F(HorizonTest, CloudDeckAndSky) {
    fly(0, 0, 12000);
    EXPECT_EQ(gs.view.cloud_pattern[0], 0x5555);
    EXPECT_EQ(view_pixel(10, 10), 1);   // sky
    EXPECT_EQ(view_pixel(10, 100), 3);  // the deck below is white
}

TEST_F(HorizonTest, InvertedExchangesSides) {
    fly(0, 0x8000, 1000, true);
    output();
    EXPECT_EQ(view_pixel(100, 10), 2);  // ground above
    EXPECT_EQ(view_pixel(100, 100), 1);
}

TEST_F(HorizonTest, ReloadedWorkAreaStartsFromSentinel) {
    render_segment_reset();  // heads, pool and sentinel all zero
    fly(0x8C, 0, 1000);      // uniform ground: every line is the sentinel alone
    output();
    for (int y : {0, 55, 109}) EXPECT_EQ(view_pixel(7, y), 2);
    EXPECT_EQ(span_head(0), rs::kSpanSentinel);
}

}  // namespace
