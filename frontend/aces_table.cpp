// The "GREATEST ACES" table: its built-in contents, the insertion of the
// last score and the table screen.
#include <cstring>

#include "display/glyph_codes.h"
#include "display/display.h"
#include "frontend/frontend.h"
#include "frontend/score.h"

namespace {

using glyph::kBlank;
using glyph::kLetterA;
constexpr std::uint16_t kBuiltInScore = 3;
constexpr std::uint16_t kRowValueAreaX = 330;  // half-pixels: byte column 41

// The names the table starts with.
constexpr char kDefaultNames[kAcesRows][9] = {
    "FALCON  ", "KESTREL ", "OSPREY  ", "CONDOR  ", "MERLIN  ",
    "RAVEN   ", "HAWK    ", "SWIFT   ", "HERON   ", "EAGLE   ",
};

std::uint8_t name_glyph(char c) { return glyph_of_text_byte(static_cast<std::uint8_t>(c)); }

const std::uint8_t* text(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

std::uint16_t row_line(int r) { return static_cast<std::uint16_t>(kAcesFirstLine + kAcesLineStep * r); }

void row_draw(int r) {
    const AcesTable& t = gs.frontend.aces_table;
    const std::uint16_t y = row_line(r);
    number_or5(y, kAcesScoreColumn, t.scores[r]);
    if constexpr (kCgaBuild) value_area_toggle(y, kRowValueAreaX);
    for (int i = 0; i < kAcesRowGlyphs; ++i)
        dark_glyph_draw(y, static_cast<std::uint16_t>(kAcesFirstGlyphColumn + i), t.rows[r][i]);
}

}  // namespace

void aces_table_start_values() {
    AcesTable& t = gs.frontend.aces_table;
    for (int r = 0; r < kAcesRows; ++r) {
        const int n = r + 1;
        std::uint8_t* row = t.rows[r];
        row[0] = static_cast<std::uint8_t>(n < 10 ? n : n / 10);
        row[1] = n < 10 ? kBlank : static_cast<std::uint8_t>(n % 10);
        row[2] = kBlank;
        for (int i = 0; i < 8; ++i) row[kAcesLabelGlyphs + i] = name_glyph(kDefaultNames[r][i]);
        t.scores[r] = kBuiltInScore;
    }
}

int aces_table_insert() {
    FrontendData& fe = gs.frontend;
    AcesTable& t = fe.aces_table;
    for (int r = 0; r < kAcesRows; ++r) {
        if (t.scores[r] >= fe.score) continue;  // an equal score goes below
        for (int k = kAcesRows - 1; k > r; --k) {
            std::memcpy(t.rows[k] + kAcesLabelGlyphs, t.rows[k - 1] + kAcesLabelGlyphs, 8);
            t.scores[k] = t.scores[k - 1];
        }
        t.scores[r] = fe.score;
        std::uint8_t* name = t.rows[r] + kAcesLabelGlyphs;
        name[0] = kLetterA;
        std::memset(name + 1, kBlank, 7);
        fe.score = 0;
        return r;
    }
    return -1;
}

void aces_table_show() {
    AcesEntry& e = gs.frontend.aces_entry;
    text_box_fill();
    e.inserted_line = 0;
    score_compute();
    // The dark glyphs of the Hercules build go to the page front_page does
    // not name: the bracket of toggles lands them in the page on display,
    // the name entry included.
    toggle_front_page();
    dark_text_draw(kAcesTitleLine, kAcesTitleColumn, text("GREATEST ACES "));
    // The score takes at most one row (the insertion zeroes it), so the
    // rows are drawn after it.
    const int r_new = aces_table_insert();
    if (r_new >= 0) {
        e.inserted_line = row_line(r_new);
        e.name_offset = static_cast<std::uint16_t>(r_new * kAcesRowGlyphs + kAcesLabelGlyphs);
    }
    for (int r = 0; r < kAcesRows; ++r) row_draw(r);
    if (e.inserted_line != 0) aces_name_edit();
    toggle_front_page();
}
