// Ambient objects re-placed ahead of the jet, and the tanks' ground fire.
#include <gtest/gtest.h>

#include "core/random.h"
#include "support/game_machine.h"
#include "view/view_state.h"
#include "world/ambient.h"
#include "world/world.h"

namespace {

// The generator's draws, replayed: random_in_range(low, high) after a step.
struct Draws {
    // A private copy of the generator's state. Comparing it with gs.core.random_seed afterwards
    // shows that the code made the same number of draws.
    std::uint16_t seed;
    std::uint16_t next(std::uint16_t low, std::uint16_t high) {
        seed = random_step(seed);
        // The seed is stepped first and then scaled, so high itself is not reached: for 0 to 5000,
        // seed 0x8000 gives 2500 and 0xFFFF gives 4999. The product needs 32 bits.
        return static_cast<std::uint16_t>(low + ((static_cast<std::uint32_t>(high - low) * seed) >> 16));
    }
};

// Moves a coordinate by -2499 to +2499 with one draw: 357 gives -357, 2500 gives 0 and 4000 gives
// +1500. Callers must spread x before z, since the order of the draws decides which value each
// gets.
std::uint32_t spread(std::uint32_t v, Draws& d) {
    const std::uint16_t c = d.next(0, 5000);
    return c < 2500 ? v - c : v + (c - 2500u);
}

class WorldUpkeep : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start(vrk_test::with_display_data());
        threat_counters_reset();
        // Must follow threat_counters_reset(), which sets both ground fire counters to 0.
        w().ground_fire_clock = 30;
        w().ground_fire_rounds = 20;
        // With the table out of range no tank counts towards the ground fire until a test places
        // one with tank_seen().
        for (CameraVector& c : gs.view.camera_table) c = CameraVector{0, kOutOfRange, 0, kOutOfRange, 0, kOutOfRange};
        // The high word of x is 1, and the offsets used in the placement tests keep it there. An
        // odd high word switches off the mountain rule, so only the test for that rule meets it.
        jet().x = 0x13000;
        jet().z = 0x29000;
        jet().altitude = 1000;
    }
    static WorldData& w() { return gs.world; }
    static WorldObject& object(int i) { return gs.world.world_area.world_objects[i]; }
    static PlayerAircraft& jet() { return gs.flight.player_aircraft; }
    static FlightFlags& flags() { return gs.flight.flight_flags; }
    // Only the sign word is changed; 0x8000 there means behind the jet, which makes a record ready
    // to be placed again.
    static void behind(int i) { gs.view.camera_table[i].depth_sign = 0x8000; }
    // Zero sign words put the tank in front. The index k is that of the world object, as both
    // tables are numbered alike.
    static void tank_seen(int k, std::uint16_t depth, std::uint16_t horizontal) {
        gs.view.camera_table[k] = CameraVector{depth, 0, horizontal, 0, 0, 0};
    }
    // Runs one working call of the upkeep (the odd one of a pair).
    static void working_call() {
        // The call raises the count from 1 to 2, and work is done when the new count is even.
        w().ambient_call_count = 1;
        ambient_objects_update();
    }
    vrk_test::GameMachine m_;
};

TEST_F(WorldUpkeep, ResetClearsTheCountersAndArmsTheIncomingAttack) {
    // The counters start from values other than zero, so a reset that missed one would show.
    w().ambient_call_count = 9;
    w().ambient_next = 4;
    w().hits_taken = 3;
    w().incoming_attack_countdown = 5;
    threat_counters_reset();
    EXPECT_EQ(w().ambient_call_count, 0);
    EXPECT_EQ(w().ambient_next, 0);
    EXPECT_EQ(w().hits_taken, 0);
    EXPECT_EQ(w().ground_fire_clock, 0);
    EXPECT_EQ(w().ground_fire_rounds, 0);
    EXPECT_EQ(w().incoming_attack_countdown, 1400);
}

TEST_F(WorldUpkeep, WorkRunsOnEverySecondCall) {
    behind(0);
    w().ambient_call_count = 0;
    ambient_objects_update();
    EXPECT_EQ(w().ambient_call_count, 1);
    EXPECT_EQ(w().ambient_next, 0);
    // An unchanged seed shows that the idle call made no draw.
    EXPECT_EQ(gs.core.random_seed, 0);
    ambient_objects_update();
    EXPECT_EQ(w().ambient_call_count, 2);
    EXPECT_EQ(w().ambient_next, 1);
    EXPECT_NE(gs.core.random_seed, 0);
}

