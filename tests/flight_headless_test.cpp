// A flight through the real key path: refuelled on the home pad, nozzles to
// 90, full throttle, a vertical lift-off and climb, the nose tilted down for
// hover speed, nozzles to 0 and away in forward flight. Both builds fly the
// same flight model, so both programs run it.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

const std::string kScript =
    vrk_test::kLiftOffKeys +
    "p200 Quote down\n"  // nose down: the hover gains speed
    "p220 Quote up\n"
    "p260 5 tap\n"       // nozzles to 0
    "p262 Slash down\n"  // pull out of the shallow dive
    "p276 Slash up\n";

class FlightHeadless : public ::testing::TestWithParam<vrk_test::Program> {
protected:
    vrk_test::RunResult run_to(long long pass) const;
};

vrk_test::RunResult FlightHeadless::run_to(long long pass) const {
    vrk_test::RunOptions o;
    o.program = GetParam();
    o.keys = kScript;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), pass);
    return r;
}

TEST_P(FlightHeadless, TankIsFullAndStoresServedBeforeTakeOff) {
    const vrk_test::RunResult r = run_to(14);
    EXPECT_EQ(r.value("fuel_gauge"), 0xF8);
    EXPECT_EQ(r.value("refuelling"), 0);
    EXPECT_EQ(r.value("on_ground"), 0xFF);
    EXPECT_EQ(r.value("gun_ammo"), 0xFE);
    EXPECT_EQ(r.value("bombs"), 3);
    EXPECT_EQ(r.value("missiles"), 2);
    EXPECT_EQ(r.value("end_reason"), 0);
}

TEST_P(FlightHeadless, LiftsOffVerticallyAndClimbsFrameByFrame) {
    long long last = -1;
    for (long long pass = 120; pass <= 126; ++pass) {
        SCOPED_TRACE(pass);
        const vrk_test::RunResult r = run_to(pass);
        EXPECT_EQ(r.value("nozzle"), 0x5A);
        EXPECT_EQ(r.value("throttle"), 0xF8);
        EXPECT_EQ(r.value("on_ground"), 0);
        EXPECT_EQ(r.value("speed"), 0);
        EXPECT_GT(r.value("vertical_speed"), 0);
        EXPECT_GT(r.value("altitude"), last);
        EXPECT_EQ(r.value("x"), 0x3000);  // straight up off the pad
        EXPECT_EQ(r.value("z"), 0x9000);
        EXPECT_EQ(r.value("end_reason"), 0);
        last = r.value("altitude");
    }
    EXPECT_GT(last, 500);
}

TEST_P(FlightHeadless, FliesAwayWithTheSpeedGrowingFrameByFrame) {
    long long last_speed = -1;
    long long last_z = -1;
    for (long long pass = 290; pass <= 296; ++pass) {
        SCOPED_TRACE(pass);
        const vrk_test::RunResult r = run_to(pass);
        EXPECT_EQ(r.value("nozzle"), 0);
        EXPECT_GT(r.value("speed"), last_speed);
        EXPECT_GT(r.value("z"), last_z);
        EXPECT_EQ(r.value("stalled"), 0);
        EXPECT_EQ(r.value("end_reason"), 0);
        last_speed = r.value("speed");
        last_z = r.value("z");
    }
    const vrk_test::RunResult later = run_to(420);
    EXPECT_EQ(later.value("end_reason"), 0);
    EXPECT_GT(later.value("altitude"), 5000);
    EXPECT_GT(later.value("vertical_speed"), 0);
    EXPECT_GT(later.value("z"), 0x9000 + 40000);
    EXPECT_EQ(later.value("x"), 0x3000);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, FlightHeadless,
                         ::testing::Values(vrk_test::Program::cga, vrk_test::Program::herc),
                         [](const auto& info) { return info.param == vrk_test::Program::herc ? "herc" : "cga"; });

}  // namespace
