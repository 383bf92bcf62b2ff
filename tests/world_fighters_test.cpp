// The enemy fighters: reset, movement table, speed and altitude limits, the
// four behaviours and the launch step.
#include <gtest/gtest.h>

#include "core/random.h"
#include "support/game_machine.h"
#include "view/view_state.h"
#include "world/fighters.h"
#include "world/world.h"

namespace {

// Tests the fighters at three levels: fighters_update for a whole frame, the patrol, wander,
// attack and missile functions for a single behaviour, and fighter_move for the motion that
// follows. The behaviours set heading, speed and the step fields, and fighter_move applies them to
// the world object. Fighter i, world object 15 + i and camera entry 15 + i belong together, and
// the depth sign of the camera entry selects the fighter's state. The EnemyFighter initialisers
// give state, speed, heading, climb step, speed change and turn step, in that order.
class Fighters : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start();
        fighters_reset();
        for (EnemyFighter& e : area().enemy_fighters) e = EnemyFighter{0, 70, 0, 1, 1, 1};
        for (CameraVector& c : gs.view.camera_table) c.depth_sign = kOutOfRange;
        jet().altitude = 15000;
    }
    static WorldArea& area() { return gs.world.world_area; }
    static FighterState& fs() { return gs.world.fighter_state; }
    static EnemyFighter& fighter(int i) { return area().enemy_fighters[i]; }
    static WorldObject& object(int i) { return area().world_objects[15 + i]; }
    static PlayerAircraft& jet() { return gs.flight.player_aircraft; }
    vrk_test::GameMachine m_;
};

TEST_F(Fighters, ResetClearsTheBlockAndTheGenerator) {
    gs.core.random_seed = 0x1234;
    gs.core.random_low = 5;
    gs.core.random_high = 9;
    fs().fighter_ready[1] = 1;
    fs().fighter_patrol_arrived[2] = 1;
    fs().current_fighter = 2;
    fs().fighter_wander_clock = 77;
    fighters_reset();
    EXPECT_EQ(gs.core.random_seed, 0);
    EXPECT_EQ(gs.core.random_low, 0);
    EXPECT_EQ(gs.core.random_high, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fs().fighter_missiles_left[i], 2);
        EXPECT_EQ(fs().fighter_ready[i], 0);
        EXPECT_EQ(fs().fighter_patrol_arrived[i], 0);
    }
    EXPECT_EQ(fs().fighter_launch_countdown, 300);
    EXPECT_EQ(fs().fighter_max_speed, 100);
    EXPECT_EQ(fs().current_fighter, 0);
    EXPECT_EQ(fs().fighter_wander_clock, 0);
}

TEST_F(Fighters, StepTableRows) {
    EXPECT_EQ(fighter_step_table[0][0], 0x50);
    EXPECT_EQ(fighter_step_table[1][8], 0x36);
    EXPECT_EQ(fighter_step_table[3][15], 0x0B);
    EXPECT_EQ(fighter_step_table[5][3], 0xC9);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(fighter_step_table[6][c], 0);
}

TEST_F(Fighters, MoveStepsAlongTheHeadingQuarter) {
    // The top two bits of the heading pick the quarter and the next four the column; the row comes
    // from the speed. The high nibble goes along the quarter's axis, the low one toward the next
    // quarter, each times 48. For 0x85 the quarter is 2 and the column 0x05 >> 2 = 1; the entry
    // 0x64 gives 6 toward -z and 4 toward -x.
    struct Case { std::uint8_t heading, speed; int dx, dz; };
    const Case cases[] = {
        {0x00, 70, 0, 7},     // row 1 col 0: 0x70
        {0x40, 70, 7, 0},
        {0x85, 70, -4, -6},   // col 1: 0x64
        {0xC8, 70, -6, 4},    // col 2: 0x64
        {0x3F, 100, 9, 0},    // row 2 col 15: 0x09
        {0x7C, 140, 0, -0xB},  // row 3 col 15: 0x0B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        fighter(0) = EnemyFighter{1, c.speed, c.heading, 0, 0, 0};
        fs().fighter_max_speed = 200;
        object(0).x = 0x50000;
        object(0).z = 0x50000;
        object(0).altitude = 15000;
        object(0).spare = 0;
        fighter_move(0);
        EXPECT_EQ(static_cast<std::int32_t>(object(0).x - 0x50000), 48 * c.dx);
        EXPECT_EQ(static_cast<std::int32_t>(object(0).z - 0x50000), 48 * c.dz);
        EXPECT_EQ(object(0).altitude, 15000);
    }
}

