// Internals of the Hercules back-end shared between its files: page access,
// the hardware layer and the routines one part of the back-end calls in
// another. The game logic never includes this header.
#pragma once

#include <cstdint>

#include "core/game_state.h"
#include "core/pc_access.h"

namespace herc {

// --- pages -----------------------------------------------------------------------
// The 32 KB page at segment `seg` (0xB000 or 0xB800) in the machine's memory.
// Any other segment (a damaged saved game, or front_page before
// display_start) is taken as page 0 of the card, so a write never leaves the
// card's memory.
inline std::uint8_t* page(std::uint16_t seg) {
    const std::uint32_t base = (seg == kHercPage1) ? 0xB8000u : 0xB0000u;
    return machine().ram() + base;
}
inline std::uint16_t front_seg() { return gs.display.front_page; }
inline std::uint16_t back_seg() { return static_cast<std::uint16_t>(gs.display.front_page ^ 0x0800); }
inline std::uint8_t* front() { return page(front_seg()); }
inline std::uint8_t* back() { return page(back_seg()); }
// A page offset taken from a table of the data segment, kept inside the page.
inline std::uint16_t in_page(std::uint32_t off) { return static_cast<std::uint16_t>(off & 0x7FFF); }
// Byte `column` of the row that starts at page offset `row_off`, wrapped
// inside the page (row offsets come from tables a saved game brings back).
inline std::uint8_t& page_byte(std::uint8_t* pg, std::uint16_t row_off, std::uint32_t column) {
    return pg[in_page(row_off + column)];
}
// Rows past the row tables (348 and on) have no offset; nothing is drawn there.
inline bool row_in_tables(std::uint32_t y) { return y < static_cast<std::uint32_t>(kHercRows); }
// Offset of row y (0..347) by the card's layout.
constexpr std::uint16_t row_offset_of(int y) {
    return static_cast<std::uint16_t>(0x2000 * (y & 3) + 90 * (y >> 2));
}

// --- hardware layer (pages and modes) ------------------------------------------------
inline constexpr std::uint16_t kCrtcIndexPort = 0x3B4;
inline constexpr std::uint16_t kCrtcDataPort = 0x3B5;
inline constexpr std::uint16_t kModePort = 0x3B8;
inline constexpr std::uint16_t kStatusPort = 0x3BA;
inline constexpr std::uint16_t kConfigPort = 0x3BF;
// Written before every mode or page change: graphics allowed, page 1 enabled.
inline constexpr std::uint8_t kConfigGraphicsPage1 = 0x03;
void program_crtc(std::uint8_t mode, const std::uint8_t* crtc_table, std::uint16_t fill, std::uint16_t count);
void set_graphics_mode();
void set_text_mode();
void wait_vertical_retrace();
void show_page_0();
void show_page_1();
void clear_front_page();
// Fills the row tables, the shaken table and cga_row_offsets.
void row_tables_build();

// --- text ------------------------------------------------------------------------------
void draw_glyph(std::uint16_t row, std::uint16_t column, std::uint8_t glyph);
void draw_glyph_inverted(std::uint16_t row, std::uint16_t column, std::uint8_t glyph);

// --- sprites, panel, map and scope -----------------------------------------------------
// Builds nibble_double_tables and bit_reverse_table.
void sprite_tables_build();
// Copies the panel tables and pictures, the head-up marker masks and the
// sprite blocks (with sprite_set_pointers) from the build's art.
void panel_tables_load();
void map_symbol_draw(int symbol, std::int16_t x, std::int16_t row);
void map_symbol_erase(int symbol, std::int16_t x, std::int16_t row);
void clear_cga_dot(std::int16_t x, std::int16_t line);

// --- pictures, boxes, shake and frame ----------------------------------------------------
void stamp_cockpit_frame();
void roll_marks_draw();

}  // namespace herc
