// The score, the debrief, the aces table with its insertion and name entry,
// and the score line of the message line: exact rules and screen texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core.h"
#include "frontend/frontend.h"
#include "frontend/score.h"
#include "instruments_fixture.h"

using namespace instr_test;

namespace {

// Sets up a finished flight in the global gs (position, kills, end reason), calls the score,
// debrief and aces table functions directly, then reads back both gs and the screen bytes. Dark
// text on the text box gets its own readers, which compare screen bytes with the panel font. The
// fixtures build on each other: the first puts the aces table at its start values before a test,
// the second adds a working keyboard. Inputs must be in gs before the call that computes the
// score, and keys must be queued before aces_table_show, which runs the name entry to its end.
constexpr std::uint8_t kBlank = 43;

// Whether the cell holds glyph g drawn dark on the text box's colour 1.
bool dark_glyph_is(int line, int column, int g) {
    // A glyph is six lines high and starts on an even line, so an odd line is rounded down: 33 is
    // read as 32 to 37.
    line &= ~1;
    for (int k = 0; k < 3; ++k) {
        // 0x55 is four pixels of colour 1, and the font bits clear pixels to colour 0. The font
        // keeps the three even lines of a glyph at 3 * g and its three odd lines in a second half
        // from index 153.
        if (*screen_at(line + 2 * k, column) != static_cast<std::uint8_t>(0x55 & ~cga_panel_font[3 * g + k]) ||
            *screen_at(line + 2 * k + 1, column) !=
                static_cast<std::uint8_t>(0x55 & ~cga_panel_font[153 + 3 * g + k]))
            return false;
    }
    return true;
}

// Searches the font from code 0 and returns the first match, or -1 if the cell holds no dark
// glyph. Glyphs of the same shape therefore come back as the lowest code.
int dark_glyph(int line, int column) {
    for (int g = 0; g < static_cast<int>(kGlyphCount); ++g)
        if (dark_glyph_is(line, column, g)) return g;
    return -1;
}

// Dark text on the text box read back against the text expected ('-' is
// the short dash); see screen_reads.
std::string dark_reads(int line, int first_column, const std::string& expected) {
    std::string s;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int column = first_column + static_cast<int>(i);
        const char c = expected[i];
        const int code = c == '-' ? glyph::kShortDash : glyph_code_of(c);
        // The expected glyph is tried first, so a shape shared by two codes still counts as a
        // match. On a mismatch the glyph found goes into the result, and the failure message shows
        // what is on the screen.
        s += dark_glyph_is(line, column, code) ? c : glyph_char(dark_glyph(line, column));
    }
    return s;
}

// Reads the eight name glyphs from the table in memory, not from the screen, and skips the row
// label in front of them.
std::string name_of(int row) {
    std::string s;
    for (int i = 0; i < 8; ++i) s += glyph_char(gs.frontend.aces_table.rows[row][kAcesLabelGlyphs + i]);
    return s;
}

class FrontendScoreTest : public InstrumentsTest {
protected:
    // gs outlives a single test, so the table is refilled here; the tests below rely on ten rows
    // that score 3.
    void SetUp() override {
        InstrumentsTest::SetUp();
        aces_table_start_values();
    }
    // Sets the high words, which are what the geo point counts. The low words are deliberately not
    // zero: if z were rounded up, at(0, 0) would give 7 instead of 3.
    void at(std::uint16_t x_hi, std::uint16_t z_hi) {
        gs.flight.player_aircraft.x = static_cast<std::uint32_t>(x_hi) << 16 | 0x1234;
        gs.flight.player_aircraft.z = static_cast<std::uint32_t>(z_hi) << 16 | 0xFFFF;
    }
};

// The geo point is 8 * x + 4 * z + 3, so (15, 31) gives 120 + 124 + 3 = 247. Kills add 50, 20 and
// 20 points in the order of the Kills fields. With the timer at 2 the geo point is 0, where (5, 5)
// would otherwise give 63. In the last case 1311 * 50 + 3 = 65553 wraps to 17.
TEST_F(FrontendScoreTest, ScoreIsGeoPointPlusPointsPerKill) {
    struct Case {
        std::uint16_t x_hi, z_hi;
        std::uint8_t weak;
        Kills kills;
        std::uint16_t geo, score;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0}, 3, 3},
        {1, 2, 0, {0, 0, 0}, 19, 19},
        {15, 31, 0, {2, 1, 3}, 247, 247 + 100 + 20 + 60},
        {5, 5, 2, {1, 2, 0}, 0, 90},              // outside the grid: kill points only
        {0x2000, 0, 0, {0, 0, 0}, 3, 3},           // 8 x 0x2000 wraps to 0
        {0, 0, 0, {1311, 0, 0}, 3, static_cast<std::uint16_t>(3 + 65550)},  // 16-bit sum wraps
    };
    for (const Case& c : cases) {
        at(c.x_hi, c.z_hi);
        gs.instruments.foftrak_weak_timer = c.weak;
        gs.frontend.kills = c.kills;
        EXPECT_EQ(geo_point(), c.geo) << c.x_hi << "," << c.z_hi;
        score_compute();
        EXPECT_EQ(gs.frontend.score, c.score) << c.x_hi << "," << c.z_hi;
    }
}

