// Vertical flights through the real key path: off the home pad, a hover, and
// down again, on the pad (where the jet is served again) or on open ground
// beside it (where it is not), and the touchdowns that end the flight. Pass
// numbers count from the first pass of the flight.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

constexpr long long kPadX = 0x3000;
constexpr long long kPadZ = 0x9000;
constexpr long long kPadHalf = 0xFC0;

// Refuelled by pass 14; nozzles to 90, full throttle: a climb to about 760;
// the throttle back to 0xA8, which sinks the jet to a steady hover at 508.
const std::string kUpAndHover =
    vrk_test::kLiftOffKeys +
    "p150 O down\n"
    "p170 O up\n";

// From the hover: one gun burst, the throttle to 0x80 (a sink of 4 a frame,
// touching down near pass 410 at a vertical speed of -1), then closed.
const std::string kDownOnThePad =
    kUpAndHover +
    "p250 Space down\n"
    "p251 Space up\n"
    "p300 O down\n"
    "p310 O up\n"
    "p460 O down\n"
    "p500 O up\n";

// From the hover: nose down for hover speed (21) off the pad to the north,
// nose back to level (the speed runs down to 1), the throttle to 0x80 and
// down on the open ground just north of the pad, then closed.
const std::string kDownBesideThePad =
    kUpAndHover +
    "p250 Quote down\n"
    "p262 Quote up\n"
    "p300 Slash down\n"
    "p310 Slash up\n"
    "p340 O down\n"
    "p350 O up\n"
    "p420 O down\n"
    "p460 O up\n";

