// Bombs and decoys: the fall and explosion counters, the aim, the marker in
// the view, the impact's damage square, and chaff and flare release.
#include <gtest/gtest.h>

#include "core/fixed_point.h"
#include "weapons_fixture.h"

using weapons_test::WeaponsTest;

namespace {

// Follows a bomb from aiming to its effect on the ground, then checks the release of chaff and
// flares. bomb_update() computes the impact point while no bomb is falling, counts the fall and
// the explosion, and leaves the aim in bomb_impact and in world object 49. bomb_marker_draw()
// draws from the view entry of that object, and bomb_impact_resolve() looks for a live object in a
// square around bomb_impact. The helpers set the aim or the attitude directly, so each stage can
// be run by itself. weapons_tick() is used where bomb mode or the re-arm has to act together with
// these stages.
class BombTest : public WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        w().bomb_mode = 1;
        // A damage square far from every template object.
        aim_at(0x00500000u | 0x8000, 0x00500000u | 0x8000);
    }
    // The aim is kept as four 16-bit words, high word first and x before z: 0x00508000 becomes
    // 0x0050 and 0x8000. impact_x() and impact_z() join them again.
    void aim_at(std::uint32_t x, std::uint32_t z) {
        w().bomb_impact[0] = static_cast<std::uint16_t>(x >> 16);
        w().bomb_impact[1] = static_cast<std::uint16_t>(x);
        w().bomb_impact[2] = static_cast<std::uint16_t>(z >> 16);
        w().bomb_impact[3] = static_cast<std::uint16_t>(z);
    }
    std::uint32_t impact_x() const {
        const auto& b = gs.world.weapons_state.bomb_impact;
        return (static_cast<std::uint32_t>(b[0]) << 16) | b[1];
    }
    std::uint32_t impact_z() const {
        const auto& b = gs.world.weapons_state.bomb_impact;
        return (static_cast<std::uint32_t>(b[2]) << 16) | b[3];
    }
    // The angles have different units: a heading or roll of 0x4000 is 90 degrees, while a pitch of
    // 0x100 is 90 degrees with the nose down.
    void fly(std::uint8_t speed, std::uint16_t altitude, std::int16_t pitch, std::uint16_t heading,
             std::uint16_t roll = 0) {
        // Whole units of speed lie in the high byte, so 100 is stored as 0x6400.
        p().speed = static_cast<std::uint16_t>(speed << 8);
        p().altitude = altitude;
        p().pitch = pitch;
        p().heading = heading;
        p().roll = roll;
        // Comes last, so that the matrix agrees with the angles just set.
        attitude_matrix_build();
    }
};

TEST_F(BombTest, FallsTwentyOneFramesThenExplodesForEight) {
    // Twenty-one updates take the counter from 24 to 3, and reaching 3 starts the explosion count
    // at 8.
    gs.world.bomb_fall_counter = 24;  // released by the fire key
    for (int frame = 1; frame <= 21; ++frame) {
        bomb_update();
        EXPECT_EQ(gs.world.bomb_fall_counter, 24 - frame);
        EXPECT_EQ(w().explosion_countdown, frame == 21 ? 8 : 0) << frame;
    }
    for (int frame = 22; frame <= 29; ++frame) {
        // Read before the update, so the message is shown to stay away until the call that brings
        // the explosion count to 0.
        EXPECT_EQ(gs.instruments.miss_msg_timer, 0);
        bomb_update();
        EXPECT_EQ(w().explosion_countdown, 29 - frame);
        EXPECT_EQ(gs.world.bomb_fall_counter, 3);  // held meanwhile
    }
    EXPECT_EQ(gs.instruments.miss_msg_timer, 15);  // the impact hit nothing
    // The last three counts run off after the impact, and no new aim is made until the counter has
    // been 0 for a call.
    for (int n = 2; n >= 0; --n) {
        bomb_update();
        EXPECT_EQ(gs.world.bomb_fall_counter, n);
        EXPECT_EQ(w().bomb_sight_valid, 0);
    }
    bomb_update();  // aiming again
    EXPECT_EQ(w().bomb_sight_valid, 1);
}

