// The instruments in the running program: the panel after the keys that
// change it, and the head-up figures and the message line in flight.
#include <gtest/gtest.h>

#include <string>

#include "data/cga_art.h"
#include "display/glyph_codes.h"
#include "instruments/messages.h"
#include "support/test_support.h"

namespace {

using vrk_test::Image;

// A native shot's pixel as lit (not black).
bool lit(const Image& img, int x, int y) { return (img.at(x, y) & 0xFFFFFF) != 0; }

// Whether the cell at (screen line, byte column) of a native shot holds the
// colour-3 glyph g of the panel font.
bool shot_glyph_is(const Image& img, int line, int column, int g) {
    line &= ~1;
    for (int n = 0; n < 6; ++n) {
        std::uint8_t b = 0;
        for (int p = 0; p < 4; ++p)
            if (lit(img, column * 4 + p, line + n)) b |= static_cast<std::uint8_t>(0xC0 >> (2 * p));
        if (b != cga_panel_font[(n & 1) * 153 + 3 * g + (n >> 1)]) return false;
    }
    return true;
}

// The expected text where the shot shows it, '?' for every cell that differs.
std::string shot_reads(const Image& img, int line, int first_column, const std::string& expected) {
    std::string s;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool same = shot_glyph_is(img, line, first_column + static_cast<int>(i), glyph_code_of(expected[i]));
        s += same ? expected[i] : '?';
    }
    return s;
}

// The pixels of a screen rectangle (lines, byte columns) of a native shot.
std::vector<std::uint32_t> shot_area(const Image& img, int y0, int y1, int c0, int c1) {
    std::vector<std::uint32_t> v;
    for (int y = y0; y < y1; ++y)
        for (int x = c0 * 4; x < c1 * 4; ++x) v.push_back(img.at(x, y));
    return v;
}

}  // namespace

TEST(InstrumentsFlight, StoresWindowAndLampsOnThePad) {
    vrk_test::RunOptions o;
    o.keys = "p3 Enter tap\n"
             "p20 1 tap\n"
             "p50 1 tap\n"
             "p70 F tap\n"
             "p90 B tap\n";
    o.stop_pass = 110;
    o.shot = true;
    o.shot_native = true;
    o.shots_at = {{15, "before.png"}, {40, "open.png"}, {65, "closed.png"}, {105, "lamps.png"}};
    const auto r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    ASSERT_EQ(r.shot_at_paths.size(), 4u);
    const Image before = vrk_test::read_png(r.shot_at_paths[0]);
    const Image open = vrk_test::read_png(r.shot_at_paths[1]);
    const Image closed = vrk_test::read_png(r.shot_at_paths[2]);
    const Image lamps = vrk_test::read_png(r.shot_at_paths[3]);
    ASSERT_EQ(before.width, 320);
    ASSERT_EQ(before.height, 200);

    // The left display under the window: replaced while open, back after.
    const auto left = [](const Image& i) { return shot_area(i, 132, 181, 6, 20); };
    EXPECT_NE(left(open), left(before));
    EXPECT_EQ(left(closed), left(before));
    // Flaps and brakes lamps lit; the gear lamp (gear down) as it was.
    const auto lamp = [](const Image& i, int line) { return shot_area(i, line, line + 8, 14, 16); };
    EXPECT_NE(lamp(lamps, 160), lamp(before, 160));
    EXPECT_NE(lamp(lamps, 170), lamp(before, 170));
    EXPECT_EQ(lamp(lamps, 150), lamp(before, 150));
    EXPECT_EQ(lamp(lamps, 160), lamp(lamps, 170));   // both lit
    EXPECT_EQ(lamp(before, 160), lamp(before, 150));  // both dark
    EXPECT_EQ(r.value("flaps"), 255);
    EXPECT_EQ(r.value("brakes"), 1);
    EXPECT_EQ(r.value("stores_window"), 0);
}

// Lift off with the nozzles down, then fly on with the gear up at full
// throttle: the figures follow the jet and "TOO FAST" holds the line.
TEST(InstrumentsFlight, HeadUpFiguresAndWarningInFlight) {
    vrk_test::RunOptions o;
    o.keys = "p3 Enter tap\n"
             "p5 3 down\n"
             "p10 P down\n"
             "p75 P up\n"
             "p150 3 up\n"
             "p150 5 down\n"
             "p160 5 up\n"
             "p170 U down\n"
             "p175 U up\n";
    o.stop_pass = 260;
    o.shot = true;
    o.shot_native = true;
    const auto r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    ASSERT_EQ(r.value("end_reason"), 0);
    ASSERT_EQ(r.value("gear"), 1);
    EXPECT_GT(r.value("altitude"), 1000);
    EXPECT_EQ(r.value("message"), kMsgTooFast);
    EXPECT_EQ(r.value("msg_too_fast"), 10);  // set again by the flight limits after the panel
    const Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);
    EXPECT_EQ(shot_reads(img, 132, 61, "TOO FAST      "), "TOO FAST      ");
    EXPECT_EQ(shot_reads(img, 140, 61, "              "), "              ");
}
