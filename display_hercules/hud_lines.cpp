// What the head-up display and the view's lines put into the frame being
// drawn, in the back page only: the tape markers and the dark line pixels.
#include <algorithm>

#include "core/game_state.h"
#include "display/display.h"
#include "display/line_walk.h"
#include "display_hercules/panel_bytes.h"

namespace {

constexpr int kMarkerRows = 6;
constexpr int kMarkerTop = 14;
constexpr int kMarkerDrop = 128;
constexpr int kCgaLines = 120;  // lines with both rows in cga_row_offsets

// A mask byte beyond the table keeps the screen as it is.
std::uint8_t mask_byte(std::uint32_t off) {
    return off < sizeof gs.display.hud_marker_masks ? gs.display.hud_marker_masks[off] : 0xFF;
}

}  // namespace

// Six rows of two mask bytes ANDed in, from row 14 down to row 142 as the
// CGA line grows; rows go through row_offsets, so the marker shakes with the
// view.
void hud_marker_blit(std::uint16_t x, std::uint16_t first_line) {
    const std::uint32_t src = gs.display.icon_blit.icon_offset;
    const std::uint32_t column = (x >> 3) + 1u;
    const int drop = std::min(kMarkerDrop, (std::max(0, first_line - 9) * 388) / 256);
    const int top = kMarkerTop + drop;
    for (int r = 0; r < kMarkerRows; ++r)
        for (std::uint32_t i = 0; i < 2; ++i) {
            const std::uint8_t m = mask_byte(src + 2u * r + i);
            herc::back_page(static_cast<std::uint32_t>(top + r), column + i, [m](std::uint8_t b) { return b & m; });
        }
}

void view_line_draw() {
    const ViewLine& l = gs.display.view_line;
    line_walk(static_cast<std::int16_t>(l.line_start_x), static_cast<std::int16_t>(l.line_start_y),
              static_cast<std::int16_t>(l.line_end_x), static_cast<std::int16_t>(l.line_end_y),
              [](int x, int y) { herc::clear_cga_dot(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); });
}

namespace herc {

// A CGA view pixel (x 0..319, line 0..119) cleared as two pixels of the two
// rows that cga_row_offsets gives for the line and the next.
void clear_cga_dot(std::int16_t x, std::int16_t line) {
    if (x < 0 || x >= 320 || line < 0 || line >= kCgaLines) return;
    const std::uint32_t column = static_cast<std::uint32_t>(x >> 2) + 5;
    const auto keep = static_cast<std::uint8_t>(~(0xC0 >> (2 * (x & 3))));
    std::uint8_t* page = back();
    for (int n = 0; n < 2; ++n) {
        std::uint8_t& b = page[in_page(static_cast<std::uint32_t>(gs.display.cga_row_offsets[line + n]) + column)];
        b = static_cast<std::uint8_t>(b & keep);
    }
}

}  // namespace herc
