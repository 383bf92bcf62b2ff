// The cannon: the five frames of a burst, the tracer lines, the hit test in
// the pixel window with its range, and the kill accounting of a hit.
#include <gtest/gtest.h>

#include <vector>

#include "weapons_fixture.h"

using weapons_test::WeaponsTest;

namespace {

// Sets gun flags, camera entries and object states, then reads the outcome from the tracer, the
// object states, the kill counts and the miss timer. Tests of a whole burst set gun_fired and call
// cannon_update once a frame, because the hit test waits for the tracer to arrive. Tests of the
// hit rules call cannon_hit_resolve directly and skip the flight. A hit takes one hit point off
// the target and copies its place into object 40, the burst. States and camera entries last
// between calls, so a loop over cases has to put back what its last round changed.
class CannonTest : public WeaponsTest {
protected:
    // Fires and runs the burst through to its arrival; returns the frame of
    // the arrival (the firing frame is 1), 0 if it did not arrive in 10.
    int fire_burst() {
        p().gun_fired = 1;
        p().fire_latch = 1;
        for (int frame = 1; frame <= 10; ++frame) {
            cannon_update();
            // The start x falls back to 0 at the arrival, so 0 marks an idle gun. A burst that
            // never starts keeps 0 and comes back as 2, which is why the caller compares with 5.
            if (frame > 1 && tracer().tracer_start_x == 0) return frame;
        }
        return 0;
    }
};

TEST_F(CannonTest, ResetsClearTracerAndWeaponStateWithNineDecoys) {
    // The 0xAA pattern and the nonzero tracer make a field that the resets miss show up as a wrong
    // value instead of passing as an old zero.
    std::memset(&w(), 0xAA, sizeof(WeaponsState));
    gs.world.tracer_state = TracerState{1, 2, 3, 4, 5};
    weapons_reset();
    effect_state_reset();
    EXPECT_EQ(w().noise_counter, 0);
    EXPECT_EQ(w().gs_pointer_on, 0);
    EXPECT_EQ(w().bomb_mode, 0);
    for (std::uint16_t v : w().bomb_impact) EXPECT_EQ(v, 0);
    EXPECT_EQ(w().gs_pointer_index, 0);
    EXPECT_EQ(w().bomb_sight_valid, 0);
    EXPECT_EQ(w().explosion_countdown, 0);
    EXPECT_EQ(w().over_gs_timer, 0);
    EXPECT_EQ(w().chaff_count, 9);
    EXPECT_EQ(w().flare_count, 9);
    const TracerState& t = tracer();
    EXPECT_EQ(t.tracer_start_x, 0);
    EXPECT_EQ(t.tracer_end_x, 0);
    EXPECT_EQ(t.tracer_start_y, 0);
    EXPECT_EQ(t.tracer_end_y, 0);
    EXPECT_EQ(t.tracer_step, 0);
}

TEST_F(CannonTest, BurstConvergesOnTheCentreInFiveFrames) {
    struct Frame { int start_x, start_y, end_x, end_y, step_after; };
    // The tracer covers lengths of 22, 10, 5, 2 and 1, together 40, which takes it from (120, 90)
    // to (160, 50). Each frame starts where the last one ended, and step_after is the length of
    // the next. The last row has start x 0 because the arrival clears it, while 51, 160 and 50 are
    // left standing.
    const Frame frames[] = {
        {120, 90, 142, 68, 10}, {142, 68, 152, 58, 5}, {152, 58, 157, 53, 2},
        {157, 53, 159, 51, 1},  {0, 51, 160, 50, 0},
    };
    p().gun_fired = 1;
    p().fire_latch = 1;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        cannon_update();
        const TracerState& t = tracer();
        EXPECT_EQ(t.tracer_start_x, frames[i].start_x);
        EXPECT_EQ(t.tracer_start_y, frames[i].start_y);
        EXPECT_EQ(t.tracer_end_x, frames[i].end_x);
        EXPECT_EQ(t.tracer_end_y, frames[i].end_y);
        EXPECT_EQ(t.tracer_step, frames[i].step_after);
        EXPECT_EQ(p().fire_latch, i < 4 ? 1 : 0);  // released at the arrival
        EXPECT_EQ(gs.instruments.miss_msg_timer, i < 4 ? 0 : 15);
    }
    EXPECT_EQ(p().gun_fired, 0);
    EXPECT_EQ(w().noise_counter, 8);
    cannon_update();  // idle again: nothing moves
    EXPECT_EQ(tracer().tracer_start_x, 0);
    EXPECT_EQ(tracer().tracer_end_y, 50);
}