// A run to the end of frame `pass`; with `flight_ends`, one whose flight
// ends before it.
vrk_test::RunResult run_to(const std::string& keys, long long pass,
                           vrk_test::Program program = vrk_test::Program::cga, bool flight_ends = false) {
    vrk_test::RunOptions o;
    o.program = program;
    o.keys = keys;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    if (flight_ends)
        EXPECT_TRUE(vrk_test::stop_pass_missed(r)) << r.exit_status << "\n" << r.stderr_text;
    else
        EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

bool on_pad(const vrk_test::RunResult& r) {
    const long long x = r.value("x");
    const long long z = r.value("z");
    return x > kPadX - kPadHalf && x <= kPadX + kPadHalf && z > kPadZ - kPadHalf && z <= kPadZ + kPadHalf;
}

// The landings run in both builds: they fly the same flight model.
class FlightLanding : public ::testing::TestWithParam<vrk_test::Program> {
protected:
    vrk_test::RunResult run_to(const std::string& keys, long long pass) const {
        return ::run_to(keys, pass, GetParam());
    }
};

TEST_P(FlightLanding, HoversSteadyOverThePad) {
    const vrk_test::RunResult a = run_to(kDownOnThePad, 240);
    const vrk_test::RunResult b = run_to(kDownOnThePad, 290);
    for (const auto* r : {&a, &b}) {
        EXPECT_EQ(r->value("end_reason"), 0);
        EXPECT_EQ(r->value("on_ground"), 0);
        EXPECT_EQ(r->value("nozzle"), 0x5A);
        EXPECT_EQ(r->value("throttle"), 0xA8);
        EXPECT_EQ(r->value("vertical_speed"), 0);
        EXPECT_EQ(r->value("speed"), 0);
        EXPECT_TRUE(on_pad(*r));
    }
    EXPECT_GT(a.value("altitude"), 300);
    EXPECT_EQ(a.value("altitude"), b.value("altitude"));
    EXPECT_EQ(b.value("gun_ammo"), 0xFE - 8);  // the burst fired in the hover
    EXPECT_LT(b.value("fuel_gauge"), 0xF8);
}

TEST_P(FlightLanding, SinksGentlyOntoThePad) {
    for (long long pass : {330LL, 380LL}) {
        SCOPED_TRACE(pass);
        const vrk_test::RunResult r = run_to(kDownOnThePad, pass);
        EXPECT_EQ(r.value("vertical_speed"), -1);
        EXPECT_EQ(r.value("on_ground"), 0);
        EXPECT_EQ(r.value("end_reason"), 0);
    }
    const vrk_test::RunResult down = run_to(kDownOnThePad, 450);
    EXPECT_EQ(down.value("passes"), 450);
    EXPECT_EQ(down.value("end_reason"), 0);
    EXPECT_EQ(down.value("on_ground"), 0xFF);
    EXPECT_EQ(down.value("altitude"), 64);
    EXPECT_EQ(down.value("speed"), 0);
    EXPECT_TRUE(on_pad(down));
    // The throttle is still open: no service yet.
    EXPECT_EQ(down.value("throttle"), 0x80);
    EXPECT_LT(down.value("fuel_gauge"), 0xF8);
    EXPECT_EQ(down.value("gun_ammo"), 0xFE - 8);
}

TEST_P(FlightLanding, ThePadServesTheJetOnceTheThrottleIsClosed) {
    const vrk_test::RunResult r = run_to(kDownOnThePad, 520);
    EXPECT_EQ(r.value("passes"), 520);
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_EQ(r.value("on_ground"), 0xFF);
    EXPECT_EQ(r.value("throttle"), 0);
    EXPECT_EQ(r.value("nozzle"), 0x5A);  // stays at 90 on the ground
    EXPECT_EQ(r.value("fuel_gauge"), 0xF8);
    EXPECT_EQ(r.value("refuelling"), 0);
    EXPECT_EQ(r.value("gun_ammo"), 0xFE);
    EXPECT_EQ(r.value("bombs"), 3);
    EXPECT_EQ(r.value("missiles"), 2);
}

TEST_P(FlightLanding, SettlesOnOpenGroundBesideThePadWithoutService) {
    const vrk_test::RunResult low = run_to(kDownBesideThePad, 380);
    EXPECT_EQ(low.value("end_reason"), 0);
    EXPECT_EQ(low.value("on_ground"), 0);
    EXPECT_LE(low.value("speed"), 10);
    EXPECT_FALSE(on_pad(low));

    const vrk_test::RunResult r = run_to(kDownBesideThePad, 480);
    EXPECT_EQ(r.value("passes"), 480);
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_EQ(r.value("on_ground"), 0xFF);
    EXPECT_EQ(r.value("altitude"), 64);
    EXPECT_GT(r.value("z"), kPadZ + kPadHalf);  // north of the pad
    EXPECT_EQ(r.value("x"), kPadX);
    EXPECT_EQ(r.value("speed"), 0);
    EXPECT_EQ(r.value("throttle"), 0);
    EXPECT_EQ(r.value("refuelling"), 0);
    EXPECT_LT(r.value("fuel_gauge"), 0xF8);  // no pad here: no refuel
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, FlightLanding,
                         ::testing::Values(vrk_test::Program::cga, vrk_test::Program::herc),
                         [](const auto& info) { return info.param == vrk_test::Program::herc ? "herc" : "cga"; });

// Touchdowns from the hover over the pad that end the flight, each for its
// one reason.
struct CrashCase {
    const char* name;
    const char* keys;  // from the hover at pass 250
    long long end_reason;
    bool on_pad;
};

// Test lists show a case by its name.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class FlightLandingCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(FlightLandingCrash, TouchdownEndsTheFlight) {
    const CrashCase& c = GetParam();
    const vrk_test::RunResult r = run_to(kUpAndHover + c.keys, 700, vrk_test::Program::cga, true);
    EXPECT_EQ(r.value("end_reason"), c.end_reason);
    EXPECT_EQ(r.value("in_menus"), 1);
    EXPECT_LT(r.value("passes"), 700);
    EXPECT_EQ(r.value("on_ground"), 0xFF);
    EXPECT_EQ(on_pad(r), c.on_pad);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlightLandingCrash,
    ::testing::Values(
        // Nose 21 down and the throttle nearly closed: the tilt takes all the
        // lift and the jet falls (vertical speed -11).
        CrashCase{"RateOfDescent", "p250 Quote down\np262 Quote up\np270 O down\np310 O up\n", 2, false},
        // Gear up, then a gentle sink onto the pad.
        CrashCase{"UndercarriageUp", "p250 U down\np252 U up\np260 O down\np270 O up\n", 3, true},
        // Banked about 6 degrees: the tilt lets the jet sink, still banked.
        CrashCase{"BankAngle", "p250 Z down\np252 Z up\n", 4, true},
        // Nose 21 down: a gentle sink, still moving at hover speed 21, onto
        // the open ground north of the pad.
        CrashCase{"TooFastOnOpenGround", "p250 Quote down\np262 Quote up\n", 6, false}));

}  // namespace