TEST_F(WorldUpkeep, RecordInFrontIsLeftAndTheTurnWrapsAfterSix) {
    gs.view.camera_table[6].depth_sign = 0;
    const WorldObject before = object(6);
    // Record 6 is the last in the turn. A record in front still uses up its turn, but it is not
    // moved and costs no draw.
    w().ambient_next = 6;
    working_call();
    EXPECT_EQ(object(6).x, before.x);
    EXPECT_EQ(object(6).z, before.z);
    EXPECT_EQ(w().ambient_next, 0);
    EXPECT_EQ(gs.core.random_seed, 0);
}

TEST_F(WorldUpkeep, HoveringJetPlacesTheObject3200Ahead) {
    for (std::uint8_t zneg : {0, 0xFF}) {
        SCOPED_TRACE(zneg);
        // Both steps are slow here. X still moves by 64 steps, 10 * 64 = 640, but Z goes 3200
        // instead of 20 * 64 = 1280, and only the sign of the Z step is kept.
        jet().last_step_x = 10;
        jet().last_step_z = 20;
        flags().step_x_negative = 0xFF;
        flags().step_z_negative = zneg;
        gs.core.random_seed = 0x0777;
        // A record with state 0 comes back as state 1 when it is placed.
        object(2).state = 0;
        behind(2);
        w().ambient_next = 2;
        working_call();
        Draws d{0x0777};
        const std::uint32_t x = spread(jet().x - 640, d);
        const std::uint32_t z = spread(zneg ? jet().z - 3200 : jet().z + 3200, d);
        EXPECT_EQ(object(2).x, x);
        EXPECT_EQ(object(2).z, z);
        EXPECT_EQ(object(2).state, 1);
        EXPECT_EQ(w().ambient_next, 3);
    }
}

TEST_F(WorldUpkeep, FastJetPlacesAheadBySixtyFourStepsThenFourInThinAir) {
    struct Case { std::uint16_t altitude; std::int32_t factor; };
    // The factor changes between 10499 and 10500: an X step of 300 puts the object 19200 ahead at
    // first and 1200 ahead after that.
    for (const Case c : {Case{9000, 64}, Case{10499, 64}, Case{10500, 4}, Case{20000, 4}}) {
        SCOPED_TRACE(c.altitude);
        jet().altitude = c.altitude;
        jet().last_step_x = 300;
        jet().last_step_z = 30;  // not slow: the Z step stays as it is
        flags().step_x_negative = 0;
        flags().step_z_negative = 0xFF;
        gs.core.random_seed = 0x4321;
        behind(1);
        w().ambient_next = 1;
        // Known values, so that the low case can show altitude and type left alone.
        object(1).altitude = 64;
        object(1).type = 7;
        working_call();
        Draws d{0x4321};
        EXPECT_EQ(object(1).x, spread(jet().x + static_cast<std::uint32_t>(300 * c.factor), d));
        EXPECT_EQ(object(1).z, spread(jet().z - static_cast<std::uint32_t>(30 * c.factor), d));
        // This limit is separate from that of the factor: at 10499 the object is still placed 64
        // steps ahead but already gets a new altitude and type.
        if (c.altitude >= 10000) {
            // The third draw, after those for x and z, puts the object 1 to 99 above the jet.
            EXPECT_EQ(object(1).altitude, c.altitude + d.next(1, 100));
            EXPECT_EQ(object(1).type, 0x0E);
        } else {
            EXPECT_EQ(object(1).altitude, 64);
            EXPECT_EQ(object(1).type, 7);
        }
    }
}

TEST_F(WorldUpkeep, PointsInTheMountainRectangleAreMovedSouth) {
    // Seed 0: x spread -357, z spread -1026; the jet hovers (z + 3200).
    struct Case { std::uint32_t jx, jz; std::uint32_t expect_z; };
    // The rectangle is compared with the low words, and only when both high words are even. A
    // moved point does not shift by a fixed amount: the top hex digit of its z low word becomes 4
    // and the rest stays, so 0x887E gives 0x487E and 0x627E gives 0x427E.
    const Case cases[] = {
        {0x0A000, 0x08000, 0x0487E},   // x low 0x9E9B, z low 0x887E: moved
        {0x1A000, 0x08000, 0x0887E},   // odd x high word: never moved
        {0x0A000, 0x18000, 0x1887E},   // odd z high word
        {0x2A000, 0x28000, 0x2487E},   // every even high word
        {0x0F200, 0x08000, 0x0887E},   // x low 0xF09B: outside 0x8000..0xEFFF
        {0x0A000, 0x05A00, 0x0427E},   // z low 0x627E: moved too
        {0x0A000, 0x0A000, 0x0A87E},   // z low 0xA87E: outside 0x6000..0x9FFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.jx << " " << c.jz);
        jet().x = c.jx;
        jet().z = c.jz;
        // Zero steps make the jet hover, so x gets no lead and z gets 3200 before the spread.
        jet().last_step_x = 0;
        jet().last_step_z = 0;
        flags().step_x_negative = 0;
        flags().step_z_negative = 0;
        // Setting the seed again for each row keeps the two spreads the same throughout.
        gs.core.random_seed = 0;
        behind(0);
        w().ambient_next = 0;
        working_call();
        // The move changes z alone, so x is the same whether or not the point lay in the
        // rectangle.
        EXPECT_EQ(object(0).x, c.jx - 357);
        EXPECT_EQ(object(0).z, c.expect_z);
    }
}

