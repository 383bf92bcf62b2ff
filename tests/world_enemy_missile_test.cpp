// SAM launches, the enemy missile's flight and decoys, the incoming-missile
// attack and the two cockpit missile animations.
#include "combat_fixture.h"
#include "world/combat_shapes.h"
#include "world/world.h"

namespace {

using combat_test::CombatTest;
using combat_test::view_of;

// The SAM sites are tested from this object index up; the tests also use offsets 1, 3 and 6, so
// index 27 is a site as well.
constexpr int kSite = 21;

class Sam : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        jet().altitude = 2000;
        obj(13).altitude = 64;
    }
    // Site i seen at (depth, horizontal) with the given depth sign.
    static void site_seen(int i, std::uint16_t depth, std::uint16_t horizontal, std::uint16_t sign = 0) {
        gs.view.camera_table[i] = CameraVector{depth, sign, horizontal, 0, 0, 0};
    }
};

TEST_F(Sam, NewFlightDelays) {
    EXPECT_EQ(threat().sam_search_delay, 100);
    EXPECT_EQ(threat().sam_launch_delay, 100);
    EXPECT_EQ(threat().enemy_missile_type, 0);
    EXPECT_EQ(threat().enemy_missile_life, 0);
}

TEST_F(Sam, WhichSitesCount) {
    // A site counts at altitudes from 2000 to 9999 while depth and horizontal are each at most
    // three times the altitude: 6000 at 2000, 29997 at 9999. The sign 0x8000 makes no difference,
    // while kOutOfRange rules the site out even at a distance of 10.
    struct Case {
        std::uint16_t altitude, depth, horizontal, sign;
        bool counts;
    } cases[] = {
        {1999, 100, 100, 0, false},   {2000, 6000, 6000, 0, true},      {2000, 6001, 0, 0, false},
        {2000, 0, 6001, 0, false},    {2000, 6000, 6000, 0x8000, true}, {2000, 10, 10, kOutOfRange, false},
        {9999, 29997, 29997, 0, true}, {10000, 10, 10, 0, false},
    };
    for (const Case& c : cases) {
        threat().sam_search_delay = 100;
        jet().altitude = c.altitude;
        site_seen(kSite + 3, c.depth, c.horizontal, c.sign);
        sam_launch_check();
        EXPECT_EQ(threat().sam_search_delay, c.counts ? 99 : 100)
            << c.altitude << " " << c.depth << " " << c.horizontal << " " << c.sign;
    }
}

TEST_F(Sam, NoCountInPractice) {
    // The value 0xFF in this choice makes it a practice flight, which stops both the countdown and
    // a missile already in the air.
    gs.frontend.game_options.simulation_choice[5] = 0xFF;
    site_seen(kSite, 10, 10);
    sam_launch_check();
    EXPECT_EQ(threat().sam_search_delay, 100);
    threat().enemy_missile_life = 50;
    sam_launch_check();
    EXPECT_EQ(threat().enemy_missile_life, 50);  // not flown either
}

TEST_F(Sam, DestroyedSiteStillCountsAndLaunches) {
    obj(kSite).state = 0;
    obj(kSite).x = 0x00012345;
    obj(kSite).z = 0x00023456;
    // At 1 the search is over: the check leaves this delay at 1 and counts the launch delay, which
    // here reaches 0 in the same call and launches.
    threat().sam_search_delay = 1;
    threat().sam_launch_delay = 1;
    site_seen(kSite, 10, 10);
    sam_launch_check();
    EXPECT_EQ(threat().enemy_radar_timer, 15);
    EXPECT_EQ(threat().enemy_missile_life, 254);  // launched at 255 and flown once
    EXPECT_EQ(threat().enemy_missile_type, 0);
    EXPECT_EQ(threat().missile_alert_timer, 20);
    // it left from the site and took one step toward the jet (low words, 600)
    EXPECT_EQ(obj(13).x, 0x00012345u - 600);
    EXPECT_EQ(obj(13).altitude, 64 + 100);
}

TEST_F(Sam, TwoSitesCountTheLaunchDelayTwiceAFrame) {
    threat().sam_search_delay = 1;
    threat().sam_launch_delay = 10;
    site_seen(kSite, 10, 10);
    site_seen(kSite + 6, 10, 10);
    sam_launch_check();
    // Both sites take their turn in one call, so the delay goes from 10 to 8. The search delay
    // rests at 1 and is not counted further.
    EXPECT_EQ(threat().sam_launch_delay, 8);
    EXPECT_EQ(threat().sam_search_delay, 1);
    EXPECT_EQ(threat().enemy_radar_timer, 15);
    threat().enemy_radar_timer = 0;
    sam_launch_check();
    EXPECT_EQ(threat().sam_launch_delay, 6);
    EXPECT_EQ(threat().enemy_radar_timer, 15);
}

