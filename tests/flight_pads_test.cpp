// The landing pads: refuel step by step, re-arm and repair of a jet standing
// at idle on a pad, and the speed limit on open ground.
#include <gtest/gtest.h>

#include <cstdint>

#include "flight_fixture.h"

using flight_test::FlightTest;
using flight_test::hb;

namespace {

std::uint8_t* screen_byte(int line, int column) {
    const std::uint32_t off = (line & 1) * 0x2000u + 80u * (line >> 1) + column;
    return machine().ram() + 0xB8000 + off;
}

class PadTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        home_pad_only();
        grounded();
    }
};

TEST_F(PadTest, StartOfFlightFillsTheTankIn13Frames) {
    gs.flight.refuelling = 0;
    p().fuel = Fuel24{0, 0};
    for (int frame = 1; frame <= 13; ++frame) {
        SCOPED_TRACE(frame);
        flight_limits_check();
        if (frame < 13) {
            EXPECT_EQ(p().fuel.high, 20 * frame);
            EXPECT_EQ(gs.flight.refuelling, 1);
        } else {
            EXPECT_EQ(p().fuel.high, 0xF8);
            EXPECT_EQ(gs.flight.refuelling, 0);
        }
        EXPECT_EQ(gs.flight.end_reason, 0);
    }
}

TEST_F(PadTest, ServiceRestoresStoresAndGun) {
    p().fuel.high = 0xF8;
    p().missiles = 0;
    p().bombs = 1;
    p().gun_ammo = 6;
    gs.world.weapons_state.chaff_count = 2;
    gs.world.weapons_state.flare_count = 0;
    gs.frontend.game_options.landed_on_pad = 0;
    gs_pad_check();
    EXPECT_EQ(p().missiles, 2);
    EXPECT_EQ(p().bombs, 3);
    EXPECT_EQ(p().gun_ammo, 0xFE);
    EXPECT_EQ(gs.world.weapons_state.chaff_count, 9);
    EXPECT_EQ(gs.world.weapons_state.flare_count, 9);
    EXPECT_EQ(gs.frontend.game_options.landed_on_pad, 0);  // set by the service, cleared by the goal test after it
    EXPECT_EQ(gs.flight.refuelling, 0);
}