TEST_F(BombTest, LevelFlightAimsAheadByAltitudeTimesSpeedOverEight) {
    struct Case { std::uint16_t heading; std::int32_t dx, dz; };
    const Case cases[] = {
        {0x0000, 0, 12500}, {0x4000, 12500, 0}, {0x8000, 0, -12500}, {0xC000, -12500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // With level flight the range is 1000 * 100 / 8 = 12500, and the heading only chooses the
        // axis and the sign.
        fly(100, 1000, 0, c.heading);
        bomb_update();
        // The coordinates are unsigned, so the wrapped difference is read as signed to give a
        // negative distance.
        EXPECT_EQ(static_cast<std::int32_t>(impact_x() - p().x), c.dx);
        EXPECT_EQ(static_cast<std::int32_t>(impact_z() - p().z), c.dz);
        // Object 49 stands at the aim point, which lets the view transform supply the marker's
        // position on the screen.
        EXPECT_EQ(obj(49).x, impact_x());
        EXPECT_EQ(obj(49).z, impact_z());
        EXPECT_EQ(w().bomb_sight_valid, 1);
    }
}

TEST_F(BombTest, PitchShortensOrLengthensTheFall) {
    // 45 degrees: F = 8 v sin P; nose down H = a - F, nose up H = a + F.
    const std::uint32_t s = fx_sin(0x2000) & 0x7FFFFFFF;
    const std::int32_t fall = static_cast<std::int32_t>((static_cast<std::uint64_t>(800) * s) >> 16);
    struct Case { std::int16_t pitch; std::int32_t h; };
    // The fall is 800 * sin 45 = 565. Nose down leaves a height of 435 and a range of 5437; nose
    // up gives 1565 and 19562.
    const Case cases[] = {{0x80, 1000 - fall}, {-0x80, 1000 + fall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        fly(100, 1000, c.pitch, 0);
        bomb_update();
        EXPECT_EQ(impact_x(), p().x);
        EXPECT_EQ(static_cast<std::int32_t>(impact_z() - p().z), c.h * 100 / 8);
    }
}

TEST_F(BombTest, DiagonalHeadingSplitsTheRange) {
    fly(64, 2064, 0, 0x2000);  // R = 2064 * 64 / 8 = 16512
    bomb_update();
    const std::uint32_t s = fx_sin(0x2000) & 0x7FFFFFFF;
    // At 45 degrees sine and cosine are equal, so one value of about 11675 serves both axes.
    const auto expect = static_cast<std::int32_t>((static_cast<std::uint64_t>(16512) * s) >> 16);
    EXPECT_EQ(static_cast<std::int32_t>(impact_x() - p().x), expect);
    EXPECT_EQ(static_cast<std::int32_t>(impact_z() - p().z), expect);
}

TEST_F(BombTest, OutOfRangeAimsStayBounded) {
    // 30000 * 255 / 8 would be 956250.
    fly(255, 30000, 0, 0);  // (H / 8) v far beyond 32767: held at the largest range
    bomb_update();
    EXPECT_EQ(static_cast<std::int32_t>(impact_z() - p().z), 32767);
    // F is 8 * 255 = 2040, far more than the altitude of 100, so the height is held at 0 and so is
    // the range.
    fly(255, 100, 0x100, 0);  // straight down close to the ground: under the jet
    bomb_update();
    EXPECT_EQ(impact_z(), p().z);
    EXPECT_EQ(impact_x(), p().x);
}

TEST_F(BombTest, SteepBankKeepsTheLastAim) {
    struct Case { std::uint16_t roll; bool aims; };
    // The aim is kept for rolls from 0x3F00 to 0xBFFF. The limits are not symmetric: 0xC000, a
    // full 90 degrees the other way, still aims.
    const Case cases[] = {{0x3E00, true}, {0x3EFF, true}, {0x3F00, false}, {0x8000, false},
                          {0xBFFF, false}, {0xC000, true}, {0xFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        // A recognisable old aim, so that a skipped update can be told from a new one.
        aim_at(0x11111111, 0x22222222);
        w().bomb_sight_valid = 0;
        fly(100, 1000, 0, 0, c.roll);
        bomb_update();
        EXPECT_EQ(w().bomb_sight_valid, c.aims ? 1 : 0);
        // Heading 0 moves the impact only along z, so a fresh aim has the jet's own x.
        EXPECT_EQ(impact_x(), c.aims ? p().x : 0x11111111u);
    }
}

TEST_F(BombTest, MarkerPointsAtTheImpactHeldInsideTheView) {
    struct Case { int sx, sy; int ex, ey; };
    // The offsets are added to the view centre (160, 50). An offset that reaches the limit is held
    // further in than the last free one: 69 ends at 229 but 70 at 228, and 45 ends at 95 but 46 at
    // 94.
    const Case cases[] = {
        {0, 20, 160, 70},    {-70, 0, 92, 50},   {-69, 0, 91, 50},  {70, 0, 228, 50},
        {69, 0, 229, 50},   {0, 46, 160, 94},   {0, 45, 160, 95},  {0, -50, 160, 2},
        {0, -49, 160, 1},   {-200, -90, 92, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
        view_buffer_fill(3);
        in_view(49, c.sx, c.sy, 1000);
        bomb_marker_draw();
        EXPECT_EQ(pixel(160, 50), 0);
        EXPECT_EQ(pixel(c.ex, c.ey), 0);
        EXPECT_EQ(pixel(c.ex - 5, c.ey), 0);
        EXPECT_EQ(pixel(c.ex + 5, c.ey), 0);
        // On the centre row the line runs along the crossbar and can cover this pixel: with the
        // end at 228 it also darkens 222.
        if (c.ey != 50) {
            EXPECT_EQ(pixel(c.ex - 6, c.ey), 3);
        }
    }
    // Not visible: a short line up from the centre with its crossbar.
    view_buffer_fill(3);
    all_off_screen();
    bomb_marker_draw();
    // The line from y 50 up to 35 has 16 pixels. The crossbar has 11, one of them shared with the
    // line.
    EXPECT_EQ(dark_pixels(), 16 + 10);
    EXPECT_EQ(pixel(160, 35), 0);
    EXPECT_EQ(pixel(155, 35), 0);
    EXPECT_EQ(pixel(165, 35), 0);
    EXPECT_EQ(pixel(160, 34), 3);
}

TEST_F(BombTest, ImpactDestroysTheFirstLiveObjectInTheSquare) {
    struct Case { int index; int sams, tanks, complete; };
    // Object 28 counts as a tank and 21 as a SAM site, while 12 completes the mission. Objects 15
    // and 13 are destroyed without any score.
    const Case cases[] = {{28, 0, 1, 0}, {21, 1, 0, 0}, {12, 0, 0, 1}, {15, 0, 0, 0}, {13, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Restored for each case, so the object destroyed before does not affect the next one.
        std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
        gs.frontend.kills = Kills{0, 0, 0};
        gs.frontend.game_options.mission_complete = 0;
        gs.instruments.miss_msg_timer = 0;
        obj(c.index).state = 3;
        obj(c.index).altitude = 20000;  // altitude does not matter
        // Puts the object at +2999 in x and -3000 in z from the aim, the outermost values that
        // still hit.
        aim_at(obj(c.index).x - 2999, obj(c.index).z + 3000);
        bomb_impact_resolve();
        EXPECT_EQ(obj(c.index).state, 0);
        EXPECT_EQ(gs.frontend.kills.sam_sites, c.sams);
        EXPECT_EQ(gs.frontend.kills.tanks, c.tanks);
        EXPECT_EQ(gs.frontend.kills.aircraft, 0);
        EXPECT_EQ(gs.frontend.game_options.mission_complete, c.complete);
        EXPECT_EQ(gs.instruments.miss_msg_timer, 0);
        EXPECT_EQ(obj(15).x, world_template.world_objects[15].x);  // no respawn
    }
}

TEST_F(BombTest, DamageSquareEdges) {
    // Low words well away from 0 and 0xFFFF keep the square from crossing a multiple of 65536,
    // which has its own test.
    const std::uint32_t cx = 0x00050000 | 0x8000;
    const std::uint32_t cz = 0x00060000 | 0x4000;
    struct Case { std::int32_t dx, dz; bool hit; };
    // The square takes in -3000 but not +3000 on both axes. The last two rows have the same low
    // word as the aim and differ only in the high word, which must match as well.
    const Case cases[] = {
        {0, 0, true},       {-3000, 0, true},  {2999, 0, true},    {3000, 0, false},
        {-3001, 0, false},  {0, -3000, true},  {0, 2999, true},    {0, 3000, false},
        {0x10000, 0, false}, {0, -0x10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dz);
        obj(29).state = 3;
        obj(29).x = cx + static_cast<std::uint32_t>(c.dx);
        obj(29).z = cz + static_cast<std::uint32_t>(c.dz);
        gs.instruments.miss_msg_timer = 0;
        aim_at(cx, cz);
        bomb_impact_resolve();
        EXPECT_EQ(obj(29).state, c.hit ? 0 : 3);
        EXPECT_EQ(gs.instruments.miss_msg_timer, c.hit ? 0 : 15);
    }
}

TEST_F(BombTest, SquareNearAMultipleOf65536DestroysNothing) {
    // With these low words the square leaves the 16-bit range: 2999 - 3000 is below 0 and 62537 +
    // 3000 is above 65535. Even an object exactly at the aim is then passed over, and the miss
    // message appears.
    for (std::uint16_t low : {std::uint16_t{0}, std::uint16_t{2999}, std::uint16_t{62537}}) {
        SCOPED_TRACE(low);
        const std::uint32_t x = 0x00070000u | low;
        obj(30).state = 3;
        obj(30).x = x;
        obj(30).z = 0x00070000u | 0x8000;
        aim_at(x, obj(30).z);
        bomb_impact_resolve();
        EXPECT_EQ(obj(30).state, 3);
        EXPECT_EQ(gs.instruments.miss_msg_timer, 15);
    }
}

TEST_F(BombTest, OneBombOneObjectAndDestroyedOnesArePassedOver) {
    // Both tanks now lie in the square, and the lower index is taken first.
    obj(33).x = obj(32).x + 100;
    obj(33).z = obj(32).z + 100;
    obj(34).state = 0;  // the rest of the column is gone
    obj(35).state = 0;
    aim_at(obj(32).x, obj(32).z);
    bomb_impact_resolve();
    EXPECT_EQ(obj(32).state, 0);
    EXPECT_EQ(obj(33).state, 3);
    EXPECT_EQ(gs.frontend.kills.tanks, 1);
    bomb_impact_resolve();  // the destroyed one is passed over
    EXPECT_EQ(obj(33).state, 0);
    EXPECT_EQ(gs.frontend.kills.tanks, 2);
    // The top bit only hides an object. With the other bits zero it is dead, so the search finds
    // nothing and scores nothing.
    obj(32).state = 0x8000;  // destroyed and hidden by the band
    obj(33).state = 0x8000;
    gs.instruments.miss_msg_timer = 0;
    bomb_impact_resolve();
    EXPECT_EQ(gs.frontend.kills.tanks, 2);
    EXPECT_EQ(gs.instruments.miss_msg_timer, 15);
    obj(33).state = 0x8003;  // hidden but alive: one bomb destroys it
    bomb_impact_resolve();
    // The whole state becomes 0, so the hidden bit goes as well.
    EXPECT_EQ(obj(33).state, 0);
    EXPECT_EQ(gs.frontend.kills.tanks, 3);
}

TEST_F(BombTest, BombModeOffHoldsTheFallAndExplosion) {
    gs.world.bomb_fall_counter = 12;
    w().bomb_mode = 0;
    // The counter neither moves nor restarts while the mode is off; it goes on from 12 when the
    // mode returns.
    for (int i = 0; i < 5; ++i) weapons_tick();
    EXPECT_EQ(gs.world.bomb_fall_counter, 12);
    w().bomb_mode = 1;
    weapons_tick();
    EXPECT_EQ(gs.world.bomb_fall_counter, 11);
}

class DecoyTest : public WeaponsTest {};

TEST_F(DecoyTest, ReleasesOneOfEachPerRequest) {
    ControlBlock& c = gs.core.controls;
    c.chaff_request = 1;
    decoys_release();
    EXPECT_EQ(gs.world.threat_state.chaff_out, 1);
    EXPECT_EQ(gs.world.threat_state.flare_out, 0);
    EXPECT_EQ(c.chaff_request, 0);
    EXPECT_EQ(w().chaff_count, 8);
    EXPECT_EQ(gs.instruments.chaff_msg_timer, 15);
    // A call without a request clears the flag and takes nothing from the stock.
    decoys_release();  // out only in the frame of the release
    EXPECT_EQ(gs.world.threat_state.chaff_out, 0);
    EXPECT_EQ(w().chaff_count, 8);

    c.chaff_request = 1;
    c.flare_request = 1;
    // The two requests are independent, so one call serves both, each from its own stock.
    decoys_release();
    EXPECT_EQ(gs.world.threat_state.chaff_out, 1);
    EXPECT_EQ(gs.world.threat_state.flare_out, 1);
    EXPECT_EQ(w().chaff_count, 7);
    EXPECT_EQ(w().flare_count, 8);
    EXPECT_EQ(gs.instruments.flares_msg_timer, 15);
}

TEST_F(DecoyTest, RequestWithNoneLeftWaitsForTheReArm) {
    ControlBlock& c = gs.core.controls;
    w().chaff_count = 0;
    c.chaff_request = 1;
    for (int i = 0; i < 3; ++i) weapons_tick();
    // The request is not dropped when the stock is empty, and no message is shown.
    EXPECT_EQ(c.chaff_request, 1);
    EXPECT_EQ(gs.world.threat_state.chaff_out, 0);
    EXPECT_EQ(gs.instruments.chaff_msg_timer, 0);
    // The re-arm ends in this tick and refills before the decoys are released, so the waiting
    // request is served at once: 9 less 1 leaves 8.
    gs.world.rearm_countdown = 1;
    weapons_tick();
    EXPECT_EQ(gs.world.threat_state.chaff_out, 1);
    EXPECT_EQ(c.chaff_request, 0);
    EXPECT_EQ(w().chaff_count, 8);
}

}  // namespace
