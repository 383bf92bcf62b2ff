// Shared set-up for the instrument tests: a machine with the CGA build's data
// loaded, and readers that turn screen and view bytes back into text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/pc_access.h"
#include "data/cga_art.h"
#include "display_cga/render_segment.h"
#include "display/glyph_codes.h"
#include "support/game_machine.h"

namespace instr_test {

class InstrumentsTest : public ::testing::Test {
protected:
    vrk_test::GameMachine machine_;

    void SetUp() override { machine_.start(vrk_test::with_display_data()); }
    void TearDown() override { machine_.stop(); }
};

// --- screen memory ----------------------------------------------------------
inline std::uint8_t* screen_at(int line, int column) {
    const std::uint32_t off = (line & 1) * 0x2000u + 80u * (line >> 1) + column;
    return machine().ram() + 0xB8000 + off;
}

inline std::vector<std::uint8_t> screen_copy() {
    const std::uint8_t* s = machine().ram() + 0xB8000;
    return std::vector<std::uint8_t>(s, s + 0x4000);
}

// The rectangle of the left panel display under the stores window.
inline std::vector<std::uint8_t> left_display_copy() {
    std::vector<std::uint8_t> out;
    for (int y = 132; y < 181; ++y)
        for (int c = 6; c < 20; ++c) out.push_back(*screen_at(y, c));
    return out;
}

// A glyph code back as the character it stands for ('?' for none).
inline char glyph_char(int g) {
    if (g >= 0 && g <= 9) return static_cast<char>('0' + g);
    if (g >= 10 && g <= 35) return static_cast<char>('A' + g - 10);
    if (g == 42) return ':';
    if (g == 43) return ' ';
    if (g == 49) return '-';
    if (g == 50) return '+';
    if (g < 0) return '?';
    return '#';
}

// Whether the cell at (line, column) holds panel-font glyph g.
inline bool screen_glyph_is(int line, int column, int g) {
    line &= ~1;
    for (int k = 0; k < 3; ++k) {
        if (*screen_at(line + 2 * k, column) != cga_panel_font[3 * g + k] ||
            *screen_at(line + 2 * k + 1, column) != cga_panel_font[153 + 3 * g + k])
            return false;
    }
    return true;
}

// The glyph code put at (line, column) by glyph_put, or -1.
inline int screen_glyph(int line, int column) {
    for (int g = 0; g < static_cast<int>(kGlyphCount); ++g)
        if (screen_glyph_is(line, column, g)) return g;
    return -1;
}

// The text at (line, column ...) read back against the text expected: a
// cell holding the expected glyph reads as that character (so glyphs that
// look alike, such as O and 0, cannot confuse the reading); any other cell
// reads as whatever glyph it holds.
inline std::string screen_reads(int line, int first_column, const std::string& expected) {
    std::string s;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int column = first_column + static_cast<int>(i);
        s += screen_glyph_is(line, column, glyph_code_of(expected[i])) ? expected[i]
                                                                       : glyph_char(screen_glyph(line, column));
    }
    return s;
}

// Whether the cell at (line, column) holds lamp glyph g (some lamp glyphs
// may look alike, so a cell is compared with the one expected).
inline bool screen_lamp_is(int line, int column, int g) {
    line &= ~1;
    for (int k = 0; k < 4; ++k) {
        if (*screen_at(line + 2 * k, column) != cga_pointer_glyphs[4 * g + k] ||
            *screen_at(line + 2 * k + 1, column) != cga_pointer_glyphs[44 + 4 * g + k])
            return false;
    }
    return true;
}

// --- the view ----------------------------------------------------------------
inline void view_fill_lit() {
    for (int y = 0; y < 110; ++y)
        for (int c = 0; c < 80; ++c) render_segment[rs::view_offset(y, c)] = 0xFF;
}

inline std::vector<std::uint8_t> view_copy() {
    std::vector<std::uint8_t> v;
    for (int y = 0; y < 110; ++y)
        for (int c = 0; c < 80; ++c) v.push_back(render_segment[rs::view_offset(y, c)]);
    return v;
}

// Whether the view cell at (line, column) holds glyph g drawn dark on lit.
inline bool view_glyph_is(int line, int column, int g) {
    line &= ~1;
    for (int k = 0; k < 3; ++k) {
        if (render_segment[rs::view_offset(line + 2 * k, column)] !=
                static_cast<std::uint8_t>(~cga_panel_font[3 * g + k]) ||
            render_segment[rs::view_offset(line + 2 * k + 1, column)] !=
                static_cast<std::uint8_t>(~cga_panel_font[153 + 3 * g + k]))
            return false;
    }
    return true;
}

// The glyph drawn dark at (view line, column) on a lit view, or -1.
inline int view_glyph(int line, int column) {
    for (int g = 0; g < static_cast<int>(kGlyphCount); ++g)
        if (view_glyph_is(line, column, g)) return g;
    return -1;
}

// As screen_reads, for dark glyphs in a lit view ('-' the short dash).
inline std::string view_reads(int line, int first_column, const std::string& expected) {
    std::string s;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int column = first_column + static_cast<int>(i);
        const char c = expected[i];
        const int code = c == '-' ? glyph::kShortDash : c == '+' ? glyph::kPlus : glyph_code_of(c);
        s += view_glyph_is(line, column, code) ? c : glyph_char(view_glyph(line, column));
    }
    return s;
}

}  // namespace instr_test