TEST_F(FrontendScoreTest, BuiltInTableHasLabelsNamesAndScoresThree) {
    const AcesTable& t = gs.frontend.aces_table;
    for (int r = 0; r < kAcesRows; ++r) {
        EXPECT_EQ(t.scores[r], 3);
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t g = t.rows[r][kAcesLabelGlyphs + i];
            // Codes 10 to 35 are the letters A to Z. Names hold just these and the blank, the same
            // set the name entry steps through.
            EXPECT_TRUE((g >= 10 && g <= 35) || g == kBlank) << r;
        }
    }
    EXPECT_EQ(t.rows[0][0], 1);
    EXPECT_EQ(t.rows[0][1], kBlank);
    EXPECT_EQ(t.rows[0][2], kBlank);
    EXPECT_EQ(t.rows[8][0], 9);
    // The tenth label uses two digit glyphs, 1 and 0, so one blank is left before the name instead
    // of two.
    EXPECT_EQ(t.rows[9][0], 1);
    EXPECT_EQ(t.rows[9][1], 0);
    EXPECT_EQ(t.rows[9][2], kBlank);
}

// A row is taken only by a strictly higher score. On a tie the result is -1, and both the table
// and the score stay untouched.
TEST_F(FrontendScoreTest, ScoreEqualToEveryRowTakesNoRow) {
    const AcesTable before = gs.frontend.aces_table;
    gs.frontend.score = 3;
    EXPECT_EQ(aces_table_insert(), -1);
    EXPECT_EQ(std::memcmp(&before, &gs.frontend.aces_table, sizeof before), 0);
    EXPECT_EQ(gs.frontend.score, 3);
}

TEST_F(FrontendScoreTest, HigherScoreTakesRowOneAndRowTenIsLost) {
    // A copy, not a reference, because the insertion shifts the rows in place.
    const AcesTable before = gs.frontend.aces_table;
    gs.frontend.score = 500;
    EXPECT_EQ(aces_table_insert(), 0);
    const AcesTable& t = gs.frontend.aces_table;
    EXPECT_EQ(t.scores[0], 500);
    EXPECT_EQ(name_of(0), "A       ");
    EXPECT_EQ(gs.frontend.score, 0);  // no later row can take it
    for (int r = 1; r < kAcesRows; ++r) {
        EXPECT_EQ(t.scores[r], 3);
        // The old scores are equal, so the names alone prove that row r now holds what was in row
        // r - 1.
        EXPECT_EQ(std::memcmp(t.rows[r] + 3, before.rows[r - 1] + 3, 8), 0) << r;
    }
    // Labels belong to the position and must not move with the names, or the numbering would be
    // shuffled.
    for (int r = 0; r < kAcesRows; ++r) EXPECT_EQ(std::memcmp(t.rows[r], before.rows[r], 3), 0) << r;
}

// The second 40 passes 100, stops below the equal 40 and lands in row index 2; 41 then goes
// between 100 and the first 40.
TEST_F(FrontendScoreTest, EqualScoresOfLaterFlightsGoBelowEarlierOnes) {
    const std::uint16_t scores[] = {40, 100, 40, 41};
    const int rows[] = {0, 0, 2, 1};
    for (int i = 0; i < 4; ++i) {
        gs.frontend.score = scores[i];
        EXPECT_EQ(aces_table_insert(), rows[i]) << i;
        // A new name starts with A, so two rows with score 40 would look alike. The mark 10 + i
        // replaces that letter and travels with the row when later insertions push it down.
        gs.frontend.aces_table.rows[rows[i]][3] = static_cast<std::uint8_t>(10 + i);  // mark the name
    }
    const AcesTable& t = gs.frontend.aces_table;
    const std::uint16_t expect[] = {100, 41, 40, 40, 3};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(t.scores[r], expect[r]) << r;
    EXPECT_EQ(t.rows[0][3], 11);
    EXPECT_EQ(t.rows[1][3], 13);  // 41 went above both 40s
    EXPECT_EQ(t.rows[2][3], 10);  // the first 40
    EXPECT_EQ(t.rows[3][3], 12);  // the later 40 below it
}