TEST_F(WorldUpkeep, PracticeFlightHasNoGroundFire) {
    // A value other than zero in this choice turns the ground fire off. The tank is in range and
    // the clock is at 1, so otherwise this call would fire.
    gs.frontend.game_options.simulation_choice[5] = 0xFF;
    jet().nozzle = 0x2D;
    tank_seen(30, 100, 100);
    w().ground_fire_clock = 1;
    working_call();
    EXPECT_EQ(w().ground_fire_clock, 1);
    gs.frontend.game_options.simulation_choice[5] = 0;
    // The count has to go back to 1, because the call before left it at 2 and the next one would
    // be idle.
    w().ambient_call_count = 1;
    ambient_objects_update();
    EXPECT_EQ(w().ground_fire_clock, 30);
}

TEST_F(WorldUpkeep, GroundFireRange) {
    struct Case { std::uint8_t nozzle; std::uint16_t altitude, depth, horizontal; bool in_range; };
    // With the nozzle at 0 the altitude must be 564 to 1999, and both distances must be below
    // (altitude - 500) * 17: 64 * 17 = 1088 and 1499 * 17 = 25483. With the nozzle at 0x2D or 0x5A
    // the limit is a flat 5000 and there is no lowest altitude, but 2000 is still too high.
    const Case cases[] = {
        {0, 563, 0, 0, false},          {0, 564, 1087, 1087, true},   {0, 564, 1088, 0, false},
        {0, 564, 0, 1088, false},       {0, 1999, 25482, 25482, true}, {0, 1999, 25483, 0, false},
        {0, 2000, 0, 0, false},         {0x2D, 64, 4999, 4999, true},  {0x5A, 1999, 4999, 0, true},
        {0x5A, 1999, 5000, 0, false},   {0x2D, 2000, 0, 0, false},     {0x5A, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.nozzle) << " " << c.altitude << " " << c.depth);
        jet().nozzle = c.nozzle;
        jet().altitude = c.altitude;
        tank_seen(35, c.depth, c.horizontal);
        // From 2, one tank in range brings the clock to 1 without a shot, so the clock alone tells
        // whether it counted.
        w().ground_fire_clock = 2;
        ground_fire_update();
        EXPECT_EQ(w().ground_fire_clock, c.in_range ? 1 : 2);
    }
}

TEST_F(WorldUpkeep, TankOutOfViewRangeDoesNotFireAndDestroyedOneDoes) {
    jet().nozzle = 0x2D;
    gs.view.camera_table[28] = CameraVector{0, kOutOfRange, 0, kOutOfRange, 0, kOutOfRange};
    // State is not looked at: tanks 29 and 30 both count and tank 28 does not, which takes the
    // clock from 5 to 3.
    object(29).state = 0;
    tank_seen(29, 10, 10);
    object(30).state = 3 | kHiddenBit;
    tank_seen(30, 10, 10);
    w().ground_fire_clock = 5;
    ground_fire_update();
    EXPECT_EQ(w().ground_fire_clock, 3);
}

TEST_F(WorldUpkeep, TwentiethShotIsTheFirstHitThenEveryFifth) {
    jet().nozzle = 0x5A;
    tank_seen(28, 100, 100);
    std::vector<int> hits_at;
    for (int shot = 1; shot <= 30; ++shot) {
        // A clock of 1 makes each call fire one shot.
        w().ground_fire_clock = 1;
        object(40).state = 0;
        const std::uint16_t before = w().hits_taken;
        ground_fire_update();
        EXPECT_EQ(w().ground_fire_clock, 30);
        if (w().hits_taken != before) {
            hits_at.push_back(shot);
            EXPECT_EQ(object(40).state, 0) << "no burst for a hit";
        } else {
            // A miss fills record 40 with a burst in state 16, while a hit leaves the record
            // alone.
            EXPECT_EQ(object(40).state, 16);
        }
    }
    // The rounds start at 20 from SetUp. Each shot takes one, and the shot that reaches zero hits
    // and reloads them to 5.
    EXPECT_EQ(hits_at, (std::vector<int>{20, 25, 30}));
    EXPECT_EQ(w().ground_fire_rounds, 5);
}

