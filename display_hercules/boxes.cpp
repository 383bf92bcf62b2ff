// The box operations of the menus and screens: the highlight inversion and
// the text boxes, in the page on display, rows through row_offsets.
#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"

namespace {

// Rows past the row tables are left out.
template <typename F>
void box_apply(std::uint8_t* pg, std::uint32_t first_row, std::uint32_t rows, std::uint32_t column,
               std::uint32_t width, F f) {
    for (std::uint32_t n = 0; n < rows; ++n) {
        const std::uint32_t y = first_row + n;
        if (!herc::row_in_tables(y)) break;
        const std::uint16_t row_off = gs.display.row_offsets[y];
        for (std::uint32_t i = 0; i < width; ++i) {
            std::uint8_t& b = herc::page_byte(pg, row_off, column + i);
            b = f(b);
        }
    }
}

void box_set(std::uint8_t* pg, int first_row, int last_row, int first_column, int last_column, std::uint8_t v) {
    box_apply(pg, first_row, last_row - first_row + 1, first_column, last_column - first_column + 1,
              [v](std::uint8_t) { return v; });
}

}  // namespace

// The box of box_height rows and box_width bytes from box_column; the
// callers fill it from highlight_rect, its x a byte column of this screen.
void rect_invert(std::uint16_t first_line) {
    const DisplayData& d = gs.display;
    box_apply(herc::front(), first_line, d.box_height, d.box_column, d.box_width,
              [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
}

// The letter cell of the aces name entry, in the page front_page does not name.
void back_page_rect_invert() {
    DisplayData& d = gs.display;
    const AcesEntry& e = gs.frontend.aces_entry;
    d.highlight_rect = {7, 1, e.cursor_column};
    d.box_height = d.highlight_rect.highlight_rect_lines;
    d.box_width = d.highlight_rect.highlight_rect_width;
    d.box_column = d.highlight_rect.highlight_rect_x;
    toggle_front_page();
    rect_invert(e.inserted_line);
    toggle_front_page();
}

// Lit and dark are the only colours of this build.
void rect_swap_colours(std::uint16_t) {}

void title_box_clear() { box_set(herc::front(), 36, 93, 28, 62, 0x00); }
void briefing_box_clear() { box_set(herc::front(), 24, 81, 27, 62, 0x00); }
void text_box_fill() { box_set(herc::front(), 117, 299, 11, 78, 0xFF); }