// The letters and the blank form a ring of 27 glyphs. Blank is code 43, not 36, so plain adding or
// subtracting fails at both ends: after 35 comes 43, and after 43 comes 10.
TEST(FrontendScoreGlyphs, LettersStepThroughBlankBothWays) {
    struct Case {
        std::uint8_t glyph, next, previous;
    };
    const Case cases[] = {{kBlank, 10, 35}, {10, 11, kBlank}, {11, 12, 10}, {34, 35, 33}, {35, kBlank, 34}};
    for (const Case& c : cases) {
        EXPECT_EQ(aces_glyph_next(c.glyph), c.next) << int(c.glyph);
        EXPECT_EQ(aces_glyph_previous(c.glyph), c.previous) << int(c.glyph);
    }
}

// The score is 8 + 4 + 3 for the position plus 50 + 40 for the kills, 105. Clearing the block
// message timer keeps that message from timing out over the score shown in its place.
TEST_F(FrontendScoreTest, ScoreLineShowsScoreAndBlanksTheBlockMessage) {
    at(1, 1);
    gs.frontend.kills = Kills{1, 0, 2};
    gs.world.block_msg_timer = 9;
    score_show();
    EXPECT_EQ(screen_reads(132, 61, "SCORE 00105   "), "SCORE 00105   ");
    EXPECT_EQ(gs.frontend.score, 105);
    EXPECT_EQ(gs.frontend.score_display_timer, 15);
    EXPECT_EQ(gs.world.block_msg_timer, 0);
    score_erase();
    EXPECT_EQ(screen_reads(132, 61, "              "), "              ");
}

// The reason line starts at a column that depends on its text: 23 for this one of 35 characters,
// 33 for the 12 of BOGGY GROUND.
TEST_F(FrontendScoreTest, DebriefShowsReasonGeoPointAndKillCounts) {
    at(2, 3);  // GEO POINT 8 x 2 + 4 x 3 + 3 = 31
    gs.frontend.kills = Kills{2, 1, 4};
    gs.flight.end_reason = 2;
    debrief_show();
    EXPECT_EQ(dark_reads(160, 31, "REASON FOR CRASH:"), "REASON FOR CRASH:");
    EXPECT_EQ(dark_reads(170, 23, "HIT GROUND-RATE OF DESCENT TOO FAST"), "HIT GROUND-RATE OF DESCENT TOO FAST");
    EXPECT_EQ(dark_reads(70, 31, "MISSION INCOMPLETE"), "MISSION INCOMPLETE");
    struct Line {
        int line;
        const char* label;
        const char* value;
    };
    const Line lines[] = {{90, "GEO POINT", "00031"}, {110, "AIRCRAFT", "00002"}, {120, "SAM SITES", "00001"},
                          {130, "TANKS", "00004"}, {140, "TOTAL", "00007"}};  // TOTAL counts enemies
    for (const Line& l : lines) {
        EXPECT_EQ(dark_reads(l.line, 31, l.label), l.label);
        EXPECT_EQ(dark_reads(l.line, 43, l.value), l.value) << l.label;
        // The toggled area leaves the box's colour 1 around the digits.
        EXPECT_EQ(*screen_at(l.line, 41), 0x55);
        EXPECT_EQ(*screen_at(l.line + 7, 50), 0x55);
    }
}

// The position formula would give 320 + 160 + 3 = 483 here; the timer at 2 makes it 0, still
// printed with five digits.
TEST_F(FrontendScoreTest, DebriefOutsideTheGridShowsGeoPointZero) {
    at(40, 40);
    gs.instruments.foftrak_weak_timer = 2;
    gs.flight.end_reason = 5;
    debrief_show();
    EXPECT_EQ(dark_reads(170, 33, "BOGGY GROUND"), "BOGGY GROUND");
    EXPECT_EQ(dark_reads(90, 43, "00000"), "00000");
}

TEST_F(FrontendScoreTest, TableWithoutANewScoreShowsTheRowsAndNoNameEntry) {
    at(0, 0);  // score 3: equal to every row
    aces_table_show();
    EXPECT_EQ(gs.frontend.aces_entry.inserted_line, 0);
    EXPECT_EQ(dark_reads(70, 33, "GREATEST ACES "), "GREATEST ACES ");
    const AcesTable& t = gs.frontend.aces_table;
    for (int r = 0; r < kAcesRows; ++r) {
        const int line = 90 + 8 * r;
        const std::string label = r < 9 ? std::string(1, char('1' + r)) + "  " : "10 ";
        EXPECT_EQ(dark_reads(line, 31, label + name_of(r)), label + name_of(r));
        EXPECT_EQ(dark_reads(line, 43, "00003"), "00003");
        EXPECT_EQ(t.scores[r], 3);
    }
    // aces_table_show computes the score itself, and it stays in place because no row took it.
    EXPECT_EQ(gs.frontend.score, 3);
}