TEST_F(Sam, SearchThenLaunchDelayFrameCount) {
    site_seen(kSite + 1, 500, 500);
    int frames = 0;
    while (threat().enemy_missile_life == 0 && frames < 1000) {
        sam_launch_check();
        ++frames;
    }
    // Calls 1 to 99 bring the search delay from 100 to 1; calls 100 to 199 bring the launch delay
    // from 100 to 0.
    EXPECT_EQ(frames, 100 + 99);  // the search delay's last count starts the launch delay
}

TEST_F(Sam, AFlyingMissileIsMadeRadarGuidedBelowTheAirWar) {
    threat().enemy_missile_life = 100;
    threat().enemy_missile_type = 1;
    jet().altitude = 500;  // below the SAM band: the missile still flies
    sam_launch_check();
    EXPECT_EQ(threat().enemy_missile_type, 0);
    EXPECT_EQ(threat().enemy_missile_life, 99);
}

// --- the enemy missile's flight ----------------------------------------------------

class EnemyMissile : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        jet().x = 0x00040000;
        jet().z = 0x00060000;
        jet().altitude = 5000;
        threat().enemy_missile_life = 200;
        missile().x = 0x00020000;
        missile().z = 0x00020000;
        missile().altitude = 3000;
    }
    static WorldObject& missile() { return obj(13); }
    // The common end of a flight without harm: end_reason stays 0, and both SAM delays restart at
    // 250, longer than the 100 of a new flight. A hit on the jet sets end_reason to 8 instead.
    static void expect_ended() {
        EXPECT_EQ(threat().enemy_missile_life, 0);
        EXPECT_EQ(threat().sam_search_delay, 250);
        EXPECT_EQ(threat().sam_launch_delay, 250);
        EXPECT_EQ(threat().missile_alert_timer, 0);
        EXPECT_EQ(threat().missile_decoyed, 0);
        EXPECT_EQ(threat().evasion_count, 0);
        EXPECT_EQ(gs.flight.end_reason, 0);
    }
};

TEST_F(EnemyMissile, HomesOnTheJet) {
    enemy_missile_fly();
    EXPECT_EQ(threat().enemy_missile_life, 199);
    EXPECT_EQ(threat().missile_alert_timer, 20);
    // The aim holds the low and high word of x, the low and high word of z, then the altitude; the
    // jet at x 0x00040000 gives 0 and 4.
    const std::uint16_t aim[5] = {0, 4, 0, 6, 5000};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(threat().enemy_missile_aim[i], aim[i]) << i;
    EXPECT_EQ(missile().x, 0x00020000u + 600);
    EXPECT_EQ(missile().z, 0x00020000u + 600);
    EXPECT_EQ(missile().altitude, 3100);
}

TEST_F(EnemyMissile, SteerTable) {
    // High words are compared first, low words only if the high ones are equal. In the last row 3
    // is below 4, so the missile moves a full 600 though it is 1 short of the aim. With equal high
    // words an axis rests once it is closer than 600; the altitude rests once it is closer than
    // 100.
    struct Case {
        std::uint32_t mx;
        std::uint16_t ma;
        std::uint32_t ex;
        std::uint16_t ea;
    } cases[] = {
        {0x00050000, 5000, 0x00050000 - 600, 5000},  // above the aim's high word
        {0x00040000 + 600, 5099, 0x00040000, 5099},  // 600 apart moves, 99 apart stays
        {0x00040000 + 599, 4900, 0x00040000 + 599, 5000},
        {0x0003FFFF, 6000, 0x0003FFFF + 600, 5900},  // crosses into the aim's high word
    };
    for (const Case& c : cases) {
        threat().enemy_missile_aim[0] = 0;
        threat().enemy_missile_aim[1] = 4;
        threat().enemy_missile_aim[2] = 0;
        threat().enemy_missile_aim[3] = 6;
        threat().enemy_missile_aim[4] = 5000;
        missile().x = c.mx;
        missile().z = 0x00060000;
        missile().altitude = c.ma;
        enemy_missile_steer();
        EXPECT_EQ(missile().x, c.ex) << std::hex << c.mx;
        EXPECT_EQ(missile().z, 0x00060000u);
        EXPECT_EQ(missile().altitude, c.ea) << c.ma;
    }
    // a negative aim high word always steers down
    threat().enemy_missile_aim[1] = 0x8000;
    missile().x = 0x00010000;
    enemy_missile_steer();
    EXPECT_EQ(missile().x, 0x00010000u - 600);
}