TEST_F(PadTest, WhenTheServiceRuns) {
    struct Case {
        const char* name;
        std::uint8_t speed;
        std::uint8_t throttle;
        std::uint8_t refuelling;
        std::uint16_t rearm_countdown;
        bool served;
    } cases[] = {
        {"idle and still", 0, 0, 0, 0, true},
        {"rolling at 1", 1, 0, 0, 0, false},
        {"throttle open", 0, 4, 0, 0, false},
        {"throttle open while refuelling", 0, 0x80, 1, 0, true},
        {"supply point on its way", 0, 0, 0, 5, false},
        {"refuelling while one is on its way", 0, 0x80, 1, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().speed = hb(c.speed);
        p().throttle = hb(c.throttle);
        p().fuel.high = 0x10;
        p().bombs = 0;
        gs.flight.refuelling = c.refuelling;
        gs.world.rearm_countdown = c.rearm_countdown;
        gs.flight.end_reason = 0;
        gs.frontend.game_options.landed_on_pad = 1;
        gs_pad_check();
        EXPECT_EQ(p().bombs, c.served ? 3 : 0);
        EXPECT_EQ(p().fuel.high, c.served ? 0x10 + 20 : 0x10);
        if (c.served) {
            EXPECT_EQ(p().throttle, 0);  // still filling: engine cut
        }
        // A service sets it and the goal test after the service clears it.
        EXPECT_EQ(gs.frontend.game_options.landed_on_pad, c.served ? 0 : 1);
        EXPECT_EQ(gs.flight.end_reason, 0);
    }
}

TEST_F(PadTest, RefuelEndingAt0xF9IsToppedDownNextStep) {
    p().fuel.high = 0xE5;
    p().throttle = hb(0x40);
    refuel_step();
    EXPECT_EQ(p().fuel.high, 0xF9);
    EXPECT_EQ(gs.flight.refuelling, 1);
    EXPECT_EQ(p().throttle, 0);
    refuel_step();
    EXPECT_EQ(p().fuel.high, 0xF8);
    EXPECT_EQ(gs.flight.refuelling, 0);
}

TEST_F(PadTest, RefuelRedrawsTheFuelBarUnlessTheStoresWindowIsOpen) {
    // The fuel bar's bottom line 166, byte column 18.
    p().fuel.high = 0;
    *screen_byte(166, 18) = 0;
    refuel_step();
    EXPECT_NE(*screen_byte(166, 18), 0);

    *screen_byte(166, 18) = 0;
    p().fuel.high = 0;
    p().stores_window = 1;
    refuel_step();
    EXPECT_EQ(*screen_byte(166, 18), 0);
    EXPECT_EQ(p().fuel.high, 20);
}

TEST_F(PadTest, ServiceRemovesTheDamageMarks) {
    // Marks 1 to 3 drawn in colour 1, the place of mark 4 left in colour 1 too.
    for (int line = 191; line < 199; ++line)
        for (int column = 60; column < 76; ++column) *screen_byte(line, column) = 0x55;
    gs.world.hits_taken = 3;
    p().fuel.high = 0xF8;
    gs_pad_check();
    EXPECT_EQ(gs.world.hits_taken, 0);
    for (int line = 191; line < 199; ++line) {
        for (int column = 60; column < 72; ++column) EXPECT_EQ(*screen_byte(line, column), 0xAA) << line << "," << column;
        for (int column = 72; column < 76; ++column) EXPECT_EQ(*screen_byte(line, column), 0x55) << line << "," << column;
    }
    EXPECT_EQ(gs.display.lamp_rect.lamp_rect_x, 484);
}

TEST_F(PadTest, DamageMarksBeyondTheLineAreNotDrawn) {
    // A count no flight reaches (a damaged saved game): only the five marks
    // that lie on the screen line are exchanged, nothing beyond column 79.
    for (int line = 191; line < 199; ++line)
        for (int column = 60; column < 80; ++column) *screen_byte(line, column) = 0x55;
    *screen_byte(193, 0) = 0x55;  // the start of the next line of the bank
    gs.world.hits_taken = 40000;
    p().fuel.high = 0xF8;
    gs_pad_check();
    EXPECT_EQ(gs.world.hits_taken, 0);
    for (int column = 60; column < 80; ++column) EXPECT_EQ(*screen_byte(191, column), 0xAA);
    EXPECT_EQ(*screen_byte(193, 0), 0x55);
}

TEST_F(PadTest, PadEdges) {
    struct Case {
        const char* name;
        std::uint32_t x, z;
        bool inside;
    } cases[] = {
        {"centre", 0x3000, 0x9000, true},
        {"left edge is outside", 0x3000 - 0xFC0, 0x9000, false},
        {"one inside the left edge", 0x3000 - 0xFBF, 0x9000, true},
        {"right edge is inside", 0x3000 + 0xFC0, 0x9000, true},
        {"past the right edge", 0x3000 + 0xFC1, 0x9000, false},
        {"south edge is outside", 0x3000, 0x9000 - 0xFC0, false},
        {"north edge is inside", 0x3000, 0x9000 + 0xFC0, true},
        {"another block", 0x13000, 0x9000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().x = c.x;
        p().z = c.z;
        p().speed = hb(11);
        gs.flight.end_reason = 0;
        gs_pad_check();
        EXPECT_EQ(gs.flight.end_reason, c.inside ? 0 : 6);
    }
}

TEST_F(PadTest, PadAcrossABlockBoundaryHoldsNothing) {
    gs.world.world_area.gs_pads[1] = GsPad{0x10000, 0x29000};  // straddles x = 0x10000
    p().x = 0x10000;
    p().z = 0x29000;
    p().bombs = 0;
    p().speed = 0;
    gs_pad_check();
    EXPECT_EQ(p().bombs, 0);
    EXPECT_EQ(gs.frontend.game_options.landed_on_pad, 0);
    p().speed = hb(11);
    gs_pad_check();
    EXPECT_EQ(gs.flight.end_reason, 6);
}

TEST_F(PadTest, LaterPadsServeToo) {
    p().x = 0x23800;
    p().z = 0x23800;
    p().bombs = 0;
    gs_pad_check();
    EXPECT_EQ(p().bombs, 3);
    EXPECT_EQ(gs.frontend.game_options.landed_on_pad, 0);  // set by the service, cleared by the goal test after it
}

}  // namespace