TEST_F(Fighters, MoveTurnsThenClimbs) {
    fighter(0) = EnemyFighter{1, 70, 0xFF, 3, 0, 2};
    object(0).altitude = 15000;
    fighter_move(0);
    // 0xFF + 2 wraps to 0x01 in the byte. The climb is 12 per step, so 3 gives 36.
    EXPECT_EQ(fighter(0).heading, 0x01);
    EXPECT_EQ(object(0).altitude, 15036);
}

TEST_F(Fighters, SpeedRule) {
    // At or above the limit the speed is set to the limit and the change is skipped. Below it the
    // change is added unchecked, so 99 + 2 gives 101, which falls back to 100 in the next frame.
    // Slowing works only from 80 up: 81 - 2 gives 79, and 79 stays.
    struct Case { std::uint8_t speed; std::int8_t change; std::uint8_t max, expect; };
    const Case cases[] = {
        {70, 1, 100, 71},  {99, 2, 100, 101}, {101, 2, 100, 100}, {100, 1, 100, 100},
        {180, 0, 100, 100}, {120, 2, 150, 122}, {80, -1, 100, 79},  {79, -1, 100, 79},
        {81, -2, 100, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        fighter(0) = EnemyFighter{1, c.speed, 0, 0, c.change, 0};
        fs().fighter_max_speed = c.max;
        object(0).altitude = 15000;
        fighter_move(0);
        EXPECT_EQ(fighter(0).speed, c.expect);
    }
}

TEST_F(Fighters, AltitudeLimitsApplyBeforeTheClimb) {
    // The limits are 30720 and 10319, and the climb of 12 per step is added after them. So 30722
    // is put back to 30720 and leaves at 30732, while 10320 sinks by 0x20 * 12 = 384 to 9936 and
    // is raised to 10319 in the next call. spare is the high word of the altitude: a 1 there
    // counts as too high even over a low word of 100.
    struct Case { std::uint16_t altitude, spare; std::int8_t climb; std::uint16_t expect; };
    const Case cases[] = {
        {30710, 0, 1, 30722},   // may pass the ceiling in this frame
        {30722, 0, 1, 30732},   // put back to 30720 first
        {30720, 0, 0, 30720},
        {100, 1, 0, 30720},     // high word set: back to the ceiling
        {10320, 0, -0x20, 9936},
        {9936, 0, 0, 10319},    // put back to 10319
        {10319, 0, 0, 10319},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        fighter(0) = EnemyFighter{1, 70, 0, c.climb, 0, 0};
        object(0).altitude = c.altitude;
        object(0).spare = c.spare;
        fighter_move(0);
        EXPECT_EQ(object(0).altitude, c.expect);
        EXPECT_EQ(object(0).spare, 0);
    }
}

TEST_F(Fighters, SpeedBelowTheTableMovesLikeTheSlowestRow) {
    fighter(0) = EnemyFighter{1, 10, 0, 0, -1, 0};
    object(0).z = 0x50000;
    fighter_move(0);
    // Row 0 starts with 0x50, whose high nibble gives the 5; a speed of 10 must not lead to a row
    // before it.
    EXPECT_EQ(object(0).z, 0x50000u + 48 * 5);
}

TEST_F(Fighters, StateFollowsTheLastViewPass) {
    gs.view.camera_table[15].depth_sign = kOutOfRange;
    gs.view.camera_table[16].depth_sign = 0;
    gs.view.camera_table[17].depth_sign = 0x8000;
    fighters_update();
    EXPECT_EQ(fighter(0).state, 0);
    EXPECT_EQ(fighter(1).state, 1);
    EXPECT_EQ(fighter(2).state, 0xFF);
}

TEST_F(Fighters, BelowTheAirWarEveryFighterPatrols) {
    jet().altitude = 9999;
    jet().x = 0x20000;
    jet().z = 0x30000;
    for (int i = 0; i < 3; ++i) {
        // These entries give the states 1 and 0xFF, which in the air war would mean cruising and
        // attack; the altitude of 9999 overrules both.
        gs.view.camera_table[15 + i].depth_sign = i == 0 ? 0 : 0x8000;
        object(i).x = 0x90000;
        object(i).z = 0x39000;
        object(i).altitude = 15000;
    }
    fighters_update();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fighter(i).heading, 0xC0) << i;  // west, toward the jet's block
        EXPECT_EQ(fighter(i).speed, 100) << i;     // 180 limited by the move
        EXPECT_EQ(fs().fighter_ready[i], 0);
    }
    EXPECT_EQ(fs().fighter_launch_countdown, 300);  // no attack step ran
}

