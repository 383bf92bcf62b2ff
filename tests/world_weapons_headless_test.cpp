// The weapons through the real program: the jet stands on the home pad with
// the throttle just open (so the pad service does not refill the stores),
// fires the cannon, releases chaff and a flare, and calls supply point 1 to
// where it stands.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

const char* kScript =
    "p15 P down\n"  // a little throttle, too little to roll the jet
    "p18 P up\n"
    "p30 C tap\n"
    "p32 I tap\n"
    "p40 Space tap\n"
    "p50 W tap\n";

vrk_test::RunResult run_to(long long pass) {
    vrk_test::RunOptions o;
    o.keys = kScript;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), pass);
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_EQ(r.value("speed"), 0);
    return r;
}

TEST(WeaponsHeadless, CannonBurstFlysFiveFramesAndCostsEightRounds) {
    struct Frame { long long pass, start_x, end_y; };
    const Frame frames[] = {{39, 0, 0}, {40, 120, 68}, {41, 142, 58}, {42, 152, 53}, {43, 157, 51}, {44, 0, 50}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.pass);
        const vrk_test::RunResult r = run_to(f.pass);
        EXPECT_EQ(r.value("tracer_start_x"), f.start_x);
        EXPECT_EQ(r.value("tracer_end_y"), f.end_y);
        EXPECT_EQ(r.value("gun_ammo"), f.pass < 40 ? 0xFE : 0xF6);
        if (f.pass == 40) {
            EXPECT_EQ(r.value("noise_counter"), 8);
        }
    }
}

TEST(WeaponsHeadless, ChaffAndFlareKeysReleaseOneEach) {
    const vrk_test::RunResult r = run_to(35);
    EXPECT_EQ(r.value("chaff_count"), 8);
    EXPECT_EQ(r.value("flare_count"), 8);
    EXPECT_GT(r.value("msg_chaff"), 0);
    EXPECT_GT(r.value("msg_flares"), 0);
}

TEST(WeaponsHeadless, GroundCallBringsSupplyPointOneAndReArms) {
    const vrk_test::RunResult called = run_to(50);
    EXPECT_EQ(called.value("rearm_countdown"), 432);
    EXPECT_EQ(called.value("gs_request"), 11);
    EXPECT_EQ(called.value("gs1_x"), 0x3000);
    EXPECT_EQ(called.value("gs1_z"), 0x9000);
    EXPECT_GE(called.value("msg_block"), 14);  // the map window was cleared

    const vrk_test::RunResult waiting = run_to(481);
    EXPECT_EQ(waiting.value("rearm_countdown"), 1);
    EXPECT_EQ(waiting.value("gun_ammo"), 0xF6);
    EXPECT_EQ(waiting.value("chaff_count"), 8);

    const vrk_test::RunResult arrived = run_to(482);
    EXPECT_EQ(arrived.value("rearm_countdown"), 0);
    EXPECT_EQ(arrived.value("gun_ammo"), 0xF8);
    EXPECT_EQ(arrived.value("chaff_count"), 9);
    EXPECT_EQ(arrived.value("flare_count"), 9);
    EXPECT_EQ(arrived.value("bombs"), 3);
    EXPECT_EQ(arrived.value("missiles"), 2);
}

}  // namespace

namespace {

// A vertical lift-off from the home pad, bomb mode on in the hover and one
// bomb released above the pad.
const std::string kBombScript =
    vrk_test::kLiftOffKeys +
    "p130 7 tap\n"
    "p135 Space tap\n";

vrk_test::RunResult bomb_run_to(long long pass) {
    vrk_test::RunOptions o;
    o.keys = kBombScript;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_GT(r.value("altitude"), 500);
    return r;
}

TEST(WeaponsHeadless, BombFallsExplodesAndMissesOverTheHomePad) {
    struct Frame { long long pass, bombs, fall, explosion; };
    const Frame frames[] = {
        {134, 3, 0, 0}, {135, 2, 23, 0}, {155, 2, 3, 8}, {156, 2, 3, 7}, {164, 2, 0, 0},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.pass);
        const vrk_test::RunResult r = bomb_run_to(f.pass);
        EXPECT_EQ(r.value("bomb_mode"), 1);
        EXPECT_EQ(r.value("bomb_sight_valid"), 1);
        EXPECT_EQ(r.value("bombs"), f.bombs);
        EXPECT_EQ(r.value("bomb_fall_counter"), f.fall);
        EXPECT_EQ(r.value("explosion_countdown"), f.explosion);
        EXPECT_EQ(r.value("msg_miss"), f.pass < 163 ? 0 : 13);  // the impact in pass 163
        EXPECT_EQ(r.value("kills_tanks"), 0);
    }
}

}  // namespace

namespace {

// Supply points called in the hover above the home pad: first the home
// base's own (the jet is over it), then GS 2; key 8 turns the pointer off.
const std::string kPointerScript =
    vrk_test::kLiftOffKeys +
    "p140 Q tap\n"
    "p150 E tap\n"
    "p160 8 tap\n";

TEST(WeaponsHeadless, AirborneCallsSteerThePointerAndShowOverGs) {
    struct Frame { long long pass, request, pointer_on, index; bool over; };
    const Frame frames[] = {
        {139, 10, 0, 0, false}, {140, 10, 1, 0, false}, {141, 10, 1, 0, true}, {149, 10, 1, 0, true},
        {151, 12, 1, 2, false}, {160, 12, 0, 2, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.pass);
        vrk_test::RunOptions o;
        o.keys = kPointerScript;
        o.stop_pass = f.pass;
        const vrk_test::RunResult r = vrk_test::run_headless(o);
        EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
        EXPECT_EQ(r.value("on_ground"), 0);
        EXPECT_EQ(r.value("gs_request"), f.request);
        EXPECT_EQ(r.value("gs_pointer_on"), f.pointer_on);
        EXPECT_EQ(r.value("gs_pointer_index"), f.index);
        if (f.over) {
            EXPECT_GE(r.value("msg_over_gs"), 14);
        } else {
            EXPECT_EQ(r.value("msg_over_gs"), 0);
        }
    }
}

}  // namespace
