// The name entry of the row a score has just taken in the aces table: arrows
// move the cursor over the eight name glyphs and step the letter under it,
// Enter ends the entry.
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "display/glyph_codes.h"
#include "frontend/menus.h"
#include "frontend/score.h"

namespace {

using glyph::kArrowDown;
using glyph::kArrowLeft;
using glyph::kArrowRight;
using glyph::kArrowUp;
using glyph::kBackground;
using glyph::kBlank;
using glyph::kLetterA;
using glyph::kLetterZ;

enum MenuEvent { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };

const std::uint8_t kPromptMove[] = "USE     FOR LEFT AND RIGHT ";
const std::uint8_t kPromptChange[] = "USE     TO CHANGE A LETTER ";

// Prompt places: the two lines (line, column) and the four arrows (line,
// column, glyph): the panel font's arrows in the CGA build, the ROM font's in
// the Hercules build.
struct GlyphAt {
    std::uint16_t line, column;
    std::uint8_t glyph;
};
struct PromptPlaces {
    std::uint16_t move_line, change_line, column;
    GlyphAt arrows[4];
};
constexpr PromptPlaces kPromptCga = {
    20, 33, 25, {{20, 30, kArrowLeft}, {20, 32, kArrowRight}, {33, 30, kArrowUp}, {33, 32, kArrowDown}}};
constexpr PromptPlaces kPromptHercules = {50, 60, 32,
                                          {{50, 37, glyph::kFontArrowRight},
                                           {50, 39, glyph::kFontArrowLeft},
                                           {63, 37, glyph::kFontArrowDown},
                                           {63, 39, glyph::kFontArrowUp}}};
constexpr const PromptPlaces& kPrompt = kHerculesBuild ? kPromptHercules : kPromptCga;

// The name glyph under the cursor; the name lies inside the table.
std::uint8_t& cursor_glyph() {
    const AcesEntry& e = gs.frontend.aces_entry;
    auto* table = reinterpret_cast<std::uint8_t*>(gs.frontend.aces_table.rows);
    return table[e.name_offset + (e.cursor_column - kAcesNameFirstColumn)];
}

void cursor_redraw() {
    const AcesEntry& e = gs.frontend.aces_entry;
    glyph_put(e.inserted_line, e.cursor_column, kBackground);
    dark_glyph_draw(e.inserted_line, e.cursor_column, cursor_glyph());
    aces_cursor_toggle();
}

bool take(std::uint8_t& event) {
    if (event == 0) return false;
    event = 0;
    return true;
}

// The Hercules build reads the arrows as raw key states and clears them, so
// a key held down repeats at the keyboard's rate.
bool take_key(KeyIndex k) {
    if (!key_held(k)) return false;
    key_store(k, 0);
    return true;
}

bool left_pressed() { return kHerculesBuild ? take_key(kKeyZ) : take(gs.core.controls.menu_events[kLeft]); }
bool right_pressed() { return kHerculesBuild ? take_key(kKeyX) : take(gs.core.controls.menu_events[kRight]); }
bool up_pressed() { return kHerculesBuild ? take_key(kKeyQuote) : take(gs.core.controls.menu_events[kUp]); }
bool down_pressed() { return kHerculesBuild ? take_key(kKeySlash) : take(gs.core.controls.menu_events[kDown]); }

bool ctrl_q() { return key_held(kKeyCtrl) && key_held(kKeyQ); }

}  // namespace

std::uint8_t aces_glyph_next(std::uint8_t glyph) {
    if (glyph >= kLetterA && glyph < kLetterZ) return static_cast<std::uint8_t>(glyph + 1);
    if (glyph == kLetterZ) return kBlank;
    return kLetterA;
}

std::uint8_t aces_glyph_previous(std::uint8_t glyph) {
    if (glyph > kLetterA && glyph <= kLetterZ) return static_cast<std::uint8_t>(glyph - 1);
    if (glyph == kLetterA) return kBlank;
    return kLetterZ;
}

// CGA: the 1 byte by 6 lines cell at the cursor, inverted. Hercules: the
// 7-row cell in the page front_page does not name, which inside the aces
// table's bracket of toggles is the page on display.
void aces_cursor_toggle() {
    const AcesEntry& e = gs.frontend.aces_entry;
    if constexpr (kHerculesBuild) {
        back_page_rect_invert();
        return;
    }
    highlight_rect_set(6, 1, static_cast<std::uint16_t>(e.cursor_column << 3));
    rect_invert(e.inserted_line);
}

void aces_prompt_draw() {
    // The title box is cleared in the page on display; inside the aces
    // table's bracket of toggles that takes a pair of its own.
    toggle_front_page();
    title_box_clear();
    panel_text_print(kPrompt.move_line, kPrompt.column, kPromptMove);
    panel_text_print(kPrompt.change_line, kPrompt.column, kPromptChange);
    for (const GlyphAt& a : kPrompt.arrows) glyph_put(a.line, a.column, a.glyph);
    toggle_front_page();
}

void aces_name_edit() {
    AcesEntry& e = gs.frontend.aces_entry;
    // Only a name inside the table can be edited.
    if (e.name_offset > kAcesRows * kAcesRowGlyphs - 8) return;
    aces_prompt_draw();
    e.cursor_column = kAcesNameFirstColumn;
    dark_glyph_draw(e.inserted_line, e.cursor_column, cursor_glyph());
    aces_cursor_toggle();
    if constexpr (kHerculesBuild)
        for (std::uint8_t& ev : gs.core.controls.menu_events) ev = 0;
    for (;;) {
        controls_read();
        if (ctrl_q()) quit_entry();
        if (left_pressed()) {
            if (e.cursor_column > kAcesNameFirstColumn) {
                aces_cursor_toggle();
                --e.cursor_column;
            }
            cursor_redraw();
        }
        if (right_pressed()) {
            if (e.cursor_column < kAcesNameLastColumn) {
                aces_cursor_toggle();
                ++e.cursor_column;
            }
            cursor_redraw();
        }
        if (up_pressed()) {
            cursor_glyph() = aces_glyph_next(cursor_glyph());
            cursor_redraw();
        }
        if (down_pressed()) {
            cursor_glyph() = aces_glyph_previous(cursor_glyph());
            cursor_redraw();
        }
        if (key_held(kKeyEnter)) {
            // Hercules: the cell is inverted once more by rect_invert, in the
            // page front_page names.
            if constexpr (kHerculesBuild) rect_invert(e.inserted_line);
            else aces_cursor_toggle();
            return;
        }
        machine().poll();
    }
}