TEST_F(Fighters, CruisingFighterSnapsToTheJetHeading) {
    // The rule subtracts the high byte of the jet's heading from f and keeps f for a difference
    // from -0x3F to 0x40. The difference is not wrapped round the circle: 0x20 against 0xF0 is
    // -0xD0 and snaps, although the headings are only 0x30 apart.
    struct Case { std::uint16_t jet_heading; std::uint8_t f, expect; };
    const Case cases[] = {
        {0x8000, 0xC0, 0xC0}, {0x8000, 0xC1, 0x80}, {0x8000, 0x41, 0x41}, {0x8000, 0x40, 0x80},
        {0x80FF, 0x80, 0x80}, {0xF000, 0x20, 0xF0}, {0x1000, 0xF0, 0x10}, {0x1000, 0xD1, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        jet().heading = c.jet_heading;
        gs.view.camera_table[15].depth_sign = 0;
        fighter(0) = EnemyFighter{1, 70, c.f, 0, 0, 0};
        fs().fighter_wander_clock = 0;  // next value 1: no wander change
        object(0).altitude = 15000;
        fighters_update();
        EXPECT_EQ(fighter(0).heading, c.expect);
    }
}

TEST_F(Fighters, WanderChangesOneFieldByTheClock) {
    struct Case { std::uint8_t clock_before; int field; };  // 0 none, 1 turn, 2 speed, 3 climb
    // The clock is advanced first, then its new value decides: a multiple of 64 changes the climb,
    // else of 32 the speed, else of 16 the turn. So 47 becomes 48 and changes the turn, 63 becomes
    // 64 and changes the climb.
    const Case cases[] = {{0, 0}, {14, 0}, {15, 1}, {31, 2}, {47, 1}, {63, 3}, {127, 3}, {255, 3}, {95, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock_before);
        fs().fighter_wander_clock = c.clock_before;
        gs.core.random_seed = 0;
        fighter(0) = EnemyFighter{1, 70, 0, 9, 9, 9};
        fighter_wander(0);
        const int expect = 1 - static_cast<int>((3u * random_step(0)) >> 16);
        EXPECT_EQ(fighter(0).turn_step, c.field == 1 ? expect : 9);
        EXPECT_EQ(fighter(0).speed_change, c.field == 2 ? expect : 9);
        EXPECT_EQ(fighter(0).climb_step, c.field == 3 ? expect : 9);
        EXPECT_EQ(gs.core.random_seed, c.field ? random_step(0) : 0);
    }
}

TEST_F(Fighters, WanderDoublesInThinAir) {
    for (std::uint16_t seed : {0, 0x4000, 0x8000, 0xC000, 0xFFFF}) {
        for (std::uint16_t alt : {20063, 20064}) {
            fs().fighter_wander_clock = 15;
            fs().fighter_max_speed = 100;
            gs.core.random_seed = seed;
            jet().altitude = alt;
            fighter(0).turn_step = 9;
            fighter_wander(0);
            const int v = 1 - static_cast<int>((3u * random_step(seed)) >> 16);
            EXPECT_EQ(fighter(0).turn_step, alt >= 20064 ? 2 * v : v);
            EXPECT_EQ(fs().fighter_max_speed, alt >= 20064 ? 150 : 100);
        }
    }
}

TEST_F(Fighters, LatchNeedsTheSameHeadingFarEnoughOut) {
    struct Case { std::uint16_t skill, block_sum; bool latch; };
    // The sum of the two block numbers has to reach 4 - skill: 4 at skill 0, 3 at skill 1, 2 at
    // skill 2.
    const Case cases[] = {
        {0, 1, false}, {1, 1, false}, {2, 1, false}, {0, 2, false}, {1, 2, false}, {2, 2, true},
        {0, 3, false}, {1, 3, true},  {0, 4, true},  {1, 4, true},  {2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill * 10 + c.block_sum);
        gs.frontend.game_options.skill_level = c.skill;
        gs.world.current_block = BlockPos{1, static_cast<std::uint16_t>(c.block_sum - 1)};
        jet().heading = 0x4000;
        fs().fighter_ready[1] = 0;
        fighter(1) = EnemyFighter{0xFF, 70, 0x40, 0, 0, 0};
        // The call that sets the latch still returns true; the place on the tail is taken by a
        // later call that finds the latch set.
        EXPECT_TRUE(fighter_attack(1));
        EXPECT_EQ(fs().fighter_ready[1], c.latch ? 1 : 0);
        EXPECT_EQ(fs().current_fighter, 1);
    }
}

TEST_F(Fighters, AttackTurnsOntoTheJet) {
    jet().heading = 0x4000;
    jet().altitude = 15000;
    object(0).altitude = 14000;
    // d is the fighter's heading less the high byte of the jet's. 0x10 snaps to the jet's 0x40,
    // while 0xF0 below keeps its heading and gets a turn step of -3.
    fighter(0) = EnemyFighter{0xFF, 70, 0x50, 0, 0, 0};  // d = 0x10
    EXPECT_TRUE(fighter_attack(0));
    EXPECT_EQ(fighter(0).heading, 0x40);
    EXPECT_EQ(fighter(0).climb_step, 0x20);
    EXPECT_EQ(fighter(0).speed_change, 2);
    EXPECT_EQ(fs().fighter_launch_countdown, 299);

    // 15000 is 0x3A98 and 15100 is 0x3AFC: the high bytes are compared, and equal ones mean
    // sinking.
    object(0).altitude = 15100;  // same high byte: sink
    fighter(0) = EnemyFighter{0xFF, 70, 0x30, 0, 0, 0};  // d = 0xF0
    EXPECT_TRUE(fighter_attack(0));
    EXPECT_EQ(fighter(0).heading, 0x30);
    EXPECT_EQ(fighter(0).turn_step, -3);
    EXPECT_EQ(fighter(0).climb_step, -0x20);
}

TEST_F(Fighters, LatchedFighterSitsOnTheTail) {
    struct Case { std::uint16_t heading; std::int32_t dx, dz; };
    // The fighter sits 12800 behind the jet along the nearest of the four main directions. The
    // switch comes halfway, at 0x2000, 0x6000, 0xA000 and 0xE000: 0x1FFF still counts as north,
    // 0x2000 as east.
    const Case cases[] = {
        {0x0000, 0, -12800}, {0x1FFF, 0, -12800}, {0x2000, -12800, 0}, {0x6000, 0, 12800},
        {0xA000, 12800, 0},  {0xE000, 0, -12800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        jet().heading = c.heading;
        jet().x = 0x80000;
        jet().z = 0x90000;
        jet().altitude = 12345;
        jet().nozzle = 0;
        fs().fighter_ready[2] = 1;
        fs().fighter_launch_countdown = 300;
        fighter(2) = EnemyFighter{0xFF, 70, 0, 0, 0, 0};
        EXPECT_FALSE(fighter_attack(2));
        EXPECT_EQ(static_cast<std::int32_t>(object(2).x - jet().x), c.dx);
        EXPECT_EQ(static_cast<std::int32_t>(object(2).z - jet().z), c.dz);
        EXPECT_EQ(object(2).altitude, 12345);
        EXPECT_EQ(fs().fighter_launch_countdown, 298);  // the launch step twice
    }
}

TEST_F(Fighters, NozzlesDownShakeOffTheLatchedFighter) {
    for (std::uint8_t nozzle : {0x2D, 0x5A}) {
        fs().fighter_ready[0] = 1;
        jet().nozzle = nozzle;
        jet().heading = 0x4000;
        fighter(0) = EnemyFighter{0xFF, 70, 0x40, 0, 0, 0};
        // A block sum of 0 is too small for a latch at skills 0 to 2, so the matching heading
        // cannot set it again in the same call.
        gs.world.current_block = BlockPos{0, 0};
        EXPECT_TRUE(fighter_attack(0));
        EXPECT_EQ(fs().fighter_ready[0], 0);
    }
}

TEST_F(Fighters, LaunchStepCountsDownAndFires) {
    jet().x = 0x400000;  // far from the missile: no hit
    fs().fighter_launch_countdown = 2;
    fs().current_fighter = 1;
    object(1).x = 0x12345;
    object(1).z = 0x23456;
    // The missile goes when the count reaches 0, so 2 takes two calls. It starts with a life of
    // 255 and is flown within the launching call, which leaves 254.
    fighter_missile_countdown();
    EXPECT_EQ(fs().fighter_launch_countdown, 1);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_life, 0);

    gs.core.random_seed = 0;
    fighter_missile_countdown();
    EXPECT_EQ(fs().fighter_missiles_left[1], 1);
    EXPECT_EQ(fs().fighter_launch_countdown, 300);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_type, random_step(0) & 1);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_life, 0xFE);  // flown once
}