// The name entry with keys typed on the simulated keyboard.
class FrontendNameEntryTest : public FrontendScoreTest {
protected:
    void SetUp() override {
        FrontendScoreTest::SetUp();
        core_handlers_register();
        key_handler_install();
    }
    // Undoes the setup in reverse order, so the key handler is gone before the base fixture is
    // taken down.
    void TearDown() override {
        key_handler_restore();
        FrontendScoreTest::TearDown();
    }
    // Taps the keys (set-1 scan codes), 40 ms apart, then Enter.
    void type(std::initializer_list<std::uint8_t> scans) {
        // Key times are set ahead on the simulated clock, the first 10 ms from now. Two keys are
        // pressed at 10 and 50 ms, and Enter follows at 90 ms.
        pc::Nanos t = machine().now() + 10'000'000;
        for (std::uint8_t s : scans) {
            machine().key_byte(s, t);
            // In scan code set 1 a release is the press code with bit 7 set.
            machine().key_byte(static_cast<std::uint8_t>(s | 0x80), t + 20'000'000);
            t += 40'000'000;
        }
        // Enter ends the name entry; without it aces_table_show would keep waiting for keys.
        machine().key_byte(0x1C, t);
    }
};

// These are the set-1 codes of the quote, slash, Z and X keys, not of the cursor keys.
constexpr std::uint8_t kUp = 0x28, kDown = 0x35, kLeft = 0x2C, kRight = 0x2D;

// The name starts as A and seven blanks. From the second glyph, six of the eight moves right reach
// the last one and two have no effect, which leaves Z, B, five blanks and Y.
TEST_F(FrontendNameEntryTest, ArrowsEditTheNameAndStopAtBothEnds) {
    at(10, 0);  // score 83 takes row 1
    type({kDown,                                          // A to blank
          kDown,                                          // blank to Z
          kLeft,                                          // stays at the first glyph
          kRight, kUp,                                    // blank to A
          kUp,                                            // A to B
          kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight,  // stops at the last
          kDown, kDown});                                 // blank to Z to Y
    aces_table_show();
    const AcesEntry& e = gs.frontend.aces_entry;
    EXPECT_EQ(e.inserted_line, 90);
    EXPECT_EQ(e.name_offset, 3);
    // The name begins at column 34, after the three label glyphs from column 31, so its eighth
    // glyph is at 41.
    EXPECT_EQ(e.cursor_column, 41);
    EXPECT_EQ(name_of(0), "ZB     Y");
    EXPECT_EQ(gs.frontend.aces_table.scores[0], 83);
    // On screen: the edited name, the cursor toggled off at the end.
    EXPECT_EQ(dark_reads(90, 31, "1  ZB     Y"), "1  ZB     Y");
    EXPECT_EQ(dark_reads(90, 43, "00083"), "00083");
    // The prompt lines over the cleared title box, arrows in their gaps.
    EXPECT_EQ(screen_reads(20, 26, "USE "), "USE ");
    EXPECT_EQ(screen_glyph(20, 30), 48);
    EXPECT_EQ(screen_glyph(20, 32), 47);
    EXPECT_EQ(screen_reads(20, 34, "FOR LEFT AND RIGHT "), "FOR LEFT AND RIGHT ");
    EXPECT_EQ(screen_glyph(33, 30), 45);
    EXPECT_EQ(screen_glyph(33, 32), 46);
    EXPECT_EQ(screen_reads(33, 34, "TO CHANGE A LETTER "), "TO CHANGE A LETTER ");
}

// 83 falls below 90 into row index 2, drawn at 90 + 2 * 8 = 106. Its name offset counts from the
// start of the table, with 11 glyphs a row: 2 * 11 + 3 = 25. Two steps up turn A into C.
TEST_F(FrontendNameEntryTest, ALowerRowIsEditedInPlace) {
    gs.frontend.aces_table.scores[0] = 900;
    gs.frontend.aces_table.scores[1] = 90;
    at(10, 0);  // 83: below 90, above 3
    type({kUp, kUp});
    aces_table_show();
    EXPECT_EQ(gs.frontend.aces_entry.inserted_line, 106);
    EXPECT_EQ(gs.frontend.aces_entry.name_offset, 2 * 11 + 3);
    EXPECT_EQ(name_of(2), "C       ");
    EXPECT_EQ(dark_reads(106, 31, "3  C       "), "3  C       ");
}

}  // namespace
