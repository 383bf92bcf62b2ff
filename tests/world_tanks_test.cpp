// Tank columns: the step toward the supply points, arrival, the home-base
// overrun, catch-up, the warning lamps and the respawn of a wiped-out column.
#include "world/block_map.h"
#include "world/world.h"
#include "world_fixture.h"

namespace {

// Drives the tank columns through two entry points. tank_move_step advances the one tank that
// tank_turn names, 65 units on each axis toward its column's entry in gs_pads, and passes the turn
// on. map_tanks_update looks for each column's leader, copies its position to the blip record and
// brings back a column with no tank left. Cases in a loop share one world, so each sets again the
// turn, target, position or end reason that an earlier step may have changed.
class WorldTanks : public WorldFlightTest {
protected:
    // Puts tank t alone on the move: the next step is its own.
    void next_tank(int t) { w().tank_turn = static_cast<std::uint16_t>(t); }
    std::uint8_t lamp_byte(int column) {
        static constexpr int kLampColumn[4] = {40 >> 3, 72 >> 3, 108 >> 3, 132 >> 3};
        return cga::screen_byte(cga::screen_offset(191, kLampColumn[column]));
    }
    // Writes the same byte that lamp_byte reads, giving a toggle a known pattern to invert.
    void set_lamp_byte(int column, std::uint8_t b) {
        static constexpr int kLampColumn[4] = {40 >> 3, 72 >> 3, 108 >> 3, 132 >> 3};
        cga::screen_byte(cga::screen_offset(191, kLampColumn[column])) = b;
    }
};

TEST_F(WorldTanks, StartPositionsArriveAndOverrunInTheirOrder) {
    struct Event {
        long step = 0;
        int tank = 0;
    };
    Event col1, col3, col0, overrun;
    const GsPad gs2 = w().world_area.gs_pads[2];
    // A step of 0 in an Event means it has not happened yet, so only the first occurrence is
    // stored. The limit of 6000 ends the loop even if the base is never overrun, and the checks
    // below then fail.
    for (long step = 1; step <= 6000 && overrun.step == 0; ++step) {
        // Read before the step, because tank_move_step has already passed the turn on when it
        // returns.
        const int tank = w().tank_turn;
        const GsPad before[4] = {w().world_area.gs_pads[0], w().world_area.gs_pads[1],
                                 w().world_area.gs_pads[2], w().world_area.gs_pads[3]};
        tank_move_step();
        const GsPad* after = w().world_area.gs_pads;
        if (col1.step == 0 && after[1].x != before[1].x) col1 = {step, tank};
        if (col3.step == 0 && after[3].x != before[3].x) col3 = {step, tank};
        // Supply point 0 already lies at the home base, so its arrival changes no coordinate as it
        // does for columns 1 and 3. The column and arrival counter left by the step show it
        // instead.
        if (col0.step == 0 && w().tank_step.column == 0 && w().tank_step.arrival_counter == 0) col0 = {step, tank};
        if (gs.flight.end_reason == 7) overrun = {step, tank};
    }
    // Step and tank number must agree, as twelve steps make a round from 39 down. Step 3810 is 317
    // full rounds and 6 more steps, which gives tank 34; step 5709 is 475 rounds and 9 more, which
    // gives tank 31.
    EXPECT_EQ(col1.step, 3810);
    EXPECT_EQ(col1.tank, 34);
    EXPECT_EQ(col3.step, 4957);
    EXPECT_EQ(col3.tank, 39);
    EXPECT_EQ(col0.step, 5541);
    EXPECT_EQ(col0.tank, 31);
    EXPECT_EQ(overrun.step, 5709);
    EXPECT_EQ(overrun.tank, 31);
    // Column 2 has not arrived; the arrived supply points are at the home base.
    EXPECT_EQ(w().world_area.gs_pads[2].x, gs2.x);
    EXPECT_EQ(w().world_area.gs_pads[2].z, gs2.z);
    EXPECT_EQ(w().world_area.gs_pads[1].x, 0x3000u);
    EXPECT_EQ(w().world_area.gs_pads[1].z, 0x9000u);
    EXPECT_EQ(w().world_area.gs_pads[0].x, 0x3000u);
}

TEST_F(WorldTanks, TurnRunsFrom39DownTo28AndWraps) {
    EXPECT_EQ(w().tank_turn, 39);
    const std::uint32_t x39 = obj(39).x;
    for (int i = 0; i < 12; ++i) tank_move_step();
    EXPECT_EQ(w().tank_turn, 39);
    EXPECT_NE(obj(39).x, x39);  // moved once in the round
    // A turn that names no tank starts the round again at 39.
    w().tank_turn = 0;
    tank_move_step();
    EXPECT_EQ(w().tank_turn, 38);
}

TEST_F(WorldTanks, HomeBaseOverrunNeedsBothAxesWithin68) {
    struct Case {
        std::int32_t dx, dz;
        bool overrun;
    };
    // The limit is inclusive on both sides and both axes must meet it: 68 counts, 69 on either one
    // does not.
    const Case cases[] = {
        {68, 68, true}, {-68, -68, true}, {0, 0, true},  {69, 0, false},
        {0, 69, false}, {-69, 10, false}, {68, -69, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 1000 + c.dz);
        // An earlier case may have left 7 here, which would hide a missing or a wrong overrun.
        gs.flight.end_reason = 0;
        next_tank(39);
        obj(39).x = static_cast<std::uint32_t>(0x3000 + c.dx);
        obj(39).z = static_cast<std::uint32_t>(0x9000 + c.dz);
        tank_move_step();
        EXPECT_EQ(gs.flight.end_reason, c.overrun ? 7 : 0);
    }
}

TEST_F(WorldTanks, ArrivalCountsAnAxisFromAbove67To999OrFromBelowUnder67) {
    struct Case {
        std::int32_t dx;  // tank x minus target x
        bool counts;
    };
    const Case cases[] = {
        {67, true}, {999, true}, {66, false}, {0, false}, {1000, false},
        {-1, true}, {-66, true}, {-67, false}, {-999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        const GsPad target{0x80000, 0x80000};
        // Set again for every case, since an arrival moves the supply point to the home base.
        w().world_area.gs_pads[3] = target;
        next_tank(38);
        obj(38).x = static_cast<std::uint32_t>(target.x + c.dx);
        // With z always counting, x alone decides whether the tank arrives.
        obj(38).z = target.z - 10;  // z counts (from below, under 67)
        tank_move_step();
        const bool arrived = w().world_area.gs_pads[3].x == 0x3000;
        EXPECT_EQ(arrived, c.counts);
        // The arriving step still moves toward the old target: from -1 the tank goes to +64,
        // although the home base lies the other way. A difference of 0 steps down like a positive
        // one, so a tank does not stop on its target.
        EXPECT_EQ(obj(38).x, static_cast<std::uint32_t>(target.x + c.dx + (c.dx >= 0 ? -65 : 65)));
        EXPECT_EQ(obj(38).z, target.z + 55);
    }
}

TEST_F(WorldTanks, CatchUpComparesTheLow16BitsOfTheDistance) {
    struct Case {
        std::int32_t tank_minus_target;
        std::int32_t new_minus_target;
    };
    // The jump starts at a distance of 52900 and leaves 52800, and the normal step follows in the
    // same call: -60000 becomes -52800, then -52735. At 52899 there is only the step.
    const Case cases[] = {
        {-60000, -52800 + 65},  // target 60000 east: jumps to 52800 west of it
        {60000, 52800 - 65},    // target 60000 west: jumps to 52800 east of it
        {-52900, -52800 + 65},
        {-52899, -52899 + 65},
        {-73728, -73728 + 65},  // 0x12000: low word 0x2000, no catch-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tank_minus_target);
        const GsPad target{0x100000, 0x100000};
        w().world_area.gs_pads[1] = target;
        next_tank(33);
        obj(33).x = static_cast<std::uint32_t>(target.x + c.tank_minus_target);
        // Far enough away not to count as arrived, and too near for a catch-up on this axis.
        obj(33).z = target.z - 5000;
        tank_move_step();
        EXPECT_EQ(static_cast<std::int32_t>(obj(33).x - target.x), c.new_minus_target);
    }
}

TEST_F(WorldTanks, WarningLampTogglesPerAxisWithin1000) {
    struct Case {
        std::int32_t dx, dz;
        bool toggled;
    };
    // Each axis closer than 1000 inverts the lamp once. In the case (500, -500) both do, so 0x55
    // turns to 0xAA and back, and the lamp looks untouched.
    const Case cases[] = {
        {999, 5000, true}, {5000, -999, true}, {1000, 5000, false}, {500, -500, false}, {5000, 5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 10000 + c.dz);
        const GsPad target{0x200000, 0x200000};
        w().world_area.gs_pads[2] = target;
        set_lamp_byte(2, 0x55);
        next_tank(36);
        obj(36).x = static_cast<std::uint32_t>(target.x + c.dx);
        obj(36).z = static_cast<std::uint32_t>(target.z + c.dz);
        tank_move_step();
        EXPECT_EQ(lamp_byte(2), c.toggled ? 0xAA : 0x55);
    }
    // Column 2's lamp box: 8 lines, 4 bytes, from half-pixel 108.
    EXPECT_EQ(gs.display.lamp_rect.lamp_rect_lines, 8);
    EXPECT_EQ(gs.display.lamp_rect.lamp_rect_width, 4);
    EXPECT_EQ(gs.display.lamp_rect.lamp_rect_x, 108);
}

TEST_F(WorldTanks, WipedOutColumnRespawnsNorthEastAtFullStrength) {
    obj(36).state = 0;
    obj(37).state = 0x8000;  // destroyed and hidden by the band
    // The high bit does not count as life: with the other bits zero the tank is dead, so the whole
    // column is wiped out.
    const std::uint32_t x36 = obj(36).x, z36 = obj(36).z, x37 = obj(37).x;
    gs.frontend.kills = Kills{1, 2, 5};
    w().column_leader[2] = 8;
    map_tanks_update();
    // The tanks are shifted from where they were, not sent to their start positions. 196608 is one
    // and a half blocks east and three blocks north.
    EXPECT_EQ(obj(36).x, x36 + 196608u);
    EXPECT_EQ(obj(36).z, z36 + 196608u);
    EXPECT_EQ(obj(37).x, x37 + 196608u);
    EXPECT_EQ(obj(36).state, 3);
    EXPECT_EQ(obj(37).state, 3);
    EXPECT_EQ(w().column_leader[2], 8);
    EXPECT_EQ(obj(52).x, obj(36).x);  // the blip follows the first tank
    EXPECT_EQ(obj(52).z, obj(36).z);
    // The respawn leaves the count of destroyed tanks alone.
    EXPECT_EQ(gs.frontend.kills.tanks, 5);
    // The other columns are untouched.
    EXPECT_EQ(obj(38).state, 3);
    EXPECT_EQ(w().column_leader[0], 0);
}

TEST_F(WorldTanks, LeaderSearchSkipsDestroyedTanksAndStaysInItsColumn) {
    obj(28).state = 0;
    obj(29).state = 0x8000;
    map_tanks_update();
    // Leader indexes count from record 28, so 2 is tank 30, the first one still alive. The blip of
    // column n is record 50 + n.
    EXPECT_EQ(w().column_leader[0], 2);
    EXPECT_EQ(obj(50).x, obj(30).x);
    EXPECT_EQ(obj(50).z, obj(30).z);
    // Indexes from a damaged saved game never leave the column's records.
    w().column_leader[1] = 200;
    // With both tanks of column 3 dead, the search runs to its end, where an end index of 250
    // would carry it past record 39.
    w().column_end[3] = 250;
    obj(38).state = 0;
    obj(39).state = 0;
    const std::uint32_t x32 = obj(32).x;
    map_tanks_update();
    EXPECT_EQ(w().column_leader[1], 4);
    // Column 1 was intact, but a search starting at 200 finds no tank in it, so it is moved and
    // its leader returns to 4.
    EXPECT_EQ(obj(32).x, x32 + 196608u);  // treated as wiped out
    EXPECT_EQ(obj(38).state, 3);
}

TEST_F(WorldTanks, DeadTanksKeepDrivingAndStillOverrunTheBase) {
    for (int t = 28; t <= 39; ++t) obj(t).state = 0;
    next_tank(31);
    obj(31).x = 0x3000 + 100;
    obj(31).z = 0x9000 + 60;
    tank_move_step();
    // The overrun test uses the position before the move. This step begins 100 away in x and so
    // does not end the flight, though it finishes at 35 in x and -5 in z; the next step starts
    // there and does.
    EXPECT_EQ(gs.flight.end_reason, 0);
    EXPECT_EQ(obj(31).x, 0x3000u + 35);
    next_tank(31);
    tank_move_step();
    EXPECT_EQ(gs.flight.end_reason, 7);
}

}  // namespace