TEST_F(Fighters, LiveMissileIsFlownAndHoldsTheCountdown) {
    jet().x = 0x400000;
    gs.world.threat_state.enemy_missile_life = 100;
    fs().fighter_launch_countdown = 7;
    fighter_missile_countdown();
    // The count is set back to 300 rather than taken on from 7, so the wait for the next launch
    // starts when this missile is gone.
    EXPECT_EQ(fs().fighter_launch_countdown, 300);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_life, 99);
}

TEST_F(Fighters, NoMissileLeftRestsTwoThousandFrames) {
    fs().fighter_launch_countdown = 1;
    fs().current_fighter = 0;
    fs().fighter_missiles_left[0] = 0;
    fighter_missile_countdown();
    EXPECT_EQ(fs().fighter_launch_countdown, 2000);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_life, 0);
}

TEST_F(Fighters, PracticeFlightHasNoFighterMissiles) {
    gs.frontend.game_options.simulation_choice[5] = 0xFF;
    fs().fighter_launch_countdown = 1;
    gs.world.threat_state.enemy_missile_life = 50;
    fighter_missile_countdown();
    EXPECT_EQ(fs().fighter_launch_countdown, 1);
    EXPECT_EQ(gs.world.threat_state.enemy_missile_life, 50);
}

TEST_F(Fighters, PatrolCourseTowardTheCirclingPoint) {
    // Jet in x high word 2 (block x 1), z high word 3.
    struct Case { std::uint32_t x, z; int heading; };  // -1: arrived
    // The target x depends on the fighter's z: with the low word of z in the upper half it lies in
    // word 3, near 0x34000, otherwise in word 2, near 0x2C000. The high words are matched first, x
    // before z; then the low words decide, again x before z. So (0x31000, 0x49000) has its x word
    // and goes south, while (0x21000, 0x49000) goes east first.
    const Case cases[] = {
        {0x50000, 0x39000, 0xC0}, {0x19000, 0x31000, 0x40},
        {0x31000, 0x49000, 0x80}, {0x31000, 0x29000, 0x00},
        {0x31000, 0x39000, 0x40}, {0x34000, 0x39000, 0x80}, {0x34000, 0x38000, -1}, {0x35000, 0x38000, 0xC0},
        {0x2D000, 0x37000, 0xC0}, {0x2C000, 0x37F00, -1}, {0x2C000, 0x31000, 0x00}, {0x21000, 0x31000, 0x40},
        {0x21000, 0x49000, 0x40},  // lower target x (2) in the upper half: x 2 < 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.x << " " << c.z);
        jet().x = 0x28000;
        jet().z = 0x38000;
        fs().fighter_patrol_arrived[0] = 0;
        fighter(0) = EnemyFighter{0, 90, 0x33, 5, 5, 5};
        object(0).x = c.x;
        object(0).z = c.z;
        fighter_patrol(0);
        if (c.heading < 0) {
            EXPECT_EQ(fs().fighter_patrol_arrived[0], 1);
            EXPECT_EQ(fighter(0).speed, 70);
            EXPECT_EQ(fighter(0).turn_step, 2);
            EXPECT_EQ(fighter(0).heading, 0x33);
        } else {
            EXPECT_EQ(fs().fighter_patrol_arrived[0], 0);
            EXPECT_EQ(fighter(0).heading, c.heading);
            EXPECT_EQ(fighter(0).speed, 180);
            EXPECT_EQ(fighter(0).turn_step, 0);
        }
        EXPECT_EQ(fighter(0).climb_step, 0);
        EXPECT_EQ(fighter(0).speed_change, 0);
    }
}

