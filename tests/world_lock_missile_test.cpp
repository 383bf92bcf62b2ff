// Lock-on, the lock box and the player's missile: counting, loss of the
// lock, launch position, axis steering and the hit.
#include "combat_fixture.h"
#include "world/combat_shapes.h"
#include "world/world.h"

namespace {

using combat_test::CombatTest;
using combat_test::view_of;

// Steps lock_on_update and player_missile_fly frame by frame, after writing screen or world
// positions, and reads back the lock state they share. While unlocked, a fighter near the centre
// of the view counts lock_state down from 10; reaching 0 turns it into 0xFF, and later calls draw
// the box or lose the lock. The fighter that locks also becomes the missile's target. The missile
// steers toward it axis by axis while its life runs down, until the life ends or a hit clears it.
class Lock : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        jet().altitude = 12000;
        jet().missiles = 2;
    }
    static void on_screen(int i, std::int16_t y, std::int16_t x) { gs.view.screen_table[i] = ScreenPoint{y, x}; }
};

TEST_F(Lock, NewFlightStartsUnlocked) {
    EXPECT_EQ(lock().lock_state, 10);
    EXPECT_EQ(lock().incoming_missile_x, 0xA0);
    EXPECT_EQ(lock().player_missile_life, 0);
}

// The window runs from -5 to 4 in both y and x, and both must be inside. Starting each case at 10
// makes a single count show as 9.
TEST_F(Lock, BoresightWindowEdges) {
    struct Case {
        std::int16_t y, x;
        bool counts;
    } cases[] = {{0, 0, true},     {-5, -5, true}, {4, 4, true},     {-5, 4, true},   {-6, 0, false},
                 {5, 0, false},    {0, -6, false}, {0, 5, false},    {0x7530, 0x7530, false}};
    for (const Case& c : cases) {
        lock().lock_state = 10;
        on_screen(16, c.y, c.x);
        lock_on_update();
        EXPECT_EQ(lock().lock_state, c.counts ? 9 : 10) << c.y << "," << c.x;
    }
}

// Nine frames leave 1; the tenth reaches 0 and becomes 0xFF in the same call, which also starts
// the timer and sets both target fields.
TEST_F(Lock, TenFramesInTheWindowLock) {
    on_screen(17, 2, -3);
    for (int f = 0; f < 9; ++f) lock_on_update();
    EXPECT_EQ(lock().lock_state, 1);
    EXPECT_EQ(lock().target_acquired_timer, 0);
    lock_on_update();
    EXPECT_EQ(lock().lock_state, 0xFF);
    EXPECT_EQ(lock().target_acquired_timer, 35);
    EXPECT_EQ(lock().lock_target, 17);
    EXPECT_EQ(lock().missile_target, 17);
}

// Each of the two fighters takes one off per frame, so four frames leave 10 - 8 = 2. In the fifth,
// 15 brings it to 1 and 16 to 0, which makes 16 the target.
TEST_F(Lock, TwoFightersCountTwiceAFrame) {
    on_screen(15, 0, 0);
    on_screen(16, 1, 1);
    for (int f = 0; f < 4; ++f) lock_on_update();
    EXPECT_EQ(lock().lock_state, 2);
    lock_on_update();
    EXPECT_EQ(lock().lock_state, 0xFF);
    EXPECT_EQ(lock().lock_target, 16);  // the second count of the frame reached 0
}

// Counting needs an altitude of at least 10000, a missile left and none in flight. The rows that
// do not count each break one of these.
TEST_F(Lock, NothingCountsBelowTheAirWarWithoutMissilesOrWithOneFlying) {
    on_screen(15, 0, 0);
    struct Case {
        std::uint16_t altitude;
        std::uint8_t missiles;
        std::uint16_t life;
        bool counts;
    } cases[] = {{9999, 2, 0, false}, {10000, 2, 0, true}, {12000, 0, 0, false}, {12000, 1, 5, false}};
    for (const Case& c : cases) {
        lock().lock_state = 10;
        jet().altitude = c.altitude;
        jet().missiles = c.missiles;
        lock().player_missile_life = c.life;
        lock_on_update();
        EXPECT_EQ(lock().lock_state, c.counts ? 9 : 10) << c.altitude << " " << int(c.missiles);
    }
}

