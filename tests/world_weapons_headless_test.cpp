// The weapons through the real program: the jet stands on the home pad with
// the throttle just open (so the pad service does not refill the stores),
// fires the cannon, releases chaff and a flare, and calls supply point 1 to
// where it stands.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

const char* kScript =
    "p15 P down\n"  // throttle off idle: the brakes hold the jet still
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
