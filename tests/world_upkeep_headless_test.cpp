// The real program standing on the home pad: the ambient upkeep works on
// every second pass, the three fighters patrol to the jet's block and circle
// there, and the tank columns that reach the base shoot the jet down.
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

vrk_test::RunResult run_to(long long pass) {
    vrk_test::RunOptions o;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), pass);
    return r;
}

TEST(WorldUpkeepHeadless, FightersHeadForTheirCirclingPoints) {
    const vrk_test::RunResult r = run_to(21);
    EXPECT_EQ(r.value("ambient_call_count"), 21);
    EXPECT_EQ(r.value("ambient_next"), 3);  // ten working calls
    EXPECT_EQ(r.value("ground_fire_clock"), 30);
    EXPECT_EQ(r.value("ground_fire_rounds"), 20);
    EXPECT_EQ(r.value("hits_taken"), 0);
    // Fighter 0 flew west at 432 a pass, then turned north at its point's x.
    EXPECT_EQ(r.value("fighter0_x"), 50000);
    EXPECT_EQ(r.value("fighter0_z"), 0x2000 + 4 * 432);
    EXPECT_EQ(r.value("fighter0_heading"), 0);
    EXPECT_EQ(r.value("fighter0_speed"), 100);
    // Fighter 2, in the upper half of its z unit, flies east to the other point.
    EXPECT_EQ(r.value("fighter2_x"), 0xE000 + 21 * 432);
    EXPECT_EQ(r.value("fighter2_z"), 0xA000);
    EXPECT_EQ(r.value("fighter2_heading"), 0x40);
    EXPECT_EQ(r.value("fighter2_altitude"), 16928);
    EXPECT_EQ(r.value("fighter_launch_countdown"), 300);
}

TEST(WorldUpkeepHeadless, FightersCircleInTheJetsBlock) {
    const vrk_test::RunResult r = run_to(150);
    for (int i = 0; i < 3; ++i) {
        const std::string f = "fighter" + std::to_string(i) + "_";
        SCOPED_TRACE(f);
        EXPECT_EQ(r.value(f + "arrived"), 1);
        EXPECT_EQ(r.value(f + "speed"), 70);
        EXPECT_LT(r.value(f + "x"), 0x20000);  // block x 0
        EXPECT_LT(r.value(f + "z"), 0x10000);  // block z 0
        EXPECT_EQ(r.value(f + "missiles"), 2);
        EXPECT_EQ(r.value(f + "ready"), 0);
    }
    EXPECT_EQ(r.value("fighter1_altitude"), 16191);
    EXPECT_EQ(r.value("end_reason"), 0);
}

TEST(WorldUpkeepHeadless, TanksAtTheBaseShootDownAJetThatIsNotServed) {
    // Nozzles at 90 and a little throttle: the jet stays on the pad but the
    // pad service (idle engine only) no longer repairs it once the tank is
    // full. The columns drive on the base; in range they fire until the
    // fourth hit.
    vrk_test::RunOptions o;
    o.keys = "p15 3 down\np17 3 up\np100 P down\np102 P up\n";
    o.stop_pass = 8000;
    const vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_TRUE(vrk_test::stop_pass_missed(r)) << r.exit_status << "\n" << r.stderr_text;
    EXPECT_LT(r.value("passes"), 8000);
    EXPECT_EQ(r.value("altitude"), 64);
    EXPECT_EQ(r.value("end_reason"), 8);
    EXPECT_EQ(r.value("hits_taken"), 4);
    EXPECT_EQ(r.value("ground_fire_rounds"), 5);
}

TEST(WorldUpkeepHeadless, FightersBehindAClimbingJetAttackAndFire) {
    // Lift off, fly away north and keep climbing into the air war: the
    // fighters circling over the home block end up behind the jet, engage,
    // and the shared count-down lets one of them fire.
    vrk_test::RunOptions o;
    o.keys = "p15 3 down\np17 3 up\np18 P down\np82 P up\np200 Quote down\np220 Quote up\n"
             "p260 5 tap\np262 Slash down\np276 Slash up\n";
    o.stop_pass = 900;
    const vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_GT(r.value("altitude"), 10000);
    int engaged = 0;
    long long missiles = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string f = "fighter" + std::to_string(i) + "_";
        engaged += r.value(f + "state") == 0xFF;
        missiles += r.value(f + "missiles");
    }
    EXPECT_GT(engaged, 0);
    EXPECT_EQ(missiles, 5);
}

}  // namespace
