// The weapons tick: the re-arm by a called supply point, the order in which
// bomb mode, supply-point calls and the pointer take their turn, and the
// cannon and decoys that run in every frame.
#include <gtest/gtest.h>

#include "weapons_fixture.h"

using weapons_test::WeaponsTest;

namespace {

// Each test plants a state through p(), w() and gs, calls weapons_tick() once per frame and reads
// the same state back. What one tick leaves behind is the input of the next, so the order of the
// calls inside a test matters.
class TickTest : public WeaponsTest {};

// The re-arm happens in the tick that takes the count from 1 to 0: 2 becomes 1 with the stores
// untouched, then 1 becomes 0 and they fill.
TEST_F(TickTest, CountdownOfOneRearmsInTheNextFrame) {
    p().missiles = 0;
    p().bombs = 0;
    p().gun_ammo = 6;
    p().panel_dirty = 0;
    p().fuel.high = 100;
    w().chaff_count = 0;
    w().flare_count = 1;
    gs.world.rearm_countdown = 2;
    weapons_tick();
    EXPECT_EQ(gs.world.rearm_countdown, 1);
    EXPECT_EQ(p().missiles, 0);
    EXPECT_EQ(p().gun_ammo, 6);
    weapons_tick();
    EXPECT_EQ(gs.world.rearm_countdown, 0);
    EXPECT_EQ(p().missiles, 2);
    EXPECT_EQ(p().bombs, 3);
    EXPECT_EQ(p().gun_ammo, 0xF8);
    EXPECT_EQ(w().chaff_count, 9);
    EXPECT_EQ(w().flare_count, 9);
    EXPECT_EQ(p().panel_dirty, 0xFF);
    EXPECT_EQ(p().fuel.high, 120);  // one refuel step of ten
    EXPECT_EQ(gs.flight.refuelling, 1);
    weapons_tick();  // 0 never re-arms
    // Fuel is the witness here, because the stores are already full and would not show a second
    // re-arm.
    EXPECT_EQ(p().fuel.high, 120);
}

// Six rounds are too few for a burst, so the first tick starts no tracer. The trigger is not set
// again, so the shot in the second tick shows that gun_fired stays pending and that the re-arm
// comes before the cannon within one tick.
TEST_F(TickTest, ReArmLetsAHeldBurstFlyAtOnce) {
    p().gun_ammo = 6;
    p().gun_fired = 1;
    weapons_tick();
    EXPECT_EQ(tracer().tracer_start_x, 0);
    gs.world.rearm_countdown = 1;
    weapons_tick();
    EXPECT_EQ(p().gun_ammo, 0xF8);
    EXPECT_EQ(tracer().tracer_start_x, 120);
    EXPECT_EQ(p().gun_fired, 0);
}

TEST_F(TickTest, WhileAGsTravelsOnlyThePointerRuns) {
    gs.world.rearm_countdown = 300;
    w().bomb_mode = 1;
    gs.world.bomb_fall_counter = 10;
    gs.core.controls.gs_request = 2;
    w().gs_pointer_on = 1;
    w().gs_pointer_index = 0;  // the jet stands over the home pad
    weapons_tick();
    EXPECT_EQ(gs.world.rearm_countdown, 299);
    EXPECT_EQ(gs.world.bomb_fall_counter, 10);  // bomb waits
    EXPECT_EQ(gs.core.controls.gs_request, 2);  // call waits
    EXPECT_EQ(w().over_gs_timer, 15);           // pointer ran
    EXPECT_EQ(w().bomb_mode, 1);
}

// One branch runs per tick: bomb mode first, then a waiting call, then the pointer. The fall goes
// from 10 to 9 while request 1 waits; with bomb mode off the request becomes 11 and the fall stays
// at 9.
TEST_F(TickTest, BombModeComesBeforeCallsAndHidesThePointer) {
    w().bomb_mode = 1;
    gs.world.bomb_fall_counter = 10;
    gs.core.controls.gs_request = 1;
    w().gs_pointer_on = 1;
    w().gs_pointer_index = 0;
    weapons_tick();
    EXPECT_EQ(gs.world.bomb_fall_counter, 9);
    EXPECT_EQ(gs.core.controls.gs_request, 1);
    EXPECT_EQ(w().over_gs_timer, 0);

    // bomb mode off: the call is served, and the pointer waits a frame
    w().bomb_mode = 0;
    weapons_tick();
    EXPECT_EQ(gs.world.bomb_fall_counter, 9);  // the fall is held
    EXPECT_EQ(gs.core.controls.gs_request, 11);
    EXPECT_EQ(w().over_gs_timer, 0);
    weapons_tick();
    EXPECT_EQ(w().gs_pointer_index, 1);
    EXPECT_EQ(w().over_gs_timer, 0);  // not over GS 1
}

// A served call is marked by adding 10, so 3 becomes 13 and is not served again in the next frame.
// 0x80 and 0xFF check that high bytes do not pass as negative numbers below 4.
TEST_F(TickTest, OnlyCallsZeroToThreeAreServed) {
    struct Case { std::uint8_t request; bool served; };
    const Case cases[] = {{0, true}, {3, true}, {4, false}, {10, false}, {13, false}, {0x7F, false}, {0x80, false}, {0xFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.request));
        w().gs_pointer_on = 0;
        gs.core.controls.gs_request = c.request;
        // Taken after the setup, so any byte that differs afterwards was changed by the tick
        // itself.
        const WorldArea before = gs.world.world_area;
        weapons_tick();
        EXPECT_EQ(w().gs_pointer_on, c.served ? 1 : 0);
        EXPECT_EQ(gs.core.controls.gs_request, c.served ? c.request + 10 : c.request);
        if (!c.served) {
            EXPECT_EQ(std::memcmp(&before, &gs.world.world_area, sizeof before), 0);
        }
    }
}

// Bomb mode outlasts the last bomb while it still falls: no bombs with a fall of 5 keeps the mode
// on, no bombs with a fall of 0 ends it.
TEST_F(TickTest, BombModeEndsWhenNoBombFallsAndNoneIsLeft) {
    struct Case { std::uint8_t bombs, fall, mode_after; };
    const Case cases[] = {{0, 0, 0}, {0, 5, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        w().bomb_mode = 1;
        w().explosion_countdown = 0;
        p().bombs = c.bombs;
        gs.world.bomb_fall_counter = c.fall;
        weapons_tick();
        EXPECT_EQ(w().bomb_mode, c.mode_after) << int(c.bombs) << " " << int(c.fall);
    }
}

// A running count-down holds back bombs and calls, yet the tracer starts and one flare leaves in
// the same tick.
TEST_F(TickTest, CannonAndDecoysRunInEveryBranch) {
    gs.world.rearm_countdown = 50;
    p().gun_fired = 1;
    gs.core.controls.flare_request = 1;
    weapons_tick();
    EXPECT_EQ(tracer().tracer_start_x, 120);
    EXPECT_EQ(gs.world.threat_state.flare_out, 1);
    EXPECT_EQ(w().flare_count, 8);
}

}  // namespace