// One count from 0 gives 0xFF, which already means locked, so the step at 0 that sets the target
// and starts the timer is skipped. Fighter 16 does the counting, yet the lock is on 15.
TEST_F(Lock, AfterALaunchTheFirstCountLocksAtOnceWithTheOldTarget) {
    lock().lock_state = 0;
    lock().lock_target = 15;
    on_screen(16, 0, 0);
    lock_on_update();
    EXPECT_EQ(lock().lock_state, 0xFF);
    EXPECT_EQ(lock().target_acquired_timer, 0);
    EXPECT_EQ(lock().lock_target, 15);
    // Fighter 15 is not on screen: the box step loses the lock.
    lock_on_update();
    EXPECT_EQ(lock().lock_state, 10);
}

// A lock is held in a wider window than the one that wins it: y from -40 to 29, x from -40 to 39.
// Losing it restores the full count of 10 as well as clearing missile_armed.
TEST_F(Lock, LockWindowEdgesLoseTheLockAndDisarm) {
    struct Case {
        std::int16_t y, x;
        bool kept;
    } cases[] = {{-40, 0, true},  {-41, 0, false}, {29, 0, true},  {30, 0, false},         {0, -40, true},
                 {0, -41, false}, {0, 39, true},   {0, 40, false}, {0x7530, 0x7530, false}};
    for (const Case& c : cases) {
        lock().lock_state = 0xFF;
        lock().lock_target = 15;
        gs.core.controls.missile_armed = 1;
        on_screen(15, c.y, c.x);
        lock_on_update();
        EXPECT_EQ(lock().lock_state, c.kept ? 0xFF : 10) << c.y << "," << c.x;
        EXPECT_EQ(gs.core.controls.missile_armed, c.kept ? 1 : 0) << c.y << "," << c.x;
    }
}

TEST_F(Lock, BoxBlinksUnarmedAndIsSteadyArmed) {
    lock().lock_state = 0xFF;
    lock().lock_target = 16;
    on_screen(16, -12, 20);
    const struct {
        std::uint8_t armed, blink;
        int shape;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 3}, {1, 1, 3}};
    for (const auto& c : cases) {
        gs.core.controls.missile_armed = c.armed;
        gs.world.blink_phase = c.blink;
        const auto drawn = view_of([] { lock_on_update(); });
        const auto expect = view_of([&] { sprite_draw(38, 180, combat_shape(kSetLockBox, c.shape)); });
        EXPECT_TRUE(combat_test::any_drawn(drawn));
        EXPECT_EQ(drawn, expect) << int(c.armed) << int(c.blink);
    }
    // The two unarmed shapes must differ, or the comparisons above would pass without a visible
    // blink.
    gs.core.controls.missile_armed = 0;
    gs.world.blink_phase = 0;
    const auto a = view_of([] { lock_on_update(); });
    gs.world.blink_phase = 1;
    EXPECT_NE(a, view_of([] { lock_on_update(); }));
}

// --- the missile ------------------------------------------------------------------

class Missile : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        lock().missile_target = 15;
        target().x = 0x00050000;
        target().z = 0x00070000;
        target().altitude = 12000;
        target().state = 3;
    }
    static WorldObject& missile() { return obj(14); }
    static WorldObject& target() { return obj(15); }
    // Puts the missile in flight (past its launch frame) at a position.
    static void flying(std::uint32_t x, std::uint32_t z, std::uint16_t altitude, std::uint16_t life = 100) {
        lock().player_missile_life = life;
        missile().x = x;
        missile().z = z;
        missile().altitude = altitude;
    }
};