TEST_F(Fighters, ArrivedFighterCirclesUntilTheJetLeavesTheBlock) {
    jet().x = 0x28000;
    jet().z = 0x38000;
    fs().fighter_patrol_arrived[0] = 1;
    object(0).x = 0x3F000;  // far from the circling point, same block
    object(0).z = 0x30000;
    fighter(0) = EnemyFighter{0, 90, 0x33, 5, 5, 5};
    fighter_patrol(0);
    EXPECT_EQ(fs().fighter_patrol_arrived[0], 1);
    EXPECT_EQ(fighter(0).heading, 0x33);
    EXPECT_EQ(fighter(0).turn_step, 2);

    // Blocks are two high words wide: x word 4 is block 2, while the circle was flown for block 1.
    jet().x = 0x48000;  // another block: unchanged this frame, course the next
    fighter(0) = EnemyFighter{0, 90, 0x33, 5, 5, 5};
    fighter_patrol(0);
    EXPECT_EQ(fs().fighter_patrol_arrived[0], 0);
    EXPECT_EQ(fighter(0).speed, 90);
    EXPECT_EQ(fighter(0).turn_step, 5);
    fighter_patrol(0);
    EXPECT_EQ(fighter(0).heading, 0x40);
}

TEST_F(Fighters, PatrolPullsNegativePositionsBack) {
    jet().x = 0x28000;
    jet().z = 0x38000;
    object(0).x = 0xFFFF8000;
    object(0).z = 0xFFFE8000;
    fighter_patrol(0);
    // A negative position gains 0x10000 per call: the high word 0xFFFF becomes 0 at once, while
    // 0xFFFE only reaches 0xFFFF and is still negative.
    EXPECT_EQ(object(0).x, 0x00008000u);
    EXPECT_EQ(object(0).z, 0xFFFF8000u);
    EXPECT_EQ(fighter(0).heading, 0x40);  // x high 0 < 3
}

}  // namespace
