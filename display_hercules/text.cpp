// Text in the 8 by 8 font of the ROM BIOS: one character cell lit into both
// pages or dark into the back page, the string and number printers, and the
// one-line message line.
#include "core/game_state.h"
#include "display/display.h"
#include "display/glyph_codes.h"
#include "display_hercules/herc.h"

namespace {

constexpr std::uint16_t kFontSeg = 0xF000;
constexpr std::uint16_t kFontOff = 0xFA6E;
constexpr std::uint16_t kMessageRow = 333;
constexpr int kCellRows = 8;

// Digits and the blank have characters of their own; every other code c is
// character c + 0x37, which gives the capitals for the letter codes.
std::uint8_t font_char(std::uint8_t glyph) {
    if (glyph <= 9) return static_cast<std::uint8_t>(glyph + 0x30);
    if (glyph == glyph::kBlank) return 0x20;
    return static_cast<std::uint8_t>(glyph + 0x37);
}

// The character's 8 rows into glyph_buffer, read from the ROM every time
// (the offset wraps inside the ROM's segment, as the processor's does).
void glyph_fetch(std::uint8_t glyph) {
    const std::uint16_t at = static_cast<std::uint16_t>(kFontOff + 8 * font_char(glyph));
    for (int r = 0; r < kCellRows; ++r)
        gs.display.glyph_buffer[r] = machine().read8(kFontSeg, static_cast<std::uint16_t>(at + r));
}

// glyph_buffer into the cell, through the glyph row table (which the view
// shake never exchanges). Rows past the tables are left out.
void cell_store(std::uint8_t* pg, std::uint16_t row, std::uint16_t column, std::uint8_t invert) {
    const DisplayData& d = gs.display;
    for (int r = 0; r < kCellRows; ++r) {
        const std::uint32_t y = static_cast<std::uint32_t>(row) + r;
        if (!herc::row_in_tables(y)) break;
        herc::page_byte(pg, d.text_row_offsets[y], column) = static_cast<std::uint8_t>(d.glyph_buffer[r] ^ invert);
    }
}

}  // namespace

namespace herc {

void draw_glyph(std::uint16_t row, std::uint16_t column, std::uint8_t glyph) {
    glyph_fetch(glyph);
    cell_store(front(), row, column, 0x00);
    cell_store(back(), row, column, 0x00);
}

void draw_glyph_inverted(std::uint16_t row, std::uint16_t column, std::uint8_t glyph) {
    glyph_fetch(glyph);
    cell_store(back(), row, column, 0xFF);
}

}  // namespace herc

void glyph_put(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) { herc::draw_glyph(line, column, glyph); }

void dark_glyph_draw(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) {
    herc::draw_glyph_inverted(line, column, glyph);
}

void view_dark_glyph_draw(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) {
    herc::draw_glyph_inverted(line, column, glyph);
}

// Both printers advance the column before each glyph; this build has no
// second message line, so no byte but 0 is special.
void panel_text_print(std::uint16_t line, std::uint16_t column, const std::uint8_t* text) {
    for (; *text != 0; ++text) herc::draw_glyph(line, ++column, glyph_of_text_byte(*text));
}

void dark_text_draw(std::uint16_t line, std::uint16_t column, const std::uint8_t* text) {
    for (; *text != 0; ++text) herc::draw_glyph_inverted(line, ++column, glyph_of_text_byte(*text));
}

// One line at row 333: the first glyph lands at column - 29.
void message_line_print(std::uint16_t column, const std::uint8_t* text) {
    column = static_cast<std::uint16_t>(column - 30);
    for (; *text != 0; ++text) herc::draw_glyph(kMessageRow, ++column, glyph_of_text_byte(*text));
}

void number_put5(std::uint16_t line, std::uint16_t column, std::uint16_t value) {
    const auto g = number5_glyphs(value, 0);
    for (int i = 0; i < 5; ++i) herc::draw_glyph(line, static_cast<std::uint16_t>(column + i), g[i]);
}

void view_number5(std::uint16_t line, std::uint16_t column, std::uint16_t value) {
    const auto g = number5_glyphs(value, glyph::kBlank);
    for (int i = 0; i < 5; ++i) herc::draw_glyph_inverted(line, static_cast<std::uint16_t>(column + i), g[i]);
}

// In this build the same as view_number5: dark digits in lit cells, blank
// cells in front.
void number_or5(std::uint16_t line, std::uint16_t column, std::uint16_t value) { view_number5(line, column, value); }