TEST_F(CannonTest, TracerDrawsTwoMirroredPairsOfDashes) {
    p().gun_fired = 1;
    cannon_update();  // q = 22 >> 2 = 5 from (120, 90)
    // Each side has two dashes, from 0 to q and from 2q to 3q along the diagonal. The right side
    // is the mirror at 320 - x: 120 gives 200, 125 gives 195.
    const std::vector<std::pair<int, int>> ends = {
        {120, 90}, {125, 85}, {200, 90}, {195, 85}, {130, 80}, {135, 75}, {190, 80}, {185, 75},
    };
    for (auto [x, y] : ends) EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(pixel(127, 83), 3);  // the gap between the dashes
    EXPECT_EQ(dark_pixels(), 4 * 6);

    cannon_update();
    cannon_update();
    // The dashes of the first three frames would otherwise be counted with those of the fourth.
    view_buffer_fill(3);
    cannon_update();  // fourth frame: q = 0 at (157, 53)
    // The length is now 2 and 2 >> 2 is 0, so the dashes of a side fall on one pixel: 157 on the
    // left, 320 - 157 = 163 on the right.
    EXPECT_EQ(dark_pixels(), 2);
    EXPECT_EQ(pixel(157, 53), 0);
    EXPECT_EQ(pixel(163, 53), 0);
}

TEST_F(CannonTest, EmptyGunHoldsTheCannon) {
    p().gun_ammo = 6;
    p().gun_fired = 1;
    cannon_update();
    EXPECT_EQ(tracer().tracer_start_x, 0);
    EXPECT_EQ(p().gun_fired, 1);  // flies after a re-arm
    EXPECT_EQ(dark_pixels(), 0);

    p().gun_ammo = 0xF0;
    cannon_update();
    cannon_update();
    p().gun_ammo = 6;  // a tracer in flight stays where it is
    const TracerState before = tracer();
    // Two frames are flown and three remain, so four calls would finish the burst if the low
    // ammunition did not hold it.
    for (int i = 0; i < 4; ++i) cannon_update();
    EXPECT_EQ(std::memcmp(&before, &tracer(), sizeof before), 0);
}

TEST_F(CannonTest, HitLandsInTheFifthFrameAndFillsTheBurst) {
    obj(28).spare = 0x1234;
    in_view(28, 0, 0, 5000);
    p().gun_fired = 1;
    for (int frame = 1; frame <= 4; ++frame) {
        cannon_update();
        EXPECT_EQ(obj(28).state, 3) << frame;
    }
    cannon_update();
    EXPECT_EQ(obj(28).state, 2);
    const WorldObject& b = obj(40);
    EXPECT_EQ(b.x, obj(28).x);
    EXPECT_EQ(b.z, obj(28).z);
    EXPECT_EQ(b.altitude, obj(28).altitude);
    EXPECT_EQ(b.spare, 0x1234);
    EXPECT_EQ(b.type, 0x0D);
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(gs.instruments.miss_msg_timer, 0);
    EXPECT_EQ(gs.frontend.kills.tanks, 0);
}