TEST_F(EnemyMissile, HitEndsTheFlight) {
    // The step comes before the hit test: 600 + 649 leaves 649 and 100 + 119 leaves 119, the
    // largest distances that still hit.
    missile().x = jet().x + 600 + 649;
    missile().z = jet().z + 600 + 649;
    missile().altitude = jet().altitude + 100 + 119;
    enemy_missile_fly();
    EXPECT_EQ(threat().enemy_missile_life, 0);
    EXPECT_EQ(gs.flight.end_reason, 8);
}

TEST_F(EnemyMissile, HitLimits) {
    // Distances count after the step. 649 is stepped down to 49 and hits; 650 + 600 leaves 650 and
    // misses, and 120 + 100 leaves an altitude gap of 120, which misses too.
    struct Case {
        std::int32_t dx, dz, da;
        bool hit;
    } cases[] = {{649, 0, 0, true}, {650 + 600, 0, 0, false}, {0, -650 - 600, 0, false}, {0, 0, 119, true},
                 {0, 0, 120 + 100, false}};
    for (const Case& c : cases) {
        gs.flight.end_reason = 0;
        threat().enemy_missile_life = 100;
        missile().x = jet().x + c.dx;
        missile().z = jet().z + c.dz;
        missile().altitude = static_cast<std::uint16_t>(jet().altitude + c.da);
        enemy_missile_fly();
        EXPECT_EQ(gs.flight.end_reason == 8, c.hit) << c.dx << " " << c.dz << " " << c.da;
    }
}

TEST_F(EnemyMissile, LifeRunsOut) {
    threat().enemy_missile_life = 1;
    threat().evasion_count = 3;
    enemy_missile_fly();
    expect_ended();
    EXPECT_EQ(missile().x, 0x00020000u);  // not steered
}

TEST_F(EnemyMissile, ChaffEndsARadarMissileFlaresDoNot) {
    threat().enemy_missile_type = 0;
    threat().flare_out = 1;
    enemy_missile_fly();
    EXPECT_EQ(threat().enemy_missile_life, 199);
    EXPECT_EQ(threat().missile_decoyed, 0);
    threat().flare_out = 0;
    threat().chaff_out = 1;
    enemy_missile_fly();
    expect_ended();
}

TEST_F(EnemyMissile, FlareDecoysAHeatSeekerToTheFrozenPoint) {
    threat().enemy_missile_type = 1;
    threat().chaff_out = 1;  // no effect on a heat-seeker
    enemy_missile_fly();
    EXPECT_EQ(threat().enemy_missile_life, 199);
    threat().chaff_out = 0;
    threat().flare_out = 1;
    jet().x += 0x10000;  // moved since the last step: the aim stays where it was
    enemy_missile_fly();
    // The flare is gone from here on; missile_decoyed alone keeps the missile on the old point.
    threat().flare_out = 0;
    EXPECT_EQ(threat().missile_decoyed, 1);
    EXPECT_EQ(threat().missile_alert_timer, 0);
    EXPECT_EQ(threat().enemy_missile_aim[1], 4);
    // Fly on until it reaches the decoy point: it ends there without harm.
    missile().x = 0x00040000 + 1000;
    missile().z = 0x00060000;
    missile().altitude = 5000;
    // The step of 600 leaves 400 to the decoy point at x 0x00040000, within the 650 of a hit. The
    // jet is at 0x00050000 by now, so the flight ends with end_reason 0.
    enemy_missile_fly();
    expect_ended();
}

TEST_F(EnemyMissile, CloudLayerEndsIt) {
    for (std::uint16_t a : {10000, 10999}) {
        threat().enemy_missile_life = 100;
        jet().altitude = a;
        enemy_missile_fly();
        expect_ended();
    }
    threat().enemy_missile_life = 100;
    jet().altitude = 11000;
    enemy_missile_fly();
    EXPECT_EQ(threat().enemy_missile_life, 99);
}

