// The Hercules build flown through vrk-herc: on the pad, lifted off, in a
// banked turn and landed again, with the screen read back from native
// screenshots (720 by 348, the view in rows 0 to 189 of byte columns 5 to
// 84, the panel below).
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using vrk_test::Image;
using vrk_test::RunOptions;
using vrk_test::RunResult;

// Forward flight (the keys of the flight headless tests), then a short roll
// to the left.
const std::string kForward = vrk_test::kLiftOffKeys +
                             "p200 Quote down\np220 Quote up\np260 5 tap\np262 Slash down\np276 Slash up\n";
const std::string kBank = kForward + "p330 Z down\np333 Z up\n";
// Up to a hover, then the stick pushed until the nose is well down.
const std::string kDive = vrk_test::kLiftOffKeys + "p130 Quote down\np160 Quote up\n";
// Up, a hover, and down on the pad with the throttle closed at the end.
const std::string kPadLanding =
    vrk_test::kLiftOffKeys + "p150 O down\np170 O up\np300 O down\np310 O up\np460 O down\np500 O up\n";

RunResult fly(const std::string& keys, long long pass) {
    RunOptions o;
    o.program = vrk_test::Program::herc;
    o.keys = keys;
    o.stop_pass = pass;
    o.shot = true;
    o.shot_native = true;
    RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), pass);
    return r;
}

bool lit(const Image& img, int x, int y) { return img.at(x, y) != 0; }

// What a stretch of byte columns of one row shows: 'S' sky (every dot lit),
// 'G' ground (every other dot lit, as the view's ground pattern), '?' else.
char seen(const Image& img, int row, int first_byte, int last_byte) {
    int sky = 0, ground = 0, n = 0;
    for (int x = first_byte * 8; x < (last_byte + 1) * 8; x += 2, ++n) {
        const bool a = lit(img, x, row), b = lit(img, x + 1, row);
        sky += a && b;
        ground += !a && b;
    }
    if (sky * 10 >= n * 9) return 'S';
    if (ground * 10 >= n * 9) return 'G';
    return '?';
}

// The first row from the top where the stretch shows ground, or -1.
int first_ground_row(const Image& img, int first_byte, int last_byte, int last_row) {
    for (int y = 0; y <= last_row; ++y)
        if (seen(img, y, first_byte, last_byte) == 'G') return y;
    return -1;
}

bool any_lit(const Image& img, int first_row, int last_row) {
    for (int y = first_row; y <= last_row; ++y)
        for (int x = 0; x < img.width; ++x)
            if (lit(img, x, y)) return true;
    return false;
}

// Inside the canopy's windows, clear of the head-up figures: a stretch on
// the left and one on the right of the view.
constexpr int kLeftFirst = 19, kLeftLast = 26;
constexpr int kRightFirst = 63, kRightLast = 70;

void expect_level_horizon(const Image& img, int horizon_row) {
    for (auto [lo, hi] : {std::pair{kLeftFirst, kLeftLast}, std::pair{kRightFirst, kRightLast}}) {
        EXPECT_EQ(seen(img, 20, lo, hi), 'S') << lo;
        EXPECT_EQ(seen(img, horizon_row - 4, lo, hi), 'S') << lo;
        EXPECT_EQ(first_ground_row(img, lo, hi, 140), horizon_row) << lo;
        EXPECT_EQ(seen(img, 120, lo, hi), 'G') << lo;
    }
}

TEST(HercFlightHeadless, OnThePadTheHorizonLiesOnTheViewCentre) {
    const RunResult r = fly(vrk_test::kLiftOffKeys, 14);
    EXPECT_EQ(r.value("on_ground"), 0xFF);
    EXPECT_EQ(r.value("fuel_gauge"), 0xF8);
    const Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 348);
    expect_level_horizon(img, 80);
    // Nothing is drawn left of byte column 5 or right of 84.
    for (int y = 0; y < 348; ++y)
        for (int x : {0, 39, 680, 719}) ASSERT_FALSE(lit(img, x, y)) << x << " " << y;
    EXPECT_TRUE(any_lit(img, 191, 347));  // the panel
}

TEST(HercFlightHeadless, LiftsOffAndClimbsWithTheHorizonLevel) {
    const RunResult r = fly(vrk_test::kLiftOffKeys, 126);
    EXPECT_EQ(r.value("on_ground"), 0);
    EXPECT_GT(r.value("altitude"), 500);
    EXPECT_EQ(r.value("end_reason"), 0);
    expect_level_horizon(vrk_test::read_png(r.shot_path), 80);
}

TEST(HercFlightHeadless, ABankedTurnTiltsTheHorizon) {
    const RunResult r = fly(kBank, 340);
    EXPECT_EQ(r.value("end_reason"), 0);
    const long long roll = r.value("roll");
    ASSERT_GT(roll, 0);  // banked to the left
    ASSERT_LT(roll, 0x4000);
    const Image img = vrk_test::read_png(r.shot_path);
    const int left = first_ground_row(img, kLeftFirst, kLeftLast, 189);
    const int right = first_ground_row(img, kRightFirst, kRightLast, 189);
    ASSERT_GE(left, 0);
    // Left wing down: the horizon stands higher on the left of the view.
    EXPECT_TRUE(right < 0 || right > left + 10) << left << " " << right;
    EXPECT_EQ(seen(img, 10, kLeftFirst, kLeftLast), 'S');
}

