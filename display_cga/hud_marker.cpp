// The arrow markers of the head-up tapes, ANDed into the view.
#include "core/game_state.h"
#include "display/display.h"
#include "display_cga/render_segment.h"

namespace {

// A mask byte beyond the table keeps the view as it is.
std::uint8_t mask_byte(std::uint32_t off) {
    return off < sizeof gs.display.hud_marker_masks ? gs.display.hud_marker_masks[off] : 0xFF;
}

}  // namespace

void hud_marker_blit(std::uint16_t x, std::uint16_t first_line) {
    const IconBlit& ib = gs.display.icon_blit;
    const int column = x >> 3;
    std::uint32_t src = ib.icon_offset;
    for (std::uint32_t line = first_line; line < ib.icon_end_line; line += 2) {
        for (int half = 0; half < 2; ++half) {
            for (std::uint32_t i = 0; i < ib.icon_width; ++i) {
                const std::uint16_t at = rs::view_offset(static_cast<int>(line & ~1u) + half, column + static_cast<int>(i));
                render_segment[at] = static_cast<std::uint8_t>(render_segment[at] & mask_byte(src++));
            }
        }
    }
}
