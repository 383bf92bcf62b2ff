// The real program climbing out of the home base: a SAM site launches the
// enemy missile on the way up, chaff ends it; high up, wing rocking shakes
// off the fighters' missile and the incoming-missile attack comes after
// 1400 passes, costing a hit unless the roll keys dodge it.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

// Vertical lift-off, then forward flight in a steady climb.
const std::string kClimb =
    "p15 3 down\np17 3 up\n"
    "p18 P down\np82 P up\n"
    "p200 Quote down\np220 Quote up\n"
    "p260 5 tap\n"
    "p262 Slash down\np276 Slash up\n";

// Z and X held in turn, two passes each, from pass `from` up to `to`.
std::string rocking(int from, int to) {
    std::string s;
    for (int p = from; p < to; p += 8) {
        s += "p" + std::to_string(p) + " Z down\np" + std::to_string(p + 2) + " Z up\n";
        s += "p" + std::to_string(p + 3) + " X down\np" + std::to_string(p + 5) + " X up\n";
    }
    return s;
}

vrk_test::RunResult run(const std::string& keys, long long pass) {
    vrk_test::RunOptions o;
    o.keys = keys;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), pass);
    EXPECT_EQ(r.value("end_reason"), 0);
    return r;
}

TEST(MissilesHeadless, SamLaunchesOnTheWayUp) {
    const vrk_test::RunResult r = run(kClimb, 440);
    EXPECT_GE(r.value("altitude"), 2000);
    EXPECT_LT(r.value("altitude"), 10000);
    EXPECT_GT(r.value("enemy_missile_life"), 0);
    EXPECT_LT(r.value("enemy_missile_life"), 255);
    EXPECT_EQ(r.value("enemy_missile_type"), 0);
    EXPECT_GT(r.value("missile_alert_timer"), 0);
    EXPECT_GT(r.value("enemy_radar_timer"), 0);
}

TEST(MissilesHeadless, ChaffEndsTheSamMissile) {
    const vrk_test::RunResult r = run(kClimb + "p430 C tap\n", 436);
    EXPECT_EQ(r.value("enemy_missile_life"), 0);
    EXPECT_EQ(r.value("missile_alert_timer"), 0);
    // The delays start again from 250 and count while sites are in range.
    EXPECT_LE(r.value("sam_search_delay"), 250);
    EXPECT_GT(r.value("sam_search_delay"), 200);
}

TEST(MissilesHeadless, IncomingAttackHitsUnlessDodged) {
    const std::string keys = kClimb + "p430 C tap\n" + rocking(700, 1300);
    const vrk_test::RunResult during = run(keys, 1405);
    EXPECT_GE(during.value("altitude"), 10000);
    EXPECT_EQ(during.value("missile_decoyed"), 1);  // the fighters' missile, shaken off
    EXPECT_EQ(during.value("incoming_missile_step"), 7);
    EXPECT_EQ(during.value("hits_taken"), 0);

    const vrk_test::RunResult hit = run(keys, 1416);
    EXPECT_EQ(hit.value("incoming_missile_step"), 0);
    EXPECT_EQ(hit.value("incoming_missile_x"), 160);
    EXPECT_EQ(hit.value("hits_taken"), 1);

    const vrk_test::RunResult dodged = run(kClimb + "p430 C tap\n" + rocking(700, 1420), 1416);
    EXPECT_EQ(dodged.value("incoming_missile_step"), 0);
    EXPECT_EQ(dodged.value("hits_taken"), 0);
}

}  // namespace
