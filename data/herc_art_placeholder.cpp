// Blank art for the Hercules build until its converter is in the tree: every
// table zero, no sprite sets, no roll marks.
#include "data/herc_art.h"

const std::uint8_t herc_sprite_blob[16] = {};
const std::size_t herc_sprite_blob_bytes = 16;
const std::uint32_t herc_sprite_set_offsets[kHercSpriteSetCount] = {};
const std::uint32_t herc_sprite_set_sizes[kHercSpriteSetCount] = {};
const std::uint8_t herc_map_symbols[kHercMapSymbolsBytes] = {};
const std::uint8_t herc_stores_bitmaps[kHercStoresBitmapsBytes] = {};
const std::uint8_t herc_stores_picture[7 * 46] = {};
const std::uint8_t herc_panel_window_picture[8 * 62] = {};
const std::uint8_t herc_nozzle_patterns[3 * 7 * 2] = {};
const std::uint8_t herc_hud_marker_masks[80] = {};
const std::uint16_t herc_roll_mark_lists[1] = {0xFFFF};
const std::size_t herc_roll_mark_words = 1;
const std::uint16_t herc_roll_mark_list_starts[32] = {};
const std::uint8_t herc_mission_select_picture[kHercPictureBytes] = {};