// A life of 0xFF marks the launch frame: the missile is placed at the jet plus its last step,
// whose size and sign are stored apart, and is steered in the same call.
TEST_F(Missile, LaunchStartsOneStepAheadOfTheJet) {
    struct Case {
        std::uint8_t x_negative, z_negative;
        std::uint32_t x, z;
    } cases[] = {{0, 0, 0x12345 + 300, 0x54321 + 700}, {0xFF, 0, 0x12345 - 300, 0x54321 + 700},
                 {0, 0xFF, 0x12345 + 300, 0x54321 - 700}, {0xFF, 0xFF, 0x12345 - 300, 0x54321 - 700}};
    for (const Case& c : cases) {
        jet().x = 0x12345;
        jet().z = 0x54321;
        jet().altitude = 11111;
        jet().last_step_x = 300;
        jet().last_step_z = 700;
        gs.flight.flight_flags.step_x_negative = c.x_negative;
        gs.flight.flight_flags.step_z_negative = c.z_negative;
        target().x = 0x12345 + 300;  // far from the launch point in z and height only
        target().z = 0x54321 + 0x8000;
        target().altitude = 2000;
        lock().player_missile_life = 0xFF;
        player_missile_fly();
        EXPECT_EQ(lock().player_missile_life, 0xFE);
        EXPECT_EQ(missile().x, c.x);  // within 1805 of the target's x: not steered
        EXPECT_EQ(missile().z, c.z + 1800);
        EXPECT_EQ(missile().altitude, 11111 - 300);  // launched, then steered down once
    }
}

TEST_F(Missile, NoMissileNoFlight) {
    flying(1, 2, 3, 0);
    player_missile_fly();
    EXPECT_EQ(missile().x, 1u);
    EXPECT_EQ(lock().player_missile_life, 0);
}

// Each axis is steered on its own. When high words differ the step is taken whatever the distance:
// 0x4FF00 is only 256 short of 0x50000, yet it moves 1000 and passes it. Within one high word x
// moves 1800, as z does.
TEST_F(Missile, SteeringPerAxis) {
    struct Case {
        std::uint32_t mx, mz;
        std::uint16_t ma;
        std::uint32_t tx, tz;
        std::uint16_t ta;
        std::uint32_t ex, ez;
        std::uint16_t ea;
    } cases[] = {
        // different high words: 1000 in x, 1800 in z, 32-bit
        {0x0004FF00, 0x00080000, 12000, 0x00050000, 0x00070000, 12000, 0x0004FF00 + 1000, 0x00080000 - 1800, 12000},
        {0x00060000, 0x00060000, 12000, 0x00050000, 0x00070000, 12000, 0x00060000 - 1000, 0x00060000 + 1800, 12000},
        // a target high word with its top bit set always draws the missile down
        {0x00010000, 0x00070000, 12000, 0x80010000, 0x00070000, 12000, 0x00010000 - 1000, 0x00070000, 12000},
        // same high words: low words 1805 apart move 1800, 1804 apart stay
        {0x00050000 + 1805, 0x00070000, 12000, 0x00050000, 0x00070000 + 1805, 13000, 0x00050000 + 5,
         0x00070000 + 1800, 12300},
        {0x00050000 + 1804, 0x00070000 + 3000, 12000, 0x00050000, 0x00070000, 13000, 0x00050000 + 1804,
         0x00070000 + 1200, 12300},
        // height: 400 apart moves 300, 399 stays
        {0x00020000, 0x00020000, 12400, 0x00050000, 0x00070000, 12000, 0x00020000 + 1000, 0x00020000 + 1800, 12100},
        {0x00020000, 0x00020000, 11601, 0x00050000, 0x00070000, 12000, 0x00020000 + 1000, 0x00020000 + 1800, 11601},
        {0x00020000, 0x00020000, 11600, 0x00050000, 0x00070000, 12000, 0x00020000 + 1000, 0x00020000 + 1800, 11900},
    };
    // A hit would clear the life instead of leaving 99. Where x and z are close the target is 1000
    // higher, so one climb of 300 still leaves a gap of 700 and no hit.
    for (const Case& c : cases) {
        target().x = c.tx;
        target().z = c.tz;
        target().altitude = c.ta;
        flying(c.mx, c.mz, c.ma);
        player_missile_fly();
        EXPECT_EQ(missile().x, c.ex) << std::hex << c.mx;
        EXPECT_EQ(missile().z, c.ez) << std::hex << c.mz;
        EXPECT_EQ(missile().altitude, c.ea) << c.ma;
        EXPECT_EQ(lock().player_missile_life, 99);
    }
}

