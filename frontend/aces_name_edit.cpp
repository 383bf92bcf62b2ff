// The name entry of the row a score has just taken in the aces table: arrows
// move the cursor over the eight name glyphs and step the letter under it,
// Enter ends the entry.
#include "core/core.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "display/glyph_codes.h"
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

void aces_cursor_toggle() {
    const AcesEntry& e = gs.frontend.aces_entry;
    HighlightRect& r = gs.display.highlight_rect;
    r.highlight_rect_lines = 6;
    r.highlight_rect_width = 1;
    r.highlight_rect_x = static_cast<std::uint16_t>(e.cursor_column << 3);
    rect_invert(e.inserted_line);
}

void aces_prompt_draw() {
    title_box_clear();
    panel_text_print(20, 25, kPromptMove);
    glyph_put(20, 30, kArrowLeft);
    glyph_put(20, 32, kArrowRight);
    panel_text_print(33, 25, kPromptChange);
    glyph_put(33, 30, kArrowUp);
    glyph_put(33, 32, kArrowDown);
}

void aces_name_edit() {
    AcesEntry& e = gs.frontend.aces_entry;
    // Only a name inside the table can be edited.
    if (e.name_offset > kAcesRows * kAcesRowGlyphs - 8) return;
    aces_prompt_draw();
    e.cursor_column = kAcesNameFirstColumn;
    dark_glyph_draw(e.inserted_line, e.cursor_column, cursor_glyph());
    aces_cursor_toggle();
    std::uint8_t* events = gs.core.controls.menu_events;
    for (;;) {
        controls_read();
        if (ctrl_q()) quit_entry();
        if (take(events[kLeft])) {
            if (e.cursor_column > kAcesNameFirstColumn) {
                aces_cursor_toggle();
                --e.cursor_column;
            }
            cursor_redraw();
        }
        if (take(events[kRight])) {
            if (e.cursor_column < kAcesNameLastColumn) {
                aces_cursor_toggle();
                ++e.cursor_column;
            }
            cursor_redraw();
        }
        if (take(events[kUp])) {
            cursor_glyph() = aces_glyph_next(cursor_glyph());
            cursor_redraw();
        }
        if (take(events[kDown])) {
            cursor_glyph() = aces_glyph_previous(cursor_glyph());
            cursor_redraw();
        }
        if (key_held(kKeyEnter)) {
            aces_cursor_toggle();
            return;
        }
        machine().poll();
    }
}