TEST_F(EnemyMissile, FourRockingAlternationsShakeItOff) {
    // key 43 and 44 in turn, one counted per step
    const std::uint8_t keys[] = {kKeyZ, kKeyZ, kKeyX, kKeyZ, kKeyX, kKeyZ, kKeyX, kKeyZ};
    // The second Z repeats the first and adds nothing; after that each change of key adds 1. Four
    // alternations of two keys make 8, and that count decoys the missile.
    const int counts[] = {1, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        key(kKeyZ, keys[i] == kKeyZ);
        key(kKeyX, keys[i] == kKeyX);
        enemy_missile_fly();
        EXPECT_EQ(threat().evasion_count, counts[i]) << i;
        EXPECT_EQ(threat().missile_decoyed, 0) << i;
    }
    key(kKeyZ, false);
    key(kKeyX, true);
    enemy_missile_fly();
    EXPECT_EQ(threat().evasion_count, 8);
    EXPECT_EQ(threat().missile_decoyed, 1);
}

// --- the incoming-missile attack ------------------------------------------------

class Incoming : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        jet().altitude = 12000;
    }
    // One frame's share: the attack step, then the view's animation step.
    static void frame() {
        // Each frame takes the attack one step on: from step 1 the sixteenth call meets step 16,
        // where the hit is decided.
        enemy_missile_attack();
        missile_animations_draw();
    }
    // The sum is a bit offset within the line, and the shift turns it into bytes. Lamps are 32
    // bits, or 4 bytes, apart: hit 1 gives 484 >> 3 = 60, hit 2 gives 516 >> 3 = 64.
    static std::uint8_t lamp_byte(int hit, int line) {
        return cga::screen_byte(cga::screen_offset(line, (0x1E4 + 32 * (hit - 1)) >> 3));
    }
};

TEST_F(Incoming, CountdownStartsAnAttackOnlyInTheAirWar) {
    gs.world.incoming_attack_countdown = 2;
    enemy_missile_attack();
    EXPECT_EQ(gs.world.incoming_attack_countdown, 1);
    EXPECT_EQ(lock().incoming_missile_step, 0);
    enemy_missile_attack();
    EXPECT_EQ(gs.world.incoming_attack_countdown, 1400);
    EXPECT_EQ(lock().incoming_missile_step, 1);

    lock().incoming_missile_step = 0;
    // The countdown still runs out and reloads to 1400 at this altitude; it just starts no attack.
    jet().altitude = 9999;
    gs.world.incoming_attack_countdown = 1;
    enemy_missile_attack();
    EXPECT_EQ(gs.world.incoming_attack_countdown, 1400);
    EXPECT_EQ(lock().incoming_missile_step, 0);
}

TEST_F(Incoming, PracticeHasTheAttackToo) {
    gs.frontend.game_options.simulation_choice[5] = 0xFF;
    gs.world.incoming_attack_countdown = 1;
    enemy_missile_attack();
    EXPECT_EQ(lock().incoming_missile_step, 1);
}

TEST_F(Incoming, UndodgedAttackCostsAHit) {
    const std::uint8_t before = lamp_byte(1, 0xBF);
    ASSERT_NE(before, 0);  // the lamp box's frame
    lock().incoming_missile_step = 1;
    for (int f = 1; f <= 16; ++f) {
        if (f == 13) gs.world.weapons_state.noise_counter = 0;
        frame();
        if (f == 13) {
            EXPECT_EQ(gs.world.weapons_state.noise_counter, 16);
        }
        EXPECT_EQ(gs.world.hits_taken, f == 16 ? 1 : 0) << f;
    }
    EXPECT_EQ(lock().incoming_missile_step, 0);
    EXPECT_EQ(lock().incoming_missile_x, 0xA0);
    EXPECT_EQ(gs.flight.end_reason, 0);
    const std::uint8_t b = before;
    // The two bits of each CGA pixel trade places, which swaps colours 1 and 2 and leaves 0 and 3
    // alone: a byte 0x55 becomes 0xAA.
    EXPECT_EQ(lamp_byte(1, 0xBF), static_cast<std::uint8_t>(((b & 0x55) << 1) | ((b & 0xAA) >> 1)));
}

TEST_F(Incoming, BothRollKeysHeldStillHit) {
    key(kKeyZ, true);
    key(kKeyX, true);
    lock().incoming_missile_step = 1;
    for (int f = 0; f < 16; ++f) frame();
    EXPECT_EQ(gs.world.hits_taken, 1);
}

TEST_F(Incoming, ARollKeyInSteps1To15Dodges) {
    lock().incoming_missile_step = 1;
    for (int f = 1; f <= 16; ++f) {
        // The key is pressed in one frame and released before step 16, so the dodge has to be
        // remembered from the earlier step.
        key(kKeyX, f == 15);
        frame();
        if (f == 15) {
            EXPECT_EQ(lock().incoming_missile_x, 0xA0 - 10);
        }
    }
    EXPECT_EQ(gs.world.hits_taken, 0);
    EXPECT_EQ(lock().incoming_missile_x, 0xA0);
}

