// The art of the Hercules build's game program: sprite sets, panel tables
// and pictures, head-up marker masks, roll marks and the mission-select
// picture, converted at build time from the sources in data/ by tools/.
//
// Pixel bytes everywhere: 1 bit a pixel, 8 pixels a byte, leftmost pixel in
// the most significant bit, set bit = lit pixel (except where a mask says
// otherwise).
#pragma once

#include <cstddef>
#include <cstdint>

// --- sprite sets -----------------------------------------------------------------
// The 60 sprite sets (indices as sprite_set_pointers entries 0..59) in one
// blob, each set a block of its own starting on a 16-byte boundary. A block
// (u16 and s16 little-endian, offsets relative to the block start): 16 u16
// offsets of HerculesSprite shapes (the lock box set 58 has 4), then the
// shapes. A HerculesSprite: magic 0x573A, x offset s16, y offset s16, width
// u8 (bytes, 1..32), height u8 (rows, 1..66), light offset u16 (0 = none),
// then height x width dark bytes, then (if any) the light layer of
// (height + 1) / 2 rows of (width + 1) / 2 bytes.
inline constexpr std::size_t kHercSpriteSetCount = 60;
inline constexpr std::uint16_t kHercSpriteMagic = 0x573A;
extern const std::uint8_t herc_sprite_blob[];
extern const std::size_t herc_sprite_blob_bytes;
extern const std::uint32_t herc_sprite_set_offsets[kHercSpriteSetCount];
extern const std::uint32_t herc_sprite_set_sizes[kHercSpriteSetCount];

// --- panel ---------------------------------------------------------------------------
// Byte for byte as DisplayData holds them (display_hercules/display_state.h).
// map_symbols: six {width, height, rows} shapes packed one after the other:
// 2x12 SAM site, 4x9 tank facing west, 4x9 tank facing east, 2x8 supply
// point outline, 2x8 supply point filled, 4x15 mountain mark.
inline constexpr std::size_t kHercMapSymbolsBytes = 26 + 38 + 38 + 18 + 18 + 62;
extern const std::uint8_t herc_map_symbols[kHercMapSymbolsBytes];
// stores_bitmaps: five {column, row, width, height, rows} icons packed:
// left missile (21, 224, 1x5), bombs (22, 241, 2x8), (24, 242, 2x8),
// (25, 240, 2x8), right missile (27, 224, 1x5).
inline constexpr std::size_t kHercStoresBitmapsBytes = 9 + 20 + 20 + 20 + 9;
extern const std::uint8_t herc_stores_bitmaps[kHercStoresBitmapsBytes];
// stores_picture: 7 bytes x 46 rows (rows 204..249, byte columns 21..27).
extern const std::uint8_t herc_stores_picture[7 * 46];
// panel_window_picture: 8 bytes x 62 rows (rows 204..265, byte columns 21..28).
extern const std::uint8_t herc_panel_window_picture[8 * 62];
// nozzle_patterns: three patterns of 7 rows x 2 bytes (arrow down, right,
// down and right), for rows 217..223, byte columns 25..26.
extern const std::uint8_t herc_nozzle_patterns[3 * 7 * 2];
// hud_marker_masks: 80 bytes; AND masks of 6 rows x 2 bytes at offsets 0
// (left tape marker) and 12 (right tape marker); clear bits are the marker's
// dark pixels. Bytes 24..79 are 0xFF and never read.
extern const std::uint8_t herc_hud_marker_masks[80];

// --- roll marks ------------------------------------------------------------------------
// 32 lists (one per 8 units of the roll's high byte) of {page offset u16, AND
// word u16} pairs, each ended by an offset of 0xFFFF; herc_roll_mark_lists
// holds them one after the other as u16 words, and list i starts at word
// herc_roll_mark_list_starts[i]. Rows 63..95, byte columns 41..48.
extern const std::uint16_t herc_roll_mark_lists[];
extern const std::size_t herc_roll_mark_words;
extern const std::uint16_t herc_roll_mark_list_starts[32];

// --- pictures ----------------------------------------------------------------------------
// HerculesPicture: 32768 bytes, one page in the card's layout (row y at
// 0x2000 * (y mod 4) + 90 * (y div 4)); picture in byte columns 5..84 of all
// 348 rows, every other byte 0.
inline constexpr std::size_t kHercPictureBytes = 32768;
extern const std::uint8_t herc_mission_select_picture[kHercPictureBytes];
