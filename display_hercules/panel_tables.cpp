// The panel tables and pictures, the head-up marker masks and the sprite
// blocks, as the program image brings them.
#include <algorithm>
#include <cstring>

#include "core/game_state.h"
#include "data/herc_art.h"
#include "display_hercules/herc.h"
#include "display_hercules/sprite_blocks.h"

namespace {

// The GS lamps (row 315, 9 rows) and the damage marks of one to four hits
// (row 311, 6 rows), each XORed into its column and the next.
constexpr LampBox kLampBoxes[kLampBoxCount] = {
    {315, 9, 22, {0x7F, 0x80}}, {315, 9, 23, {0x1F, 0xE0}}, {315, 9, 24, {0x07, 0xF8}},
    {315, 9, 25, {0x01, 0xFE}}, {311, 6, 63, {0x3F, 0x00}}, {311, 6, 64, {0x0F, 0xC0}},
    {311, 6, 65, {0x01, 0xF8}}, {311, 6, 67, {0x7E, 0x00}},
};

static_assert(sizeof(DisplayData::map_symbols) == kHercMapSymbolsBytes);
static_assert(sizeof(DisplayData::stores_bitmaps) == kHercStoresBitmapsBytes);
static_assert(sizeof(DisplayData::stores_picture) == sizeof herc_stores_picture);
static_assert(sizeof(DisplayData::panel_window_picture) == sizeof herc_panel_window_picture);
static_assert(sizeof(DisplayData::nozzle_patterns) == sizeof herc_nozzle_patterns);
static_assert(sizeof(DisplayData::hud_marker_masks) == sizeof herc_hud_marker_masks);
static_assert(kSpriteSetPointerCount == kHercSpriteSetCount);

}  // namespace

namespace herc {

void panel_tables_load() {
    DisplayData& d = gs.display;
    std::memcpy(d.map_symbols, herc_map_symbols, sizeof d.map_symbols);
    std::memcpy(d.stores_bitmaps, herc_stores_bitmaps, sizeof d.stores_bitmaps);
    std::memcpy(d.stores_picture, herc_stores_picture, sizeof d.stores_picture);
    std::memcpy(d.panel_window_picture, herc_panel_window_picture, sizeof d.panel_window_picture);
    std::memcpy(d.nozzle_patterns, herc_nozzle_patterns, sizeof d.nozzle_patterns);
    std::memcpy(d.hud_marker_masks, herc_hud_marker_masks, sizeof d.hud_marker_masks);
    std::copy(std::begin(kLampBoxes), std::end(kLampBoxes), d.lamp_boxes);

    // The sprite blocks, copied as far as the area reaches (the build's
    // blob fits it; the art tests check that).
    const std::uint32_t blocks = static_cast<std::uint32_t>(kSpriteBlocksSeg) << 4;
    const std::size_t room = kSpriteBlocksEnd - blocks;
    std::memcpy(machine().ram() + blocks, herc_sprite_blob, std::min(herc_sprite_blob_bytes, room));
    for (std::size_t i = 0; i < kSpriteSetPointerCount; ++i) {
        d.sprite_set_pointers[i].seg = static_cast<std::uint16_t>(kSpriteBlocksSeg + herc_sprite_set_offsets[i] / 16);
        d.sprite_set_pointers[i].off = 0;
    }
}

}  // namespace herc
