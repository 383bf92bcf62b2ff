// Fuel burn, stall and overspeed warnings, ground contact and the crash
// reasons with their debrief lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flight/end_reason.h"
#include "flight_fixture.h"

using flight_test::FlightTest;
using flight_test::hb;

namespace {

// --- fuel -----------------------------------------------------------------------

TEST_F(FlightTest, FuelBurn) {
    // The expected values fit a burn of throttle * 16 + 2 a frame at skill 1 and 2, and half the
    // throttle part at skill 0: throttle 4 burns 66, or 34 at PILOT, and 0xF8 burns 3970. A closed
    // throttle skips the constant 2 as well.
    struct Case {
        const char* name;
        std::uint8_t throttle;
        std::uint8_t skill;
        std::uint16_t low;
        std::uint8_t high;
        // The low word wraps on a borrow: 100 - 3970 gives 61666 and takes 1 from the high byte.
        // With the high byte already 0 the word still wraps, 10 - 66 to 65480, but the high byte
        // stays at 0 instead of going round to 255.
        std::uint16_t expect_low;
        std::uint8_t expect_high;
        // True where the low word borrows, even if the high byte can't fall any further. Reaching
        // exactly 0 is no borrow and leaves the panel alone.
        bool fuel_bar;
    } cases[] = {
        {"throttle 0 burns nothing", 0, 1, 1000, 9, 1000, 9, false},
        {"throttle 4 burns 66", 4, 1, 1000, 9, 934, 9, false},
        {"throttle 4 at PILOT burns 34", 4, 0, 1000, 9, 966, 9, false},
        {"throttle 4 at ACE burns 66", 4, 2, 1000, 9, 934, 9, false},
        {"exactly to zero: no borrow", 4, 1, 66, 9, 0, 9, false},
        {"a borrow lowers the gauge", 0xF8, 1, 100, 5, 61666, 4, true},
        {"empty stays empty", 4, 1, 10, 0, 65480, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().throttle = hb(c.throttle);
        gs.frontend.game_options.skill_level = c.skill;
        p().fuel = Fuel24{c.low, c.high};
        // Cleared for each row, so that a bit left by an earlier borrow can't pass for this one's.
        p().panel_dirty = 0;
        fuel_burn();
        EXPECT_EQ(p().fuel.low, c.expect_low);
        EXPECT_EQ(p().fuel.high, c.expect_high);
        EXPECT_EQ(p().panel_dirty, c.fuel_bar ? 0x40 : 0);
    }
}

// A full tank holds 0xF8 * 65536 = 16252928 units, and 3970 a frame empties it in just under 4094
// frames. After 4077 frames 67238 units are left, so the high byte is 1; the next frame leaves
// 63268 and the high byte drops to 0. The last 100 calls take the low word past zero again and
// must not wrap the high byte.
TEST_F(FlightTest, FullTankAtFullThrottleLastsAbout4094Frames) {
    p().throttle = hb(0xF8);
    p().fuel = Fuel24{0, 0xF8};
    for (int i = 0; i < 4077; ++i) fuel_burn();
    EXPECT_EQ(p().fuel.high, 1);
    fuel_burn();
    EXPECT_EQ(p().fuel.high, 0);
    for (int i = 0; i < 100; ++i) fuel_burn();
    EXPECT_EQ(p().fuel.high, 0);
}

// Only the high byte decides whether the tank is empty: 0x8000 left in the low word still cuts the
// throttle, while a high byte of 1 with nothing below it leaves the throttle as set.
TEST_F(FlightTest, EmptyTankHoldsTheEngineAtZero) {
    airborne(100, 10000);
    p().throttle = hb(0xF8);
    p().fuel = Fuel24{0x8000, 0};
    flight_limits_check();
    EXPECT_EQ(p().throttle, 0);
    p().throttle = hb(0xF8);
    p().fuel = Fuel24{0, 1};
    flight_limits_check();
    EXPECT_EQ(p().throttle, hb(0xF8));
}

// --- stall ----------------------------------------------------------------------

TEST_F(FlightTest, StallWarning) {
    // The lowest flying speed at nozzle 0 is 25 with flaps down and 20 with flaps up, and 15 at
    // nozzle 45 with flaps up. In these rows the flag starts at the opposite of the expected
    // value, so the check has to write it. On the ground and at nozzle 90 it starts at the
    // expected value, because there the check must leave it alone.
    struct Case {
        const char* name;
        std::uint8_t on_ground;
        std::uint8_t nozzle;
        std::uint8_t flaps;
        std::uint8_t speed;
        std::uint8_t stalled_before;
        std::uint8_t stalled;
        std::uint8_t timer;
    } cases[] = {
        {"flaps down, 24 stalls", 0, 0, 0xFF, 24, 0, 1, 10},
        {"flaps down, 25 flies", 0, 0, 0xFF, 25, 1, 0, 0},
        {"flaps up, 19 stalls", 0, 0, 0, 19, 0, 1, 10},
        {"flaps up, 20 flies", 0, 0, 0, 20, 1, 0, 0},
        {"nozzle 45, 14 stalls", 0, 0x2D, 0, 14, 0, 1, 10},
        {"nozzle 45, 15 flies", 0, 0x2D, 0, 15, 1, 0, 0},
        {"on the ground the flag is kept", 0xFF, 0, 0, 0, 1, 1, 0},
        {"on the ground, kept clear", 0xFF, 0, 0, 0, 0, 0, 0},
        {"hover keeps it", 0, 0x5A, 0, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f().on_ground = c.on_ground;
        p().nozzle = c.nozzle;
        p().flaps = c.flaps;
        p().speed = hb(c.speed);
        gs.flight.stalled = c.stalled_before;
        // Neither 0 nor 10, so each row proves that the timer is written. It is cleared even where
        // the stalled flag is kept at 1.
        gs.flight.too_slow_timer = 7;
        stall_warning_check();
        EXPECT_EQ(gs.flight.stalled, c.stalled);
        EXPECT_EQ(gs.flight.too_slow_timer, c.timer);
    }
}

// --- overspeed and shake -----------------------------------------------------------

TEST_F(FlightTest, OverspeedAndShake) {
    // At nozzle 90 the warning starts at 50 and a shake already requested is kept, not started.
    // With the gear down, 69 warns and 70 also shakes. With the gear up, 120 warns and shakes at
    // throttle 0xF0 but not at 0xEC, while 160 warns even with the throttle closed. Only the
    // gear-up row at nozzle 0 loses its wings, at 180.
    struct Case {
        const char* name;
        std::uint8_t nozzle;
        std::uint8_t gear_up;
        std::uint8_t speed;
        std::uint8_t throttle;
        std::uint16_t shake_before;
        std::uint16_t shake;
        std::uint8_t warning;
        std::uint8_t end_reason;
    } cases[] = {
        {"hover at 50 keeps the shake", 0x5A, 0, 50, 0, 0xFFFF, 0xFFFF, 1, 0},
        {"hover at 50 keeps no shake", 0x5A, 1, 50, 0, 0, 0, 1, 0},
        {"hover below 50 clears", 0x5A, 0, 49, 0, 0xFFFF, 0, 0, 0},
        {"gear down 70 shakes", 0, 0, 70, 0, 0, 0xFFFF, 1, 0},
        {"gear down 69 does not", 0, 0, 69, 0, 0xFFFF, 0, 1, 0},
        {"gear down 49: no warning", 0x2D, 0, 49, 0, 0, 0, 0, 0},
        {"gear up 120, throttle 0xF0", 0, 1, 120, 0xF0, 0, 0xFFFF, 1, 0},
        {"gear up 120, throttle 0xEC", 0, 1, 120, 0xEC, 0xFFFF, 0, 0, 0},
        {"gear up 160 warns", 0, 1, 160, 0, 0, 0, 1, 0},
        {"gear up 179", 0, 1, 179, 0xF8, 0, 0, 1, 0},
        {"gear up 180 rips the wings off", 0, 1, 180, 0, 0, 0, 1, 1},
        {"gear down 200 does not", 0, 0, 200, 0, 0, 0xFFFF, 1, 0},
        {"hover 200 does not", 0x5A, 1, 200, 0, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p().nozzle = c.nozzle;
        p().gear_up = c.gear_up;
        p().speed = hb(c.speed);
        p().throttle = hb(c.throttle);
        gs.flight.shake_request = c.shake_before;
        // The row after the ripped wings expects 0, so the code must not carry over.
        gs.flight.end_reason = 0;
        overspeed_check();
        EXPECT_EQ(gs.flight.shake_request, c.shake);
        EXPECT_EQ(gs.flight.overspeed_warning, c.warning);
        // The timer isn't preset here. Each row without a warning follows one with a warning, so
        // the 0 shows that the check clears a timer left at 10.
        EXPECT_EQ(gs.flight.too_fast_timer, c.warning ? 10 : 0);
        EXPECT_EQ(gs.flight.end_reason, c.end_reason);
    }
}

// --- ground contact ------------------------------------------------------------------

TEST_F(FlightTest, LandingsAndTheirEndReasons) {
    // The order of the checks shows where two faults meet: a descent of -5 with the gear up gives
    // 2, not 3. The roll limits are not symmetrical, as -541 to 539 survives. At x = 0x6000 the
    // jet is beyond the home pad's right edge at 0x3FC0, so the open-ground limit of 10 applies;
    // on the pad a speed of 40 passes.
    struct Case {
        const char* name;
        std::int8_t vertical_speed;
        std::uint8_t gear_up;
        std::int16_t roll;
        std::uint8_t foftrak_weak;
        std::uint32_t x;
        std::uint8_t speed;
        std::uint8_t end_reason;
    } cases[] = {
        {"gentle on the pad", -1, 0, 0, 0, 0x3000, 0, 0},
        {"level descent 0", 0, 0, 0, 0, 0x3000, 0, 0},
        {"rate of descent", -2, 0, 0, 0, 0x3000, 0, 2},
        {"gear up", 0, 1, 0, 0, 0x3000, 0, 3},
        {"descent is judged before the gear", -5, 1, 0, 0, 0x3000, 0, 2},
        {"roll 539 survives", 0, 0, 539, 0, 0x3000, 0, 0},
        {"roll 540 too steep", 0, 0, 540, 0, 0x3000, 0, 4},
        {"roll -541 survives", 0, 0, -541, 0, 0x3000, 0, 0},
        {"roll -542 too steep", 0, 0, -542, 0, 0x3000, 0, 4},
        {"outside the grid", 0, 0, 0, 2, 0x3000, 0, 5},
        {"open ground at 10", 0, 0, 0, 0, 0x6000, 10, 0},
        {"open ground at 11", 0, 0, 0, 0, 0x6000, 11, 6},
        {"open ground at 200", 0, 0, 0, 0, 0x6000, 200, 6},
        {"rolling on the pad", 0, 0, 0, 0, 0x3000, 40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        home_pad_only();
        // Puts the jet back on the pad first; the row's own values must be set after this reset.
        grounded();
        p().x = c.x;
        p().vertical_speed = c.vertical_speed;
        p().gear_up = c.gear_up;
        p().roll = static_cast<std::uint16_t>(c.roll);
        p().speed = hb(c.speed);
        // With a full tank a service on the pad has nothing left to fill.
        p().fuel.high = 0xF8;
        gs.instruments.foftrak_weak_timer = c.foftrak_weak;
        gs.flight.end_reason = 0;
        ground_contact_check();
        EXPECT_EQ(gs.flight.end_reason, c.end_reason);
    }
}

// Gear up serves as the probe: code 3 appears only if the landing checks ran. They run below 64,
// from 50000 up, or at any height once on_ground is set. The high range stands for below ground,
// since a 16-bit altitude that sinks past 0 wraps round to near 65535.
TEST_F(FlightTest, GroundContactRunsOnlyOnOrBelowTheGround) {
    struct Case {
        std::uint16_t altitude;
        std::uint8_t on_ground;
        std::uint8_t end_reason;
    } cases[] = {{100, 0, 0}, {64, 0, 0}, {63, 0, 3}, {49999, 0, 0}, {50000, 0, 3}, {100, 0xFF, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altitude);
        home_pad_only();
        airborne(0, c.altitude);
        // Must follow airborne(), which clears the flag.
        f().on_ground = c.on_ground;
        p().gear_up = 1;
        gs.flight.end_reason = 0;
        ground_contact_check();
        EXPECT_EQ(gs.flight.end_reason, c.end_reason);
    }
}

// The last check to fail in a frame sets the code. The wings give 1 and the ground contact after
// them gives 3, so swapping the two checks would change the debrief line.
TEST_F(FlightTest, LaterChecksOfTheFrameOverwriteTheCode) {
    home_pad_only();
    grounded();
    p().gear_up = 1;
    p().speed = hb(190);  // wings ripped off, then the gear-up landing
    // A code that is already set doesn't stop the later checks from writing theirs.
    gs.flight.end_reason = 10;
    flight_limits_check();
    EXPECT_EQ(gs.flight.end_reason, 3);
}

// 30000 lies between the two ground-contact ranges, so no landing check follows to replace code 1.
TEST_F(FlightTest, WingsRippedOffAtAnyAltitude) {
    airborne(180, 30000);
    p().gear_up = 1;
    flight_limits_check();
    EXPECT_EQ(gs.flight.end_reason, 1);
}

// --- debrief lines --------------------------------------------------------------------

TEST(FlightEndReason, DebriefLinesOfBothBuilds) {
    // Both tables are indexed by the end code itself. The texts differ only for code 2, but every
    // column differs, mostly by 3, so a line can't borrow its column from the other build. The
    // trailing spaces of code 8 are part of the text.
    struct Case {
        std::uint8_t code;
        const char* cga;
        int cga_column;
        const char* hercules;
        int hercules_column;
    } cases[] = {
        {1, "WINGS RIPPED OFF", 30, "WINGS RIPPED OFF", 33},
        {2, "HIT GROUNDhRATE OF DESCENT TOO FAST", 22, "HIT GROUND. RATE OF DESCENT TOO FAST", 25},
        {3, "UNDERCARRIAGE UP", 30, "UNDERCARRIAGE UP", 34},
        {4, "BANK ANGLE TOO STEEP", 28, "BANK ANGLE TOO STEEP", 31},
        {5, "BOGGY GROUND", 32, "BOGGY GROUND", 35},
        {6, "TOO FAST ON UNPREPARED GROUND", 24, "TOO FAST ON UNPREPARED GROUND", 27},
        {7, "HOME BASE DESTROYED", 28, "HOME BASE DESTROYED", 31},
        {8, "ENEMY FIRE    ", 33, "ENEMY FIRE    ", 36},
        {9, "EJECT", 33, "EJECT", 39},
        {10, "HIT MOUNTAIN", 33, "HIT MOUNTAIN", 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(std::string(kEndReasonLinesCga[c.code].text), c.cga);
        EXPECT_EQ(kEndReasonLinesCga[c.code].column, c.cga_column);
        EXPECT_EQ(std::string(kEndReasonLinesHercules[c.code].text), c.hercules);
        EXPECT_EQ(kEndReasonLinesHercules[c.code].column, c.hercules_column);
        // The lookup returns the line of the build this test is compiled for, whereas the tables
        // above are compared in full in either build.
        const EndReasonLine line = end_reason_line(c.code);
        EXPECT_EQ(std::string(line.text), kCgaBuild ? c.cga : c.hercules);
    }
    EXPECT_EQ(end_code(EndReason::hit_mountain), 10);
    // 11 is the first code past the table's last reason and 255 the largest a byte can hold; both
    // must give an empty line rather than read beyond the table.
    EXPECT_EQ(std::string(end_reason_line(11).text), "");
    EXPECT_EQ(std::string(end_reason_line(255).text), "");
}

}  // namespace