// The call that lowers the life to 1 skips the steering, the one that lowers it to 0 still moves
// the missile 1000 in x, and at 0 nothing moves.
TEST_F(Missile, NoSteeringInTheFrameTheLifeReachesOne) {
    flying(0x00010000, 0x00010000, 5000, 2);
    player_missile_fly();
    EXPECT_EQ(lock().player_missile_life, 1);
    EXPECT_EQ(missile().x, 0x00010000u);
    EXPECT_EQ(missile().altitude, 5000);
    player_missile_fly();  // the last frame is steered
    EXPECT_EQ(lock().player_missile_life, 0);
    EXPECT_EQ(missile().x, 0x00010000u + 1000);
    player_missile_fly();
    EXPECT_EQ(missile().x, 0x00010000u + 1000);
}

TEST_F(Missile, FliesAtMost255Frames) {
    // 0x500000 is about 5.2 million, while 255 steps of at most 1800 cover 459000, so only the
    // life can end this flight.
    target().x = 0x00500000;  // never reached
    flying(0, 0, 0, 0xFF);
    int frames = 0;
    // The limit of 1000 ends the loop even if the life never reaches 0.
    while (lock().player_missile_life != 0 && frames < 1000) {
        player_missile_fly();
        ++frames;
    }
    EXPECT_EQ(frames, 255);
}

// A hit clears the life at once. The target's position, height and spare value go to object 40,
// and the same fighter object carries on 0x30000 further in x and z with its state kept.
TEST_F(Missile, HitDestroysTheTargetAndItMovesOn) {
    target().spare = 0x1234;
    // The gaps of 1000, 1804 and 299 are all below the steering limits, so the hit is judged at
    // exactly this position.
    flying(0x00050000 + 1000, 0x00070000 + 1804, 12299);
    player_missile_fly();
    EXPECT_EQ(lock().player_missile_life, 0);
    EXPECT_EQ(gs.frontend.kills.aircraft, 1);
    const WorldObject& burst = obj(40);
    EXPECT_EQ(burst.x, 0x00050000u);
    EXPECT_EQ(burst.z, 0x00070000u);
    EXPECT_EQ(burst.altitude, 12000);
    EXPECT_EQ(burst.spare, 0x1234);
    EXPECT_EQ(burst.type, 0x0D);
    EXPECT_EQ(burst.state, 16);
    EXPECT_EQ(target().x, 0x00080000u);
    EXPECT_EQ(target().z, 0x000A0000u);
    EXPECT_EQ(target().state, 3);
}

// The gaps are measured after steering, and x and z must also share the target's high word. A z
// gap of 3805 shrinks by 1800 to 2005, still too far, while 0x4FC00 ends just 24 short of 0x50000
// and misses.
TEST_F(Missile, HitLimits) {
    struct Case {
        std::uint32_t mx, mz;
        std::uint16_t ma;
        bool hit;
    } cases[] = {
        {0x00050000 + 1804, 0x00070000, 12000, true},       // not steered (1804), 1804 < 2000
        {0x00050000 + 1804, 0x00070000 + 1804, 12299, true},
        {0x00050000 + 1804, 0x00070000, 12399, false},      // 399 apart, not steered in height
        {0x00050000, 0x00070000 + 3805, 12000, false},      // moved to 2005: still outside
        {0x0004FC00, 0x00070000, 12000, false},             // steered to 24 short, across the x boundary
        {0x00050000, 0x0006F800, 12000, false},             // steered to 248 short, across the z boundary
    };
    for (const Case& c : cases) {
        // A hit moves the target, so each case puts it back. The life starts at 100 and a miss
        // leaves 99, so 0 here can only come from a hit.
        target().x = 0x00050000;
        target().z = 0x00070000;
        target().state = 3;
        flying(c.mx, c.mz, c.ma);
        player_missile_fly();
        EXPECT_EQ(lock().player_missile_life == 0, c.hit) << std::hex << c.mx << " " << c.mz << " " << std::dec
                                                           << c.ma;
    }
}

}  // namespace