TEST_F(Incoming, APressOnlyAtStep16IsTooLate) {
    lock().incoming_missile_step = 1;
    for (int f = 1; f <= 16; ++f) {
        key(kKeyZ, f == 16);
        frame();
    }
    EXPECT_EQ(gs.world.hits_taken, 1);
}

TEST_F(Incoming, FourthHitEndsTheFlight) {
    gs.world.hits_taken = 3;
    // Starting at step 16 goes straight to the hit; 3 + 1 = 4 ends the flight with the same reason
    // 8 as a hit by the enemy missile.
    lock().incoming_missile_step = 16;
    enemy_missile_attack();
    EXPECT_EQ(gs.world.hits_taken, 4);
    EXPECT_EQ(gs.flight.end_reason, 8);
}

TEST_F(Incoming, FramesDrawnLargestLast) {
    for (int step = 1; step <= 16; ++step) {
        // Shapes are used backwards: step 1 draws shape 15 and step 16 draws shape 0. line[] is
        // indexed by shape, not by step.
        const int f = 16 - step;
        static const std::int16_t line[16] = {15, 17, 20, 23, 27, 30, 30, 30, 30, 30, 30, 30, 27, 23, 20, 15};
        lock().incoming_missile_step = static_cast<std::uint16_t>(step);
        const auto drawn = view_of([] { missile_animations_draw(); });
        const auto expect =
            view_of([&] { sprite_draw(line[f], 0xA0, combat_shape(kSetIncomingMissile, f)); });
        EXPECT_EQ(drawn, expect) << step;
        // Two empty views would be equal as well, so this makes sure that something was drawn.
        EXPECT_TRUE(combat_test::any_drawn(drawn)) << step;
    }
}

// --- the launch animation ---------------------------------------------------------

class Launch : public CombatTest {};

TEST_F(Launch, FirstMissileOnPathOneSecondMirroredOnPathTwo) {
    // y is 66 - step on both paths: 65 at step 1, 50 at step 16. In x the first missile goes from
    // 300 to 162 and the second from 0 to 150.
    struct Case {
        std::uint8_t missiles_left;
        int step;
        std::int16_t y, x;
    } cases[] = {{1, 1, 65, 300}, {1, 6, 60, 240}, {1, 16, 50, 162},
                 {0, 1, 65, 0},   {0, 13, 53, 122}, {0, 16, 50, 150}};
    for (const Case& c : cases) {
        // The count is what is left after the launch, so 1 means the first missile and 0 the
        // second.
        jet().missiles = c.missiles_left;
        lock().launch_animation_step = static_cast<std::uint16_t>(c.step);
        const auto drawn = view_of([] { missile_animations_draw(); });
        const FarRef shape = combat_shape(kSetLaunch, c.step - 1);
        const auto expect = view_of([&] {
            if (c.missiles_left == 1) sprite_draw(c.y, c.x, shape);
            else sprite_draw_mirrored(c.y, c.x, shape);
        });
        EXPECT_EQ(drawn, expect) << int(c.missiles_left) << " " << c.step;
    }
}

TEST_F(Launch, SixteenFramesThenTheFlightBegins) {
    lock().launch_animation_step = 1;
    // Fifteen draws take the step from 1 to 16; the sixteenth clears it and gives the missile its
    // life of 0xFF.
    for (int f = 0; f < 15; ++f) {
        missile_animations_draw();
        EXPECT_EQ(lock().player_missile_life, 0);
    }
    EXPECT_EQ(lock().launch_animation_step, 16);
    missile_animations_draw();
    EXPECT_EQ(lock().launch_animation_step, 0);
    EXPECT_EQ(lock().player_missile_life, 0xFF);
}

TEST_F(Launch, ADamagedStepDrawsNothingAndEnds) {
    // Both steps lie past the 16 frames, so there is no shape for them. The launch still ends the
    // normal way and hands over a missile with full life.
    lock().launch_animation_step = 300;
    lock().incoming_missile_step = 40;
    const auto drawn = view_of([] { missile_animations_draw(); });
    EXPECT_FALSE(combat_test::any_drawn(drawn));
    EXPECT_EQ(lock().launch_animation_step, 0);
    EXPECT_EQ(lock().player_missile_life, 0xFF);
    EXPECT_EQ(lock().incoming_missile_step, 0);
}

}  // namespace