TEST_F(WorldUpkeep, HitsMarkThePanelAndTheFourthEndsTheFlight) {
    jet().nozzle = 0x5A;
    tank_seen(39, 100, 100);
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        // Cleared before each hit, so the fifth pass shows that only the hit number 4 sets the
        // reason.
        gs.flight.end_reason = 0;
        w().ground_fire_clock = 1;
        w().ground_fire_rounds = 1;
        ground_fire_update();
        EXPECT_EQ(w().hits_taken, hit);
        // Each mark lies 32 further right: 484, 516, 548 and so on.
        EXPECT_EQ(gs.display.lamp_rect.lamp_rect_x, 484 + 32 * (hit - 1));
        EXPECT_EQ(gs.display.lamp_rect.lamp_rect_lines, 8);
        EXPECT_EQ(gs.display.lamp_rect.lamp_rect_width, 4);
        EXPECT_EQ(gs.flight.end_reason, hit == 4 ? 8 : 0);
    }
}

TEST_F(WorldUpkeep, DamageMarkSwapsTheColoursOfItsRectangle) {
    // Line 191 is odd: bank 1, 80 bytes a line; mark 2 starts at byte 64.
    std::uint8_t* line191 = m_->ram() + 0xB8000 + 0x2000 + 80 * 95;
    // 0x1B is 00 01 10 11 in pairs of bits. Swapping colours 1 and 2 gives 00 10 01 11, which is
    // 0x27.
    line191[64] = 0x1B;  // pixels 0, 1, 2, 3
    line191[68] = 0x1B;
    jet().nozzle = 0x5A;
    tank_seen(39, 100, 100);
    // One hit already taken makes the next one mark 2, at 516 / 8 = byte 64, four bytes wide.
    w().hits_taken = 1;
    w().ground_fire_clock = 1;
    w().ground_fire_rounds = 1;
    ground_fire_update();
    EXPECT_EQ(line191[64], 0x27);  // colours 1 and 2 swapped
    EXPECT_EQ(line191[68], 0x1B);  // the next mark's box is untouched
}

TEST_F(WorldUpkeep, ThreeTanksRunTheClockThreeTimesAsFast) {
    jet().nozzle = 0x2D;
    for (int k : {28, 33, 37}) tank_seen(k, 1000, 1000);
    w().ground_fire_clock = 30;
    int calls = 0;
    // The first shot is a miss, so a burst in record 40 shows that the clock ran out. The limit of
    // 100 ends the loop if no shot comes.
    while (object(40).state == 0 && calls < 100) {
        ground_fire_update();
        ++calls;
    }
    EXPECT_EQ(calls, 10);
}

TEST_F(WorldUpkeep, FlakBurstBesideTheJet) {
    struct Case { std::uint8_t nozzle; std::uint8_t xneg, zneg; };
    for (const Case c : {Case{0, 0, 0}, Case{0x2D, 0xFF, 0}, Case{0x5A, 0, 0xFF}}) {
        SCOPED_TRACE(int(c.nozzle));
        jet().nozzle = c.nozzle;
        // With the nozzle at 0 the tanks reach only from 564 up, so 300 would give no shot in that
        // case.
        jet().altitude = c.nozzle ? 300 : 1500;
        jet().last_step_x = 100;
        jet().last_step_z = 200;
        flags().step_x_negative = c.xneg;
        flags().step_z_negative = c.zneg;
        object(40).spare = 0x55;
        tank_seen(31, 100, 100);
        w().ground_fire_clock = 1;
        gs.core.random_seed = 0xBEEF;
        ground_fire_update();
        Draws d{0xBEEF};
        // The burst leads the jet by four steps: 100 * 4 = 400 in x and 200 * 4 = 800 in z.
        std::uint32_t x = c.xneg ? jet().x - 400 : jet().x + 400;
        const std::uint16_t cx = d.next(0, 1500);
        // The two branches are not mirror images: draws up to 750 move x back by 0 to 750, while
        // 751 to 1499 move it by -249 to +499.
        x = cx <= 750 ? x - cx : x + cx - 1000;
        EXPECT_EQ(object(40).x, x);
        EXPECT_EQ(object(40).z, c.zneg ? jet().z - 800 : jet().z + 800);
        std::uint16_t alt = jet().altitude;
        // The altitude draw is made only when the nozzle is not 0. It moves the burst 0 to 49 down
        // or 50 to 99 up.
        if (c.nozzle) {
            const std::uint16_t ca = d.next(0, 100);
            alt = static_cast<std::uint16_t>(ca < 50 ? alt - ca : alt + ca);
        }
        EXPECT_EQ(object(40).altitude, alt);
        EXPECT_EQ(object(40).type, 0x0D);
        EXPECT_EQ(object(40).state, 16);
        EXPECT_EQ(object(40).spare, 0x55);
        // Equal seeds prove the number of draws: one with the nozzle at 0, otherwise two.
        EXPECT_EQ(gs.core.random_seed, d.seed);
    }
}

}  // namespace