TEST_F(CannonTest, PixelWindowIsTwentyPixelsSquare) {
    struct Case { int x, y; bool hit; };
    // The window runs from -10 to 9 on both axes, 20 values each, so it is not symmetric: -10 hits
    // and 10 misses.
    const Case cases[] = {
        {0, 0, true},    {-10, -10, true}, {9, 9, true},    {-10, 9, true},
        {10, 0, false},  {0, 10, false},   {-11, 0, false}, {0, -11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        obj(21).state = 3;
        gs.instruments.miss_msg_timer = 0;
        all_off_screen();
        in_view(21, c.x, c.y, 100);
        cannon_hit_resolve();
        EXPECT_EQ(obj(21).state, c.hit ? 2 : 3);
        EXPECT_EQ(gs.instruments.miss_msg_timer, c.hit ? 0 : 15);
    }
}

TEST_F(CannonTest, RangeDependsOnTheJetsAltitude) {
    struct Case { std::uint16_t altitude, depth; bool hit; };
    // Both limits are exclusive: below 10000 the depth has to be under 12000, from 10000 on under
    // 20000. A depth of 0 still hits.
    const Case cases[] = {
        {9999, 11999, true}, {9999, 12000, false}, {10000, 12000, true},
        {10000, 19999, true}, {10000, 20000, false}, {64, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << " " << c.depth);
        obj(15).state = 3;
        gs.instruments.miss_msg_timer = 0;
        p().altitude = c.altitude;
        in_view(15, 3, -4, c.depth);
        cannon_hit_resolve();
        EXPECT_EQ(obj(15).state, c.hit ? 2 : 3);
        EXPECT_EQ(gs.instruments.miss_msg_timer, c.hit ? 0 : 15);
    }
}

TEST_F(CannonTest, LowerIndexDecidesAndDestroyedObjectsArePassedOver) {
    // A far object of lower index makes the burst miss the near one.
    in_view(21, 0, 0, 15000);
    in_view(28, 1, 1, 100);
    // The lowest live object in the window ends the search, and the range is judged for that one
    // alone. Depth 15000 is past the 12000 that holds below an altitude of 10000.
    cannon_hit_resolve();
    EXPECT_EQ(obj(21).state, 3);
    EXPECT_EQ(obj(28).state, 3);
    EXPECT_EQ(gs.instruments.miss_msg_timer, 15);

    // A destroyed object in range is passed over: the next one takes the hit.
    gs.instruments.miss_msg_timer = 0;
    in_view(21, 0, 0, 100);
    obj(21).state = 0;
    cannon_hit_resolve();
    EXPECT_EQ(obj(21).state, 0);
    EXPECT_EQ(obj(28).state, 2);
    EXPECT_EQ(gs.instruments.miss_msg_timer, 0);

    // Object 0 is never tested; nothing else in the window is a miss.
    all_off_screen();
    in_view(0, 0, 0, 100);
    cannon_hit_resolve();
    EXPECT_EQ(obj(0).state, 1);
    EXPECT_EQ(gs.instruments.miss_msg_timer, 15);
}

TEST_F(CannonTest, ThirdHitDestroysAndCountsByIndex) {
    struct Case { int index; int aircraft, sams, tanks, complete; };
    // Indexes 21 and 27 count as SAM sites, 28 and 39 as tanks, and 12 completes the mission
    // without a kill. Objects 9 and 13 are destroyed but counted nowhere.
    const Case cases[] = {
        {28, 0, 0, 1, 0}, {39, 0, 0, 1, 0}, {21, 0, 1, 0, 0}, {27, 0, 1, 0, 0},
        {12, 0, 0, 0, 1}, {9, 0, 0, 0, 0},  {13, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        gs.frontend.kills = Kills{0, 0, 0};
        gs.frontend.game_options.mission_complete = 0;
        all_off_screen();
        obj(c.index).state = 3;
        in_view(c.index, 0, 0, 100);
        cannon_hit_resolve();
        cannon_hit_resolve();
        // State 2 marks the burst of a hit that leaves the target standing, state 8 that of the
        // last hit; the kill is counted with the latter.
        EXPECT_EQ(obj(40).state, 2);
        EXPECT_EQ(gs.frontend.kills.tanks + gs.frontend.kills.sam_sites, 0);
        cannon_hit_resolve();
        EXPECT_EQ(obj(c.index).state, 0);
        EXPECT_EQ(obj(40).state, 8);
        EXPECT_EQ(obj(40).type, 0x0D);
        EXPECT_EQ(gs.frontend.kills.aircraft, c.aircraft);
        EXPECT_EQ(gs.frontend.kills.sam_sites, c.sams);
        EXPECT_EQ(gs.frontend.kills.tanks, c.tanks);
        EXPECT_EQ(gs.frontend.game_options.mission_complete, c.complete);
        EXPECT_EQ(gs.instruments.miss_msg_timer, 0);
    }
}

TEST_F(CannonTest, ShotDownFighterComesBackFurtherOn) {
    for (int i = 15; i <= 17; ++i) {
        SCOPED_TRACE(i);
        gs.frontend.kills = Kills{0, 0, 0};
        // The fighter of the last round is back at state 3 and has a lower index, so it would take
        // these shots if it stayed in view.
        all_off_screen();
        const WorldObject before = obj(i);
        in_view(i, 0, 0, 100);
        for (int n = 0; n < 3; ++n) cannon_hit_resolve();
        EXPECT_EQ(gs.frontend.kills.aircraft, 1);
        // 196608 is 3 * 65536: the respawn adds 3 to the high word and keeps the low word.
        EXPECT_EQ(obj(i).x, before.x + 196608);
        EXPECT_EQ(obj(i).z, before.z + 196608);
        EXPECT_EQ(obj(i).altitude, before.altitude);
        EXPECT_EQ(obj(i).type, before.type);
        EXPECT_EQ(obj(i).state, 3);
        EXPECT_EQ(obj(40).state, 8);
        EXPECT_EQ(obj(40).x, before.x);  // the burst stays where it was hit
    }
}

TEST_F(CannonTest, RespawnWrapsTheHighWordsAndIgnoresBadIndexes) {
    obj(16).x = 0xFFFE1234;
    obj(16).z = 0x00010000;
    obj(16).state = 0;
    object_respawn(16);
    // 0xFFFE + 3 wraps to 0x0001 in the high word, and the low word 0x1234 takes no part in it.
    EXPECT_EQ(obj(16).x, 0x00011234u);
    EXPECT_EQ(obj(16).z, 0x00040000u);
    EXPECT_EQ(obj(16).state, 3);
    const WorldArea before = gs.world.world_area;
    object_respawn(-1);
    object_respawn(kWorldObjectCount);
    EXPECT_EQ(std::memcmp(&before, &gs.world.world_area, sizeof before), 0);
}

// The hidden bit (bit 15) is no hit point: hidden objects lose their hit
// points like any other and are destroyed at the last one; a destroyed one
// that the band hides again is passed over.
TEST_F(CannonTest, HiddenObjectsTakeHitsOnTheirHitPoints) {
    obj(30).state = 0x8002;
    in_view(30, 0, 0, 100);
    cannon_hit_resolve();
    EXPECT_EQ(obj(30).state, 0x8001);
    EXPECT_EQ(gs.frontend.kills.tanks, 0);
    cannon_hit_resolve();
    EXPECT_EQ(obj(30).state & 0x7FFF, 0);
    EXPECT_EQ(obj(40).state, 8);
    EXPECT_EQ(gs.frontend.kills.tanks, 1);
    obj(30).state = 0x8000;  // hidden again by the band
    gs.instruments.miss_msg_timer = 0;
    cannon_hit_resolve();
    EXPECT_EQ(obj(30).state, 0x8000);
    EXPECT_EQ(gs.frontend.kills.tanks, 1);
    EXPECT_EQ(gs.instruments.miss_msg_timer, 15);
}

TEST_F(CannonTest, EnemyBaseFallsToThreeBurstsThroughTheGun) {
    in_view(12, 0, 0, 3000);
    for (int burst = 1; burst <= 3; ++burst) {
        SCOPED_TRACE(burst);
        // The arrival clears gun_fired and fire_latch, so fire_burst has to set them again for
        // each burst.
        EXPECT_EQ(fire_burst(), 5);
        EXPECT_EQ(obj(12).state, 3 - burst);
        EXPECT_EQ(gs.frontend.game_options.mission_complete, burst == 3 ? 1 : 0);
    }
    EXPECT_EQ(gs.frontend.kills.tanks + gs.frontend.kills.sam_sites + gs.frontend.kills.aircraft, 0);
}

}  // namespace
