// The out-of-window view in flights through the real key path: the horizon
// tilting with the bank; the two mountains of the lattice cell round the home
// base, east of the pad: seen from the pad, from above and from the east,
// gone when the jet crosses into the next cell heading away and back when it
// turns round; and flights into them (a low hover and a trimmed dive into A,
// a slow sink onto B): the collision warning, then the end of the flight.
// Pass numbers count from the first pass of the flight.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/test_support.h"

namespace {

constexpr std::uint32_t kSky = 0x00AAAA;
constexpr std::uint32_t kGround = 0xAA0000;

// Mountain A's footprint square in x (low words; the high words of the
// lattice cell round the home base are 0).
constexpr long long kMountainAWest = 0x8800;
constexpr long long kMountainAEast = 0xB800;

// Nozzles to 90 on the pad; full throttle, then back to 0xA8: a steady hover
// at 508 over the pad, heading north.
const std::string kHover =
    vrk_test::kLiftOffKeys +
    "p150 O down\n"
    "p170 O up\n";

// On the pad at nozzle 90 the rudder alone turns the jet: held for 119
// passes it turns it to east (heading 16287). Then throttle 0xE4 and the nose
// 21 down: a hover eastwards at speed 21, levelling off at altitude 768.
const std::string kEastIntoMountainA =
    "p15 3 down\n"
    "p17 3 up\n"
    "p18 Period down\n"
    "p137 Period up\n"
    "p140 P down\n"
    "p197 P up\n"
    "p240 Quote down\n"
    "p252 Quote up\n";

// The same turn to east, then full throttle: the hover climb levels off near
// 1950, above the apexes; the nose 21 down from pass 540 carries the jet
// east over the mountains.
const std::string kEastOverMountainA =
    "p15 3 down\n"
    "p17 3 up\n"
    "p18 Period down\n"
    "p137 Period up\n"
    "p140 P down\n"
    "p210 P up\n"
    "p540 Quote down\n"
    "p552 Quote up\n";

// Over the mountains as above and on east across the lattice line at
// x 0x10000; then the rudder turns the hover round to the west-south-west,
// back over the line, so that the jet looks at the east faces.
const std::string kRoundAndBackWest = kEastOverMountainA +
                                      "p1170 Period down\n"
                                      "p1370 Period up\n";

// The low hover east as above, gear up, then nozzles to 0 at speed 21: the
// nose drops to a shallow dive (about 15 degrees); a tap of the pull key
// every 8 passes trims it there while the speed grows, down into mountain A.
std::string dive_east_into_mountain_a() {
    std::string keys = kEastIntoMountainA +
                       "p300 U down\n"
                       "p302 U up\n"
                       "p320 5 down\n"
                       "p322 5 up\n";
    for (int p = 323; p <= 451; p += 8) {
        keys += "p" + std::to_string(p) + " Slash down\n";
        keys += "p" + std::to_string(p + 1) + " Slash up\n";
    }
    return keys;
}

// Over the mountains as above; the nose back to level near x 0xCC00, north of
// mountain B's apex: the hover speed runs down to 1; then the throttle back to
// 0x80, a slow sink over the narrow north end of B's footprint.
const std::string kSinkOntoMountainB = kEastOverMountainA +
                                       "p1020 Slash down\n"
                                       "p1030 Slash up\n"
                                       "p1060 O down\n"
                                       "p1090 O up\n";

vrk_test::RunResult run_to(const std::string& keys, long long pass, bool shot = false) {
    vrk_test::RunOptions o;
    o.keys = keys;
    o.stop_pass = pass;
    o.shot = shot;
    o.shot_native = shot;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

// A run whose flight ends before frame `pass`.
vrk_test::RunResult run_past_end(const std::string& keys, long long pass) {
    vrk_test::RunOptions o;
    o.keys = keys;
    o.stop_pass = pass;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_TRUE(vrk_test::stop_pass_missed(r)) << r.exit_status << "\n" << r.stderr_text;
    return r;
}

struct BankCase {
    const char* name;
    const char* keys;     // from the hover at pass 250
    long long roll;       // after the roll keys
    std::uint32_t left;   // colour of the view's left side, above and below the centre
    std::uint32_t right;  // and of its right side
};

// Test lists show a case by its name.
void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }

class ViewFlightBank : public ::testing::TestWithParam<BankCase> {};

TEST_P(ViewFlightBank, HorizonTiltsWithTheBank) {
    const BankCase& c = GetParam();
    const vrk_test::RunResult r = run_to(kHover + c.keys, 258, true);
    ASSERT_EQ(r.value("passes"), 258);
    EXPECT_EQ(r.value("roll"), c.roll);
    EXPECT_EQ(r.value("end_reason"), 0);
    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    EXPECT_EQ(img.at(60, 20), c.left);
    EXPECT_EQ(img.at(60, 90), c.left);
    EXPECT_EQ(img.at(260, 20), c.right);
    EXPECT_EQ(img.at(260, 90), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewFlightBank,
    ::testing::Values(
        // About 32 degrees left wing down: the horizon rises to the left.
        BankCase{"Left", "p250 Z down\np255 Z up\n", 5760, kGround, kSky},
        BankCase{"Right", "p250 X down\np255 X up\n", 0x10000 - 5760, kSky, kGround}));

TEST(ViewFlight, LevelHoverSplitsSkyAndGroundAtTheCentreLine) {
    const vrk_test::RunResult r = run_to(kHover, 258, true);
    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    for (int x : {60, 260}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(img.at(x, 20), kSky);
        EXPECT_EQ(img.at(x, 90), kGround);
    }
}

TEST(ViewFlight, MountainAStandsEastOfTheHomePad) {
    const vrk_test::RunResult r = run_to(kEastIntoMountainA, 150, true);
    EXPECT_NEAR(r.value("heading"), 0x4000, 0x100);
    EXPECT_EQ(r.value("x"), 0x3000);
    EXPECT_EQ(r.value("view_mountain_x_high"), 0);
    EXPECT_EQ(r.value("view_mountain_z_high"), 0);
    EXPECT_GT(r.value("view_faces_drawn"), 0);
    const vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    // Its apex rises just right of the centre, above the horizon; sky on
    // either side of it.
    EXPECT_EQ(img.at(170, 40), kGround);
    EXPECT_EQ(img.at(100, 40), kSky);
    EXPECT_EQ(img.at(250, 40), kSky);
}

TEST(ViewFlight, LowHoverEastWarnsOfMountainAThenHitsIt) {
    // Short of the footprint square: no warning.
    const vrk_test::RunResult before = run_to(kEastIntoMountainA, 500);
    EXPECT_EQ(before.value("end_reason"), 0);
    EXPECT_EQ(before.value("on_ground"), 0);
    EXPECT_LT(before.value("x"), kMountainAWest);
    EXPECT_LT(before.value("altitude"), 1536);
    EXPECT_EQ(before.value("msg_collision"), 0);

    // Over the square, outside the mountain's cross-section at this height.
    const vrk_test::RunResult warned = run_to(kEastIntoMountainA, 540);
    EXPECT_EQ(warned.value("end_reason"), 0);
    EXPECT_GE(warned.value("x"), kMountainAWest);
    EXPECT_LT(warned.value("altitude"), 1536);
    EXPECT_GT(warned.value("msg_collision"), 0);

    // Into it: the flight ends with "HIT MOUNTAIN".
    const vrk_test::RunResult hit = run_past_end(kEastIntoMountainA, 700);
    EXPECT_EQ(hit.value("end_reason"), 10);
    EXPECT_EQ(hit.value("in_menus"), 1);
    EXPECT_GT(hit.value("passes"), 540);
    EXPECT_LT(hit.value("passes"), 700);
    EXPECT_GT(hit.value("x"), warned.value("x"));
    EXPECT_LT(hit.value("x"), kMountainAEast);
    EXPECT_EQ(hit.value("z"), 0x9000);
    EXPECT_LT(hit.value("altitude"), 1536);
}

TEST(ViewFlight, HighHoverEastCrossesMountainAWithoutWarning) {
    const vrk_test::RunResult above = run_to(kEastOverMountainA, 530);
    EXPECT_GE(above.value("altitude"), 1536);
    EXPECT_EQ(above.value("view_faces_drawn"), 6);  // all three faces of both

    const vrk_test::RunResult over = run_to(kEastOverMountainA, 930);
    EXPECT_EQ(over.value("passes"), 930);
    EXPECT_EQ(over.value("end_reason"), 0);
    EXPECT_GE(over.value("altitude"), 1536);
    EXPECT_GT(over.value("x"), 0xA000);  // past the apex
    EXPECT_LT(over.value("x"), kMountainAEast);
    EXPECT_EQ(over.value("z"), 0x9000);
    EXPECT_EQ(over.value("msg_collision"), 0);
}

TEST(ViewFlight, TurningBackWestOverTheLatticeLineBringsTheMountainsBack) {
    // East of x 0x10000 and still heading east: the mountains stand in the
    // next lattice cell, out of range.
    const vrk_test::RunResult east = run_to(kRoundAndBackWest, 1230);
    EXPECT_EQ(east.value("end_reason"), 0);
    EXPECT_GE(east.value("x"), 0x10000);
    EXPECT_LT(east.value("heading"), 0x8000);
    EXPECT_EQ(east.value("view_mountain_x_high"), 4);
    EXPECT_EQ(east.value("view_faces_drawn"), 0);

    // Heading west again: back in the cell round the home base, in view.
    const vrk_test::RunResult west = run_to(kRoundAndBackWest, 1400, true);
    EXPECT_EQ(west.value("end_reason"), 0);
    EXPECT_GE(west.value("heading"), 0x8000);
    EXPECT_EQ(west.value("view_mountain_x_high"), 0);
    EXPECT_EQ(west.value("view_faces_drawn"), 6);
    // From the east the two dithered faces show: black from the darker one,
    // colour 3 from the lighter one.
    const vrk_test::Image img = vrk_test::read_png(west.shot_path);
    ASSERT_EQ(img.width, 320);
    int black = 0;
    int light = 0;
    for (int y = 8; y < 100; ++y) {
        for (int x = 40; x < 280; ++x) {
            black += img.at(x, y) == 0x000000;
            light += img.at(x, y) == 0xAAAAAA;
        }
    }
    EXPECT_GT(black, 1500);
    EXPECT_GT(light, 300);
}

TEST(ViewFlight, TrimmedDiveEastInForwardFlightEndsInMountainA) {
    const std::string keys = dive_east_into_mountain_a();
    const vrk_test::RunResult a = run_to(keys, 360);
    const vrk_test::RunResult b = run_to(keys, 380);
    for (const auto* r : {&a, &b}) {
        EXPECT_EQ(r->value("end_reason"), 0);
        EXPECT_EQ(r->value("nozzle"), 0);
        EXPECT_EQ(r->value("gear"), 1);
        EXPECT_EQ(r->value("stalled"), 0);
        EXPECT_GT(r->value("pitch"), 16);  // nose down: descending
        EXPECT_LT(r->value("pitch"), 64);
        EXPECT_LT(r->value("vertical_speed"), 0);
        EXPECT_EQ(r->value("msg_collision"), 0);
        EXPECT_LT(r->value("x"), kMountainAWest);
    }
    EXPECT_GT(b.value("speed"), a.value("speed"));
    EXPECT_LT(b.value("altitude"), a.value("altitude"));
    EXPECT_GT(b.value("altitude"), 200);

    const vrk_test::RunResult warned = run_to(keys, 395);
    EXPECT_EQ(warned.value("end_reason"), 0);
    EXPECT_GE(warned.value("x"), kMountainAWest);
    EXPECT_GT(warned.value("msg_collision"), 0);

    const vrk_test::RunResult hit = run_past_end(keys, 600);
    EXPECT_EQ(hit.value("end_reason"), 10);
    EXPECT_LT(hit.value("passes"), 600);
    EXPECT_GT(hit.value("altitude"), 64);  // into the mountain, not the ground
    EXPECT_EQ(hit.value("on_ground"), 0);
    EXPECT_LT(hit.value("x"), kMountainAEast);
}

TEST(ViewFlight, SinkingOverMountainBWarnsBelowItsApexThenHitsIt) {
    constexpr long long kMountainBWest = 0xB800;
    constexpr long long kMountainBEast = 0xE800;
    const vrk_test::RunResult above = run_to(kSinkOntoMountainB, 1100);
    EXPECT_EQ(above.value("end_reason"), 0);
    EXPECT_GE(above.value("altitude"), 1536);
    EXPECT_GE(above.value("x"), kMountainBWest);
    EXPECT_EQ(above.value("msg_collision"), 0);
    EXPECT_LE(above.value("speed"), 1);

    const vrk_test::RunResult below = run_to(kSinkOntoMountainB, 1120);
    EXPECT_EQ(below.value("end_reason"), 0);
    EXPECT_LT(below.value("altitude"), 1536);
    EXPECT_GT(below.value("msg_collision"), 0);

    const vrk_test::RunResult hit = run_past_end(kSinkOntoMountainB, 1500);
    EXPECT_EQ(hit.value("end_reason"), 10);
    EXPECT_LT(hit.value("passes"), 1500);
    EXPECT_GT(hit.value("altitude"), 64);
    EXPECT_EQ(hit.value("on_ground"), 0);
    EXPECT_GE(hit.value("x"), kMountainBWest);
    EXPECT_LT(hit.value("x"), kMountainBEast);
    EXPECT_EQ(hit.value("z"), 0x9000);
}

}  // namespace
