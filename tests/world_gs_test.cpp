// Supply-point calls: the supply point that travels to the grounded jet,
// the marked pad and steering line of a call in the air, and "OVER GS".
#include <gtest/gtest.h>

#include "weapons_fixture.h"

using weapons_test::WeaponsTest;

namespace {

// Checks what a supply-point call does to the world, through whole weapons_tick frames and through
// direct calls of gs_request_serve and gs_pointer_update. Whether the jet is grounded decides the
// outcome: on the ground the pad moves to the jet and a countdown to re-arming starts, while in
// the air the pad stays and the pointer is turned on. A served request is left with 10 added, so 3
// becomes 13, and a waiting one keeps its number.
class GsTest : public WeaponsTest {
protected:
    void grounded_at(std::uint32_t x, std::uint32_t z) {
        gs.flight.flight_flags.on_ground = 0xFF;
        p().altitude = 64;
        p().x = x;
        p().z = z;
    }
    void airborne_at(std::uint32_t x, std::uint32_t z, std::uint16_t altitude = 3000) {
        gs.flight.flight_flags.on_ground = 0;
        p().altitude = altitude;
        p().x = x;
        p().z = z;
    }
    // Objects 8 to 11 stand on the corners of a square reaching 0xFC0 (4032) from its centre, the
    // same reach that decides "OVER GS".
    void expect_markers_around(std::uint32_t x, std::uint32_t z) {
        EXPECT_EQ(obj(8).x, x - 0xFC0);
        EXPECT_EQ(obj(8).z, z - 0xFC0);
        EXPECT_EQ(obj(9).x, x - 0xFC0);
        EXPECT_EQ(obj(9).z, z + 0xFC0);
        EXPECT_EQ(obj(10).x, x + 0xFC0);
        EXPECT_EQ(obj(10).z, z + 0xFC0);
        EXPECT_EQ(obj(11).x, x + 0xFC0);
        EXPECT_EQ(obj(11).z, z - 0xFC0);
    }
    GsPad& pad(int i) { return gs.world.world_area.gs_pads[i]; }
};

TEST_F(GsTest, GroundCallFromTheHomePadBringsGsOneIn432Frames) {
    grounded_at(0x3000, 0x9000);
    gs.world.block_msg_timer = 0;
    gs.core.controls.gs_request = 1;
    weapons_tick();
    EXPECT_EQ(gs.world.rearm_countdown, 432);
    EXPECT_EQ(pad(1).x, 0x3000u);
    EXPECT_EQ(pad(1).z, 0x9000u);
    EXPECT_EQ(gs.core.controls.gs_request, 11);
    EXPECT_EQ(w().gs_pointer_on, 0);
    EXPECT_EQ(gs.world.block_msg_timer, 15);  // the map window was cleared
    expect_markers_around(0x3000, 0x9000);
    EXPECT_EQ(pad(2).x, 0x23800u);  // the others stay
    EXPECT_EQ(pad(0).z, 0x9000u);

    // The serving tick leaves the full 432, so 431 more bring it to 1. Emptying the missiles just
    // before the last tick shows that the refill comes in the frame the countdown reaches 0.
    for (int frame = 1; frame < 432; ++frame) weapons_tick();
    EXPECT_EQ(gs.world.rearm_countdown, 1);
    p().missiles = 0;
    weapons_tick();
    EXPECT_EQ(p().missiles, 2);
    EXPECT_EQ(gs.world.rearm_countdown, 0);
}

// The distance is the sum of the x and z differences, not the straight line, and the remainder is
// dropped. From pad 2 it is 0x26000, or 608 frames; the last case gives 0x20060, whose low 16 bits
// are 96.
TEST_F(GsTest, TravelTimeIsTheDistanceOver256) {
    struct Case { std::uint32_t jx, jz; int gs; std::uint16_t frames; };
    const Case cases[] = {
        {0x23800, 0x23800, 3, 0},                 // already there: never re-arms
        {0x23800 + 255, 0x23800, 3, 0},
        {0x23800 - 256, 0x23800, 3, 1},
        {0x3000, 0x9000, 2, (0x20800 + 0x5800) / 256},
        {0x3000, 0x9000, 0, 0},
        {0x1E3800, 0x1FD000, 0, static_cast<std::uint16_t>((0x1E0800 + 0x1F4000) / 256)},
        {0x02000000, 0, 0, static_cast<std::uint16_t>((0x02000000 - 0x3000 + 0x9000) / 256)},  // wraps to 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gs);
        // Serving moves the pad, so each case needs the template positions back. The countdown is
        // not reset: it still holds 1 when the fourth case sets 608, so gs_request_serve itself
        // does not wait.
        std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
        grounded_at(c.jx, c.jz);
        gs.core.controls.gs_request = static_cast<std::uint8_t>(c.gs);
        gs_request_serve();
        EXPECT_EQ(gs.world.rearm_countdown, c.frames);
        EXPECT_EQ(pad(c.gs).x, c.jx);
        EXPECT_EQ(pad(c.gs).z, c.jz);
    }
}

TEST_F(GsTest, AirCallMarksThePadAndTurnsThePointerOn) {
    airborne_at(0x50000, 0x60000);
    gs.core.controls.gs_request = 3;
    weapons_tick();
    EXPECT_EQ(gs.core.controls.gs_request, 13);
    EXPECT_EQ(w().gs_pointer_on, 1);
    EXPECT_EQ(w().gs_pointer_index, 3);
    EXPECT_EQ(obj(49).x, 0x23800u);
    EXPECT_EQ(obj(49).z, 0x23800u);
    expect_markers_around(0x23800, 0x23800);
    EXPECT_EQ(pad(3).x, 0x23800u);  // the supply point does not move
    EXPECT_EQ(gs.world.rearm_countdown, 0);

    gs.core.controls.gs_request = 0;  // a new call replaces the target
    weapons_tick();
    EXPECT_EQ(w().gs_pointer_index, 0);
    EXPECT_EQ(obj(49).x, 0x3000u);
    expect_markers_around(0x3000, 0x9000);
}

TEST_F(GsTest, SecondGroundCallWaitsForTheFirstToArrive) {
    grounded_at(0x3000, 0x9000);
    gs.core.controls.gs_request = 3;
    weapons_tick();
    const std::uint16_t first = gs.world.rearm_countdown;
    // Pad 3 is 0x20800 + 0x1A800 away, 944 frames. The 944th later tick brings the countdown to 0
    // with the request still waiting, and the one after serves it.
    ASSERT_GT(first, 2);
    gs.core.controls.gs_request = 2;
    for (int i = 1; i < first; ++i) weapons_tick();
    EXPECT_EQ(gs.core.controls.gs_request, 2);
    EXPECT_EQ(pad(2).x, 0x23800u);
    weapons_tick();  // the re-arm frame brings the countdown to 0
    EXPECT_EQ(gs.core.controls.gs_request, 2);
    weapons_tick();
    EXPECT_EQ(gs.core.controls.gs_request, 12);
    EXPECT_EQ(pad(2).x, 0x3000u);
}

TEST_F(GsTest, PointerLeansTowardTheGsHeldInsideTheView) {
    struct Case { int sx; int ex; };
    const Case cases[] = {{0, 160}, {-69, 91}, {-70, 92}, {-500, 92}, {69, 229}, {70, 228}, {900, 228}, {30, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sx);
        view_buffer_fill(3);
        in_view(49, c.sx, 40, 1000);
        gs_pointer_update();
        EXPECT_EQ(pixel(160, 50), 0);
        EXPECT_EQ(pixel(c.ex, 20), 0);
        EXPECT_EQ(pixel(c.ex, 19), 3);
    }
    view_buffer_fill(3);
    all_off_screen();
    gs_pointer_update();
    EXPECT_EQ(dark_pixels(), 16);
    EXPECT_EQ(pixel(160, 35), 0);
    EXPECT_EQ(pixel(160, 34), 3);
}

// The low edge is outside and the high edge inside: -4032 fails and 4032 counts. An offset of
// 0x10000 leaves the low word unchanged, so the high word has to be compared too.
TEST_F(GsTest, OverGsWithinThePadSquareAtAnyAltitude) {
    const std::uint32_t gx = 0x3000, gz = 0x9000;
    struct Case { std::int32_t dx, dz; std::uint16_t altitude; bool over; };
    const Case cases[] = {
        {0, 0, 64, true},        {4032, 0, 64, true},      {-4032, 0, 64, false},  {-4031, 0, 64, true},
        {4033, 0, 64, false},    {0, 4032, 64, true},      {0, -4032, 64, false},  {0, 0, 30000, true},
        {4032, 4032, 12000, true}, {0x10000, 0, 64, false},
    };
    w().gs_pointer_index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dz << " at " << c.altitude);
        airborne_at(gx + static_cast<std::uint32_t>(c.dx), gz + static_cast<std::uint32_t>(c.dz), c.altitude);
        // Neither 15 nor 0, so both setting and clearing the timer show.
        w().over_gs_timer = 7;
        gs_pointer_update();
        EXPECT_EQ(w().over_gs_timer, c.over ? 15 : 0);
    }
}

// Both edges of the square must share a high word. Around x 0x103E8 they are 0xF428 and 0x113A8,
// so even a jet at the centre does not count; with 5000 the low edge is 0x103C8 and it does.
TEST_F(GsTest, PadAcrossAMultipleOf65536NeverCounts) {
    pad(2) = GsPad{0x10000 + 1000, 0x50000 + 0x8000};
    w().gs_pointer_index = 2;
    for (std::int32_t dx : {0, 2000, -500}) {
        airborne_at(pad(2).x + static_cast<std::uint32_t>(dx), pad(2).z);
        gs_pointer_update();
        EXPECT_EQ(w().over_gs_timer, 0) << dx;
    }
    pad(2).x = 0x10000 + 5000;  // inside one high word: counts
    airborne_at(pad(2).x, pad(2).z);
    gs_pointer_update();
    EXPECT_EQ(w().over_gs_timer, 15);
}

}  // namespace
