// The rules of the game logic that the Hercules build has of its own: the
// fuel burn at PILOT, the frame counter at a new flight, the places and
// tables of the menus, debrief, aces table, slot screens and message line,
// the demo buffer and the slot files' open mode.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/game_state.h"
#include "display/glyph_codes.h"
#include "flight/end_reason.h"
#include "flight/flight.h"
#include "frontend/demo_buffer.h"
#include "frontend/menus.h"
#include "frontend/score.h"
#include "frontend/slot_files.h"
#include "instruments/messages.h"
#include "instruments/threat_scope.h"
#include "support/game_machine.h"

namespace {

// Holds the Hercules build's own constants, tables and small rules to exact values, so that a
// change to a shared table or routine shows up here. Cases that work on the game state first
// construct a GameMachine with the Hercules adapter, then set fields of gs, call one routine and
// read the result back. The others read constants and lookup tables directly and need no machine.
// Two helpers make the values comparable: one reads a zero-terminated byte string, the other turns
// a glyph code into a font character.
std::string text_of(const std::uint8_t* s) { return reinterpret_cast<const char*>(s); }

// The ROM font's character for a glyph code (code + 0x37, modulo 256).
constexpr std::uint8_t font_char(std::uint8_t code) { return static_cast<std::uint8_t>(code + 0x37); }

TEST(HercLogic, FuelBurnIgnoresThePilotSkill) {
    vrk_test::GameMachine m(vrk_test::with_display_data(pc::Adapter::hercules));
    // The burn changes the fuel in place, so throttle and fuel are set again for each skill. One
    // call takes 248 * 16 + 2 = 3970, leaving 6030; starting at 10000 keeps the low word from
    // running below zero.
    for (std::uint16_t skill : {0, 1, 2}) {
        auto& p = gs.flight.player_aircraft;
        gs.frontend.game_options.skill_level = skill;
        p.throttle = 0xF800;
        p.fuel.high = 0xF8;
        p.fuel.low = 10000;
        fuel_burn();
        EXPECT_EQ(p.fuel.low, 10000 - (0xF8 * 16 + 2)) << skill;
    }
}

TEST(HercLogic, NewFlightLeavesTheFrameCounterRunning) {
    vrk_test::GameMachine m(vrk_test::with_display_data(pc::Adapter::hercules));
    // 777 stands for a count already under way; a reset would replace it. The altitude check then
    // proves that the setup did run.
    gs.core.frame_counter = 777;
    new_flight_setup();
    EXPECT_EQ(gs.core.frame_counter, 777);
    EXPECT_EQ(gs.flight.player_aircraft.altitude, 64);
}

TEST(HercLogic, MenuRectanglesAndHighlightHeights) {
    // Entries 0 to 8 form a grid of three by three, with columns 22 apart and rows 56 apart; a
    // width of 20 leaves two columns between neighbours. Entries 9 to 15 are one stack of wide
    // rows whose steps are 35, 32, 32, 32, 32 and 33, so their places cannot be worked out from a
    // fixed pitch.
    const struct {
        int entry;
        std::uint16_t x, y, width;
    } rows[] = {{0, 13, 132, 20}, {1, 35, 132, 20}, {2, 57, 132, 20}, {3, 13, 188, 20}, {4, 35, 188, 20},
                {5, 57, 188, 20}, {6, 13, 244, 20}, {7, 35, 244, 20}, {8, 57, 244, 20}, {9, 11, 100, 69},
                {10, 11, 135, 69}, {11, 11, 167, 69}, {12, 11, 199, 69}, {13, 11, 231, 69}, {14, 11, 263, 69},
                {15, 11, 296, 69}};
    for (const auto& r : rows) {
        EXPECT_EQ(menu_rects[r.entry].x, r.x) << r.entry;
        EXPECT_EQ(menu_rects[r.entry].y, r.y) << r.entry;
        EXPECT_EQ(menu_rects[r.entry].width, r.width) << r.entry;
        EXPECT_EQ(menu_rects[r.entry].spare, 0) << r.entry;
    }
    // Heights are constants apart from the table. 41 lines stay below the grid's step of 56, and
    // 25 below the stack's smallest step of 32.
    EXPECT_EQ(kMenu1Lines, 41);
    EXPECT_EQ(kMenu2Lines, 41);
    EXPECT_EQ(kMissionRowLines, 25);
}

TEST(HercLogic, HighlightSetsTheBoxVariables) {
    vrk_test::GameMachine m(vrk_test::with_display_data(pc::Adapter::hercules));
    // The arguments run height, width, column. Their values differ, so a swapped pair would fail,
    // and the column must reach both the box and the highlight rectangle.
    highlight_rect_set(41, 20, 35);
    EXPECT_EQ(gs.display.box_height, 41);
    EXPECT_EQ(gs.display.box_width, 20);
    EXPECT_EQ(gs.display.box_column, 35);
    EXPECT_EQ(gs.display.highlight_rect.highlight_rect_x, 35);
}

TEST(HercLogic, DebriefReasonLines) {
    EXPECT_EQ(std::string(kCrashHeadingHercules), "REASON FOR CRASH ");
    // The column is stored for each reason and does not follow from the length: codes 1 and 3 both
    // have 16 characters but start at 33 and 34. Trailing blanks, as in code 8, are part of the
    // text and are compared too.
    const struct {
        std::uint8_t code;
        const char* text;
        std::uint8_t column;
    } rows[] = {{1, "WINGS RIPPED OFF", 33},
                {2, "HIT GROUND. RATE OF DESCENT TOO FAST", 25},
                {3, "UNDERCARRIAGE UP", 34},
                {4, "BANK ANGLE TOO STEEP", 31},
                {5, "BOGGY GROUND", 35},
                {6, "TOO FAST ON UNPREPARED GROUND", 27},
                {7, "HOME BASE DESTROYED", 31},
                {8, "ENEMY FIRE    ", 36},
                {9, "EJECT", 39},
                {10, "HIT MOUNTAIN", 36}};
    for (const auto& r : rows) {
        EXPECT_EQ(std::string(end_reason_line(r.code).text), r.text) << int(r.code);
        EXPECT_EQ(end_reason_line(r.code).column, r.column) << int(r.code);
    }
}

TEST(HercLogic, AcesTableAndSlotScreenPlaces) {
    // The name columns are inclusive: 39 to 46 gives eight letters, and column 47 stays free
    // before the score at 48.
    EXPECT_EQ(kAcesTitleLine, 140);
    EXPECT_EQ(kAcesTitleColumn, 37);
    EXPECT_EQ(kAcesFirstLine, 150);
    EXPECT_EQ(kAcesFirstGlyphColumn, 36);
    EXPECT_EQ(kAcesNameFirstColumn, 39);
    EXPECT_EQ(kAcesNameLastColumn, 46);
    EXPECT_EQ(kAcesScoreColumn, 48);
    EXPECT_EQ(kSlotFirstLine, 160);
    EXPECT_EQ(kSlotNumberColumn, 37);
    // The name column is one less than the first letter's, which fits a text printer that starts
    // one column on. Letters 41 to 48 again make eight.
    EXPECT_EQ(kSlotNameColumn, 40);
    EXPECT_EQ(kSlotFirstLetterX, 41);
    EXPECT_EQ(kSlotLastLetterX, 48);
    EXPECT_EQ(kSlotCursorLines, 7);
    EXPECT_EQ(kOpenMode, 0);  // the lists and slot files open read-only
}

TEST(HercLogic, RomFontGlyphCodes) {
    // The sum wraps, so each character fixes one code: 0x18 - 0x37 gives 0xE1 for the up arrow.
    EXPECT_EQ(font_char(glyph::kFontArrowUp), 0x18);
    EXPECT_EQ(font_char(glyph::kFontArrowDown), 0x19);
    EXPECT_EQ(font_char(glyph::kFontArrowRight), 0x1A);
    EXPECT_EQ(font_char(glyph::kFontArrowLeft), 0x1B);
    EXPECT_EQ(font_char(glyph::kFontMinus), '-');
    EXPECT_EQ(font_char(glyph::kFontPlus), '+');
}

TEST(HercLogic, OneLineMessages) {
    // The three leading blanks belong to the message. The blank message is 24 spaces, as wide as
    // the message line, so printing it clears every cell.
    EXPECT_EQ(text_of(message_text(kMsgCollision)), "   COLLISION PREDICTED");
    EXPECT_EQ(text_of(message_text(kMsgBlank)), std::string(24, ' '));
}

TEST(HercLogic, ThreatScopePlaces) {
    // These x values are dots, not byte columns: 0x217 is 535, far beyond the 90 bytes of a row.
    // The fighter column lies 35 dots right of the home position and the missile column 32 left of
    // it, with the home row on the centre line.
    EXPECT_EQ(kScope.fighter_home.x, 0x217);
    EXPECT_EQ(kScope.fighter_home.y, 0xF0);
    EXPECT_EQ(kScope.missile_home.x, 0x217);
    EXPECT_EQ(kScope.fighter_column, 0x23A);
    EXPECT_EQ(kScope.missile_column, 0x1F7);
    EXPECT_EQ(kScope.centre_line, 0xF0);
    EXPECT_EQ(kScope.clear_dots, 22);
    EXPECT_EQ(kScope.fighter_offset_max, 22);
}

TEST(HercLogic, DemoBufferOffsets) {
    // Guards the layout: a member placed ahead of the key states would shift them from offset 0.
    // The area's two bounds lie 3000 bytes apart.
    EXPECT_EQ(offsetof(DemoBuffer, previous_key_states), 0u);
    EXPECT_EQ(kDemoAreaStart, 83);
    EXPECT_EQ(kDemoAreaEnd, 3083);
}

}  // namespace
