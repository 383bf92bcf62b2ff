// Texts of the Hercules build on its screen, read back from native
// screenshots of vrk-herc cell by cell in the machine's 8 x 8 font: the score
// line on the one-line message line, the debrief, the aces table with its
// name entry and the slot screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/font8x8.h"
#include "support/test_support.h"

namespace {

using vrk_test::Image;
using vrk_test::RunOptions;
using vrk_test::RunResult;

// Whether the 8 by 8 cell at (pixel row, byte column) shows character ch:
// lit on dark, or (dark) dark on lit as the inverted glyphs draw it.
bool cell_is(const Image& img, int row, int column, char ch, bool dark) {
    const auto& font = pc::font8x8();
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            const bool on = (font[static_cast<unsigned char>(ch) * 8 + r] >> (7 - b)) & 1;
            const bool lit = img.at(column * 8 + b, row + r) != 0;
            if (lit != (on != dark)) return false;
        }
    return true;
}

// The text from the column after `before` (the printers' convention), or
// the first cell that does not match, marked with '#'.
std::string reads(const Image& img, int row, int before, const std::string& text, bool dark) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        out += cell_is(img, row, before + 1 + static_cast<int>(i), text[i], dark) ? text[i] : '#';
    return out;
}

RunResult shot_at(const std::string& menu, const std::string& keys, long long stop_ms) {
    RunOptions o;
    o.program = vrk_test::Program::herc;
    o.menu = menu;
    o.keys = keys;
    o.stop_ms = stop_ms;
    o.shot = true;
    o.shot_native = true;
    RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

TEST(HercScreensHeadless, ScoreLineOnTheOneLineMessageLine) {
    const RunResult r = shot_at("COMBAT PILOT", "p10 A tap\n", 3000);
    EXPECT_EQ(r.value("score"), 3);
    const Image img = vrk_test::read_png(r.shot_path);
    EXPECT_EQ(reads(img, 333, 30, "SCORE 00003", false), "SCORE 00003");
}

TEST(HercScreensHeadless, DebriefAndAcesTableWithTheNameEntry) {
    // COMBAT PRACTICE starts at X 65536: GEO POINT 11, above every built-in
    // score, so the score takes row 1 and its name is entered.
    const std::string eject = "p5 Esc tap\n";
    const RunResult debrief = shot_at("COMBAT PRACTICE PILOT", eject, 6000);
    EXPECT_EQ(debrief.value("end_reason"), 9);
    Image img = vrk_test::read_png(debrief.shot_path);
    EXPECT_EQ(reads(img, 150, 33, "MISSION INCOMPLETE", true), "MISSION INCOMPLETE");
    EXPECT_EQ(reads(img, 170, 35, "GEO POINT", true), "GEO POINT");
    EXPECT_EQ(reads(img, 170, 44, "   11", true), "   11");  // blanks, not zeros, in front
    EXPECT_EQ(reads(img, 240, 34, "REASON FOR CRASH ", true), "REASON FOR CRASH ");
    EXPECT_EQ(reads(img, 248, 39, "EJECT", true), "EJECT");

    // Enter, then up twice on the first letter (A to C) and right.
    const std::string entry = eject + "t7000 Enter tap\nt8000 Up tap\nt8400 Up tap\nt8800 Right tap\n";
    const RunResult table = shot_at("COMBAT PRACTICE PILOT", entry, 9500);
    img = vrk_test::read_png(table.shot_path);
    EXPECT_EQ(reads(img, 140, 37, "GREATEST ACES ", true), "GREATEST ACES ");
    EXPECT_EQ(reads(img, 150, 35, "1  C", true), "1  C");
    EXPECT_EQ(reads(img, 150, 47, "   11", true), "   11");
    EXPECT_EQ(reads(img, 158, 35, "2  FALCON", true), "2  FALCON");
    EXPECT_EQ(reads(img, 50, 32, "USE ", false), "USE ");
    EXPECT_TRUE(cell_is(img, 50, 37, 0x1A, false));  // the ROM font's right arrow
    EXPECT_TRUE(cell_is(img, 50, 39, 0x1B, false));  // and its left arrow
}

TEST(HercScreensHeadless, SaveScreenListsTheSlots) {
    RunOptions o;
    o.program = vrk_test::Program::herc;
    o.stop_pass = 5;
    const long long t5 = vrk_test::run_headless(o).value("sim_ms");
    const std::string keys = "p5 Ctrl down\np5 S down\nt" + std::to_string(t5 + 300) + " S up\nt" +
                             std::to_string(t5 + 300) + " Ctrl up\n";
    const RunResult r = shot_at("COMBAT PILOT", keys, t5 + 1500);
    const Image img = vrk_test::read_png(r.shot_path);
    EXPECT_EQ(reads(img, 50, 30, "USE ", false), "USE ");
    EXPECT_TRUE(cell_is(img, 50, 35, 0x18, false));  // up arrow
    EXPECT_TRUE(cell_is(img, 50, 37, 0x19, false));  // down arrow
    EXPECT_EQ(reads(img, 70, 30, "PRESS ESC TO RETURN TO GAME ", false), "PRESS ESC TO RETURN TO GAME ");
    for (int n = 2; n <= 5; ++n) {
        const int row = 160 + 8 * (n - 1);
        EXPECT_TRUE(cell_is(img, row, 37, static_cast<char>('0' + n), true)) << n;
        EXPECT_EQ(reads(img, row, 40, "GAME    .DAT", true), "GAME    .DAT") << n;
    }
}

}  // namespace
