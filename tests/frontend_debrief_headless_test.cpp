// The end of a flight through the real program: the debrief, the aces table
// with and without a new row, the name entry by keys, and the A key that
// holds the game with the score on the message line. Texts are read back
// from native screenshots.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/game_state.h"

#include "data/cga_art.h"
#include "display/glyph_codes.h"
#include "support/test_support.h"

namespace {

using vrk_test::Image;
using vrk_test::RunOptions;
using vrk_test::RunResult;

// Whether the 4 by 6 cell at (line, byte column) of a native shot shows
// glyph g: glyph pixels differ from the cell's background, which the
// glyph's blank fourth pixel column shows.
bool cell_is(const Image& img, int line, int column, int g) {
    line &= ~1;
    const std::uint32_t bg = img.at(column * 4 + 3, line);
    for (int n = 0; n < 6; ++n) {
        const std::uint8_t b = cga_panel_font[(n & 1) * 153 + 3 * g + (n >> 1)];
        for (int p = 0; p < 4; ++p) {
            const bool on = ((b >> (6 - 2 * p)) & 3) != 0;
            if (on != (img.at(column * 4 + p, line + n) != bg)) return false;
        }
    }
    return true;
}

// The text read back: expected characters where they are shown, '?' elsewhere.
std::string reads(const Image& img, int line, int column, const std::string& expected) {
    std::string s;
    for (std::size_t i = 0; i < expected.size(); ++i)
        s += cell_is(img, line, column + static_cast<int>(i), glyph_code_of(expected[i])) ? expected[i] : '?';
    return s;
}

// Lift off, go over to forward flight and fly north into block (0, 1).
const std::string kFlyNorth =
    "p15 3 down\np17 3 up\np18 P down\np82 P up\np200 Quote down\np220 Quote up\n"
    "p260 5 tap\np262 Slash down\np276 Slash up\n";

// Simulated milliseconds at which the flight's pass `pass` ended.
long long ms_at_pass(const std::string& keys, long long pass) {
    RunOptions o;
    o.keys = keys;
    o.stop_pass = pass;
    const RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r.value("sim_ms");
}

RunResult run_until(const std::string& keys, long long stop_ms) {
    RunOptions o;
    o.keys = keys;
    o.stop_ms = stop_ms;
    o.shot = true;
    o.shot_native = true;
    o.dump = true;
    RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

std::string at_ms(long long ms, const std::string& event) { return "t" + std::to_string(ms) + " " + event + "\n"; }

TEST(FrontendDebriefHeadless, EjectOnThePadThenTheTableWithoutANewRow) {
    const std::string eject = "p10 Esc tap\n";
    const long long t0 = ms_at_pass(eject, 9);
    // The crash noise lasts about two seconds before the debrief is drawn.
    const RunResult debrief = run_until(eject, t0 + 3000);
    EXPECT_EQ(debrief.value("end_reason"), 9);
    EXPECT_EQ(debrief.value("in_menus"), 1);
    const Image d = vrk_test::read_png(debrief.shot_path);
    ASSERT_EQ(d.width, 320);
    EXPECT_EQ(reads(d, 160, 31, "REASON FOR CRASH:"), "REASON FOR CRASH:");
    EXPECT_EQ(reads(d, 170, 34, "EJECT"), "EJECT");
    EXPECT_EQ(reads(d, 70, 31, "MISSION INCOMPLETE"), "MISSION INCOMPLETE");
    EXPECT_EQ(reads(d, 90, 31, "GEO POINT"), "GEO POINT");
    EXPECT_EQ(reads(d, 90, 43, "00003"), "00003");
    EXPECT_EQ(reads(d, 140, 31, "TOTAL"), "TOTAL");
    EXPECT_EQ(reads(d, 140, 43, "00000"), "00000");

    // Enter: the table. Score 3 equals every built-in score: no new row.
    const RunResult table = run_until(eject + at_ms(t0 + 3000, "Enter tap"), t0 + 4000);
    EXPECT_EQ(table.value("score"), 3);
    EXPECT_EQ(table.value("in_menus"), 1);
    const Image t = vrk_test::read_png(table.shot_path);
    EXPECT_EQ(reads(t, 70, 33, "GREATEST ACES "), "GREATEST ACES ");
    EXPECT_EQ(reads(t, 90, 31, "1  FALCON  "), "1  FALCON  ");
    EXPECT_EQ(reads(t, 162, 31, "10 EAGLE   "), "10 EAGLE   ");
    EXPECT_EQ(reads(t, 162, 43, "00003"), "00003");
    EXPECT_NE(reads(t, 20, 26, "USE"), "USE");  // no name entry
}

TEST(FrontendDebriefHeadless, AScoreThatTakesRowOneGetsItsNameByTheArrows) {
    const std::string flight = kFlyNorth + "p332 Esc tap\n";
    const long long t0 = ms_at_pass(flight, 331);
    long long t = t0 + 3000;
    std::string keys = flight + at_ms(t, "Enter tap");
    // Down twice (A, blank, Z), right, up twice (blank, A, B), then Enter.
    for (const char* k : {"Slash", "Slash", "X", "Quote", "Quote"}) keys += at_ms(t += 300, std::string(k) + " tap");
    const RunResult editing = run_until(keys, t + 200);
    Image img = vrk_test::read_png(editing.shot_path);
    EXPECT_EQ(editing.value("score"), 0);  // taken by the table
    EXPECT_EQ(reads(img, 20, 26, "USE"), "USE");
    EXPECT_EQ(reads(img, 20, 34, "FOR LEFT AND RIGHT"), "FOR LEFT AND RIGHT");
    EXPECT_EQ(reads(img, 33, 34, "TO CHANGE A LETTER"), "TO CHANGE A LETTER");
    EXPECT_EQ(reads(img, 90, 31, "1  Z"), "1  Z");  // B stands under the cursor
    EXPECT_EQ(reads(img, 90, 43, "00007"), "00007");  // GEO POINT 4 x 1 + 3
    EXPECT_EQ(reads(img, 98, 31, "2  FALCON  "), "2  FALCON  ");
    EXPECT_EQ(reads(img, 162, 31, "10 HERON   "), "10 HERON   ");  // EAGLE is gone

    // Enter ends the entry and also the table's wait: back in the menus,
    // where the new name stays for the next flight.
    keys += at_ms(t += 300, "Enter tap");
    const RunResult back = run_until(keys, t + 1000);
    img = vrk_test::read_png(back.shot_path);
    EXPECT_EQ(back.value("in_menus"), 1);
    EXPECT_NE(reads(img, 90, 31, "1  ZB      "), "1  ZB      ");  // the table is gone
    const std::vector<std::uint8_t> seg = vrk_test::read_file_bytes(back.dump_path);
    const std::size_t at = offsetof(GameState, frontend) + offsetof(FrontendData, aces_table);
    ASSERT_GE(seg.size(), at + sizeof(AcesTable));
    AcesTable table;
    std::memcpy(&table, seg.data() + at, sizeof table);
    const std::uint8_t row1[11] = {1, 43, 43, 35, 11, 43, 43, 43, 43, 43, 43};
    EXPECT_EQ(std::memcmp(table.rows[0], row1, 11), 0);
    EXPECT_EQ(table.scores[0], 7);
    EXPECT_EQ(table.scores[1], 3);
    EXPECT_EQ(table.rows[9][0], 1);  // the labels stay 1 to 10
    EXPECT_EQ(table.rows[9][1], 0);
}

TEST(FrontendDebriefHeadless, CtrlQInTheNameEntryQuits) {
    const std::string flight = kFlyNorth + "p332 Esc tap\n";
    const long long t0 = ms_at_pass(flight, 331);
    RunOptions o;
    o.keys = flight + at_ms(t0 + 3000, "Enter tap") + at_ms(t0 + 3500, "Ctrl down") + at_ms(t0 + 3500, "Q down");
    o.stop_ms = t0 + 60000;
    const RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_LT(r.value("sim_ms"), t0 + 4000);  // ended by the machine's restart
}

TEST(FrontendDebriefHeadless, TheAKeyHoldsTheGameWithTheScoreShown) {
    const long long t0 = ms_at_pass("", 20);
    const std::string keys = "p20 A tap\n" + at_ms(t0 + 5000, "A tap");
    const RunResult held = run_until(keys, t0 + 4000);
    EXPECT_EQ(held.value("passes"), 20);  // no pass runs while the game is held
    EXPECT_EQ(held.value("score"), 3);
    const Image img = vrk_test::read_png(held.shot_path);
    EXPECT_EQ(reads(img, 132, 61, "SCORE 00003"), "SCORE 00003");
    const RunResult after = run_until(keys, t0 + 7000);
    EXPECT_GT(after.value("passes"), 20);  // flying again after the second press
    EXPECT_EQ(after.value("end_reason"), 0);
}

}  // namespace