TEST(HercFlightHeadless, LandsBackOnThePad) {
    const RunResult r = fly(kPadLanding, 520);
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_EQ(r.value("on_ground"), 0xFF);
    EXPECT_EQ(r.value("altitude"), 64);
    EXPECT_EQ(r.value("fuel_gauge"), 0xF8);  // served again
    expect_level_horizon(vrk_test::read_png(r.shot_path), 80);
}

// The fixed head-up frame read back over sky (climbing away after the
// forward flight) and over ground (diving): the scales of both tapes (an
// upright line with ticks pointing at its marker) and the combiner corners.
// Every upright line is two dots wide, so it keeps its odd dot dark, which
// the ground's pattern would light.
TEST(HercFlightHeadless, HeadUpScalesAndFrameShowOverSkyAndGround) {
    const struct {
        const char* name;
        const std::string& keys;
        long long pass;
        char behind;
    } cases[] = {{"sky", kForward, 340, 'S'}, {"ground", kDive, 165, 'G'}};
    const struct {
        const char* what;
        int x, first_row, last_row;
    } uprights[] = {{"vertical-speed scale", 255, 14, 146}, {"speed scale", 263, 14, 139},
                    {"upper left corner", 223, 10, 41},     {"lower left corner", 223, 120, 150},
                    {"upper right corner", 495, 10, 41},    {"lower right corner", 495, 120, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = fly(c.keys, c.pass);
        const Image img = vrk_test::read_png(r.shot_path);
        for (int row : {30, 100, 140})
            for (auto [lo, hi] : {std::pair{kLeftFirst, kLeftLast}, std::pair{kRightFirst, kRightLast}})
                ASSERT_EQ(seen(img, row, lo, hi), c.behind) << "row " << row << " byte column " << lo;
        for (const auto& u : uprights)
            for (int y = u.first_row; y <= u.last_row; ++y)
                ASSERT_TRUE(!lit(img, u.x, y) && !lit(img, u.x + 1, y)) << u.what << ", row " << y;
        // The ticks: vertical-speed ticks left of its line, speed ticks
        // right of its own, each pointing at its marker.
        int vs_ticks = 0, speed_ticks = 0;
        for (int y = 14; y <= 146; ++y) {
            bool vs = true, speed = true;
            for (int x = 251; x <= 254; ++x) vs = vs && !lit(img, x, y);
            for (int x = 265; x <= 268; ++x) speed = speed && !lit(img, x, y);
            vs_ticks += vs;
            speed_ticks += speed;
        }
        EXPECT_EQ(vs_ticks, 10);
        EXPECT_EQ(speed_ticks, 9);
    }
}

// Keys pressed at random through menus, flights, debriefs and the screens
// between them: the Hercules build never faults and the program keeps
// running (Ctrl+Q is left out, so it never quits).
TEST(HercFlightHeadless, RandomKeysNeverFault) {
    const char* keys[] = {"Enter", "Esc",   "Up",    "Down", "Left", "Right", "P", "O", "3", "4", "5",
                          "Space", "0",     "7",     "9",    "8",    "Q",     "W", "C", "I", "U", "F",
                          "B",     "1",     "6",     "A",    "Z",    "X",     "Quote", "Slash", "J"};
    std::uint32_t seed = 4242;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::string script;
    for (long long t = 1200; t < 60000; t += 60 + next() % 400) {
        const char* k = keys[next() % (sizeof keys / sizeof keys[0])];
        script += "t" + std::to_string(t) + " " + k + " tap\n";
    }
    RunOptions o;
    o.program = vrk_test::Program::herc;
    o.menu = "COMBAT PRACTICE COMMANDER";
    o.keys = script;
    o.stop_ms = 60000;
    const RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("sim_ms"), 60000);
    EXPECT_GT(r.value("passes"), 50);
}

// Fast forward flight sounds the steady overspeed tone. The CGA build holds
// it from pass to pass; the Hercules build switches the speaker off at the
// end of every pass, so the tone pauses until the next sound decision.
TEST(HercFlightHeadless, TheSpeakerPausesAtTheEndOfEveryPass) {
    const long long passes = 380;
    for (vrk_test::Program program : {vrk_test::Program::cga, vrk_test::Program::herc}) {
        RunOptions o;
        o.program = program;
        o.keys = kForward;
        o.stop_pass = passes;
        o.sound_log = true;
        const RunResult r = vrk_test::run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        EXPECT_NE(r.value("too_fast_timer"), 0);
        int on = 0, off = 0;
        for (const auto& e : vrk_test::read_sound_log(r.sound_log_path)) {
            if (e.gate && e.data) ++on;
            else if (on > 0) ++off;  // silenced after the tone began
        }
        EXPECT_GE(on, 1) << vrk_test::program_name(program);
        if (program == vrk_test::Program::herc) EXPECT_GE(off, 50);
        else EXPECT_EQ(off, 0);
    }
}

}  // namespace
