// Score, debrief and "GREATEST ACES" table: the steps inside the front end
// that the public routines (frontend.h) are built from.
#pragma once

#include <cstdint>

#include "core/build.h"
#include "core/game_state.h"

// GEO POINT: a value of the jet's position, 0 outside the block grid.
std::uint16_t geo_point();
// score := GEO POINT plus 50 an aircraft, 20 a SAM site and 20 a tank.
void score_compute();

// Puts `score` into the first row whose score is lower, moving the rows
// below down (the last one is lost), names it "A" and 7 blanks and zeroes
// `score`. Gives the row, or -1 when the score took no row.
int aces_table_insert();
void aces_name_edit();
void aces_cursor_toggle();
void aces_prompt_draw();

// The name glyph after up (next) or down (previous): blank, A..Z, blank.
std::uint8_t aces_glyph_next(std::uint8_t glyph);
std::uint8_t aces_glyph_previous(std::uint8_t glyph);

// Screen places of the table (CGA: line, byte column; Hercules: pixel row,
// byte column).
inline constexpr std::uint16_t kAcesFirstLine = kHerculesBuild ? 150 : 90;
inline constexpr std::uint16_t kAcesLineStep = 8;
inline constexpr std::uint16_t kAcesFirstGlyphColumn = kHerculesBuild ? 36 : 31;
inline constexpr std::uint16_t kAcesNameFirstColumn = kAcesFirstGlyphColumn + kAcesLabelGlyphs;  // 34 / 39
inline constexpr std::uint16_t kAcesNameLastColumn = kAcesNameFirstColumn + 7;                    // 41 / 46
inline constexpr std::uint16_t kAcesScoreColumn = kHerculesBuild ? 48 : 43;
inline constexpr std::uint16_t kAcesTitleLine = kHerculesBuild ? 140 : 70;
inline constexpr std::uint16_t kAcesTitleColumn = kHerculesBuild ? 37 : 32;

// Turns the lit digits of a value printed by number_or5 dark like the
// text: 10 bytes by 8 lines from half-pixel x on the value's line.
void value_area_toggle(std::uint16_t line, std::uint16_t x);
