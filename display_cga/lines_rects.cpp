// The dark line drawn into the view, and the rectangle operations of the
// menu and slot screens.
#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display/line_walk.h"
#include "display_cga/render_segment.h"

namespace {

// A pixel outside the view is left alone: the line's callers keep both ends
// inside it, and nothing else of render_segment may change.
void view_pixel_clear(int x, int y) {
    if (x < 0 || x > 319 || y < 0 || y > 109) return;
    const std::uint16_t at = rs::view_offset(y, x >> 2);
    render_segment[at] = static_cast<std::uint8_t>(render_segment[at] & ~(0xC0 >> (2 * (x & 3))));
}

template <typename F>
void rect_apply(std::uint32_t first_line, std::uint32_t lines, std::uint32_t column, std::uint32_t width, F f) {
    for (std::uint32_t n = 0; n < lines; ++n) {
        const std::uint32_t at = cga::screen_offset(first_line + n, column);
        for (std::uint32_t i = 0; i < width; ++i) {
            std::uint8_t& b = cga::screen_byte(at + i);
            b = f(b);
        }
    }
}

}  // namespace

// Bresenham's line in its plain integer form, both ends included.
void view_line_draw() {
    const ViewLine& l = gs.display.view_line;
    line_walk(static_cast<std::int16_t>(l.line_start_x), static_cast<std::int16_t>(l.line_start_y),
              static_cast<std::int16_t>(l.line_end_x), static_cast<std::int16_t>(l.line_end_y), view_pixel_clear);
}

void rect_swap_colours(std::uint16_t first_line) {
    const HighlightRect& r = gs.display.highlight_rect;
    rect_apply(first_line, r.highlight_rect_lines, r.highlight_rect_x >> 3, r.highlight_rect_width,
               [](std::uint8_t b) { return static_cast<std::uint8_t>(((b & 0x55) << 1) ^ ((b & 0xAA) >> 1)); });
}

void rect_invert(std::uint16_t first_line) {
    const HighlightRect& r = gs.display.highlight_rect;
    rect_apply(first_line, r.highlight_rect_lines, r.highlight_rect_x >> 3, r.highlight_rect_width,
               [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
}

void title_box_clear() {
    rect_apply(14, 45 - 14 + 1, 22, 57 - 22 + 1, [](std::uint8_t) { return std::uint8_t{0}; });
}

void text_box_fill() {
    rect_apply(68, 175 - 68 + 1, 7, 72 - 7 + 1, [](std::uint8_t) { return std::uint8_t{0x55}; });
}

// Operations of the Hercules build only.
void briefing_box_clear() {}
void back_page_rect_invert() {}
