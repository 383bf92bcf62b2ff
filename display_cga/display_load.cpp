// The back-end's load-time data: what the program image brings with it.
#include <algorithm>
#include <cstring>

#include "core/game_state.h"
#include "data/cga_art.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display_cga/render_segment.h"

void display_data_load() {
    DisplayData& d = gs.display;
    std::memcpy(d.cockpit_picture, cga_cockpit_picture, sizeof d.cockpit_picture);
    std::memcpy(d.mission_select_picture, cga_mission_select_picture, sizeof d.mission_select_picture);
    std::memcpy(d.overlay_mask, cga_overlay_mask, sizeof d.overlay_mask);
    std::memcpy(d.icon_table, cga_icon_table, sizeof d.icon_table);
    std::memcpy(d.hud_marker_masks, cga_hud_marker_masks, sizeof d.hud_marker_masks);

    std::uint8_t* ram = machine().ram();
    // The sprite blocks, copied as far as conventional memory reaches; each
    // set's block starts on a paragraph, so it gets a segment of its own.
    const std::uint32_t blocks = static_cast<std::uint32_t>(cga::kSpriteBlocksSeg) << 4;
    const std::size_t room = cga::kSpriteBlocksEnd - blocks;
    std::memcpy(ram + blocks, cga_sprite_blob, std::min(cga_sprite_blob_bytes, room));
    for (std::size_t i = 0; i < kSpriteSetPointerCount; ++i) {
        d.sprite_set_pointers[i].seg =
            static_cast<std::uint16_t>(cga::kSpriteBlocksSeg + cga_sprite_set_offsets[i] / 16);
        d.sprite_set_pointers[i].off = 0;
    }

    render_segment_reset();
}
