// Glyphs of the 4 by 6 panel font and the 4 by 8 lamp glyphs, the string
// printers and the five-digit number printers.
#include "data/cga_art.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display/glyph_codes.h"
#include "display_cga/render_segment.h"

namespace {

// Both glyph tables store the even lines of all glyphs first, then the odd lines, so these are the
// offsets where the odd halves start.
constexpr std::size_t kFontOddTable = kGlyphCount * 3;
constexpr std::size_t kPointerOddTable = kPointerGlyphCount * 4;

// Byte n (0..5, in glyph line order) of a glyph; a code the font has not
// got is blank.
std::uint8_t font_byte(std::uint8_t glyph, int n) {
    if (glyph >= kGlyphCount) return 0;
    const std::size_t half = (n & 1) ? kFontOddTable : 0;
    return cga_panel_font[half + 3u * glyph + (n >> 1)];
}

std::uint8_t pointer_byte(std::uint8_t glyph, int n) {
    if (glyph >= kPointerGlyphCount) return 0;
    const std::size_t half = (n & 1) ? kPointerOddTable : 0;
    return cga_pointer_glyphs[half + 4u * glyph + (n >> 1)];
}

enum class GlyphOp { put, or_, dark };

// A zero glyph byte erases the cell under put, but leaves the screen unchanged under or_ and dark.
std::uint8_t apply(GlyphOp op, std::uint8_t screen, std::uint8_t glyph) {
    switch (op) {
        case GlyphOp::put: return glyph;
        case GlyphOp::or_: return static_cast<std::uint8_t>(screen | glyph);
        case GlyphOp::dark: return static_cast<std::uint8_t>(screen & ~glyph);
    }
    return screen;
}

// Six glyph lines from line (line AND 0xFFFE) on the screen.
void screen_glyph(std::uint16_t line, std::uint16_t column, std::uint8_t glyph, GlyphOp op) {
    const std::uint32_t top = line & 0xFFFEu;
    for (int n = 0; n < 6; ++n) {
        std::uint8_t& b = cga::screen_byte(cga::screen_offset(top + n, column));
        b = apply(op, b, font_byte(glyph, n));
    }
}

}  // namespace

void glyph_put(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) {
    screen_glyph(line, column, glyph, GlyphOp::put);
}

void glyph_or(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) {
    screen_glyph(line, column, glyph, GlyphOp::or_);
}

void dark_glyph_draw(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) {
    screen_glyph(line, column, glyph, GlyphOp::dark);
}

// Clears glyph pixels in view_buffer instead of on the screen; nothing is clipped, so view lines
// from 110 on land in the margins.
void view_dark_glyph_draw(std::uint16_t line, std::uint16_t column, std::uint8_t glyph) {
    const int top = line & 0xFFFE;
    for (int n = 0; n < 6; ++n) {
        const std::uint16_t at = rs::view_offset(top + n, column);
        render_segment[at] = static_cast<std::uint8_t>(render_segment[at] & ~font_byte(glyph, n));
    }
}

void lamp_glyph_put(std::uint16_t line, std::uint16_t column, std::uint8_t lamp_glyph) {
    const std::uint32_t top = line & 0xFFFEu;
    for (int n = 0; n < 8; ++n)
        cga::screen_byte(cga::screen_offset(top + n, column)) = pointer_byte(lamp_glyph, n);
}

void dark_text_draw(std::uint16_t line, std::uint16_t column, const std::uint8_t* text) {
    for (; *text != 0; ++text) {
        // The column advances before drawing, so the first character lands at column + 1.
        ++column;
        dark_glyph_draw(line, column, glyph_of_text_byte(*text));
    }
}

void panel_text_print(std::uint16_t line, std::uint16_t column, const std::uint8_t* text) {
    for (; *text != 0; ++text) {
        if (*text == 0xFF) {
            line = 140;
            column = 60;
            continue;
        }
        ++column;
        glyph_put(line, column, glyph_of_text_byte(*text));
    }
}

// The CGA build prints its message line with panel_text_print.
void message_line_print(std::uint16_t, const std::uint8_t*) {}

// Unlike the text printers, the first of the five glyphs lands at column itself.
void number_put5(std::uint16_t line, std::uint16_t column, std::uint16_t value) {
    const auto g = number5_glyphs(value, 0);
    for (int i = 0; i < 5; ++i) glyph_put(line, static_cast<std::uint16_t>(column + i), g[i]);
}

// Pixels already lit stay lit, so printing a different value over an old one mixes the two unless
// the cells are cleared first.
void number_or5(std::uint16_t line, std::uint16_t column, std::uint16_t value) {
    const auto g = number5_glyphs(value, 0);
    for (int i = 0; i < 5; ++i) glyph_or(line, static_cast<std::uint16_t>(column + i), g[i]);
}

// The digits are cut out as colour 0, so they show only where the view behind them has another
// colour.
void view_number5(std::uint16_t line, std::uint16_t column, std::uint16_t value) {
    const auto g = number5_glyphs(value, glyph::kBlank);
    for (int i = 0; i < 5; ++i) view_dark_glyph_draw(line, static_cast<std::uint16_t>(column + i), g[i]);
}
