// Data-segment block of the Hercules display back-end. Unlike the CGA
// build's, this block lies inside the 65535 bytes of a saved game: loading a
// game brings back the page variable, the row tables, the shake state and the
// panel tables as they were saved. Plain data only: no host pointers.
#pragma once

#include <cstdint>

#include "display/display_args.h"

// One box of lamp_boxes: a GS lamp or a damage mark, XORed into its rows.
struct LampBox {
    std::uint16_t first_row;
    std::uint16_t rows;
    std::uint16_t column;
    std::uint8_t pattern[2];  // left byte first
};

inline constexpr int kHercRows = 348;
inline constexpr int kHercRowBytes = 90;
inline constexpr int kHercPageBytes = 32768;
inline constexpr std::uint16_t kHercPage0 = 0xB000;
inline constexpr std::uint16_t kHercPage1 = 0xB800;
inline constexpr int kCgaRowOffsetCount = 121;
inline constexpr int kSpriteSetPointerCount = 60;
inline constexpr int kHudMarkerMasksSize = 80;

// Map symbols: six shapes {width u8, height u8, rows} packed one after the
// other; stores bitmaps: five icons {column u8, row u8, width u8, height u8,
// rows} packed the same way.
inline constexpr int kMapSymbolsSize = (2 + 2 * 12) + (2 + 4 * 9) + (2 + 4 * 9) + (2 + 2 * 8) + (2 + 2 * 8) + (2 + 4 * 15);
inline constexpr int kStoresBitmapsSize = (4 + 5) + (4 + 16) + (4 + 16) + (4 + 16) + (4 + 5);
inline constexpr int kStoresPictureSize = 7 * 46;
inline constexpr int kPanelWindowPictureSize = 8 * 62;
inline constexpr int kNozzlePatternsSize = 3 * 7 * 2;
inline constexpr int kLampBoxCount = 8;

// The view area of the span rasteriser (display/view_area.h lays it out):
// 2000 nodes, the free reference, 190 edge entries, 190 heads, the sentinel
// and 16 bytes of further state.
inline constexpr int kSpanAreaSize = 16000 + 2 + 4 * 190 + 2 * 190 + 8 + 16;

struct DisplayData {
    // The page on display (0xB000 or 0xB800); 0 until display_start.
    std::uint16_t front_page;
    // Row y of a page at 0x2000 * (y mod 4) + 90 * (y div 4). Entries 0..189
    // of row_offsets are exchanged with shaken_row_offsets while the view
    // shakes; text_row_offsets never are.
    std::uint16_t row_offsets[kHercRows];
    std::uint16_t text_row_offsets[kHercRows];
    std::uint16_t shaken_row_offsets[kHercRows];
    std::uint16_t rows_swapped;  // 1 while the two tables are exchanged
    // CGA view line l (0..120) to the offset of its Hercules row.
    std::uint16_t cga_row_offsets[kCgaRowOffsetCount];

    // View shake (the shared variables of the shake, as in the CGA build).
    std::uint16_t shake_phase;  // 0..3
    std::uint16_t shake_flag;   // 0xFFFF while this frame is shown shaken

    // Box of rect_invert.
    std::uint16_t box_width;   // bytes
    std::uint16_t box_column;  // first byte column
    std::uint16_t box_height;  // rows

    // The character being written by the glyph routines.
    std::uint8_t glyph_buffer[8];

    // Sprite blitter tables and work area.
    std::uint8_t nibble_double_tables[2][256];
    std::uint8_t bit_reverse_table[256];
    std::uint8_t dark_row_buffer[80];
    std::uint8_t light_row_buffer[80];
    std::uint16_t blit_light_phase;
    std::uint16_t blit_rows_left;
    std::uint16_t blit_row;
    std::uint16_t blit_start_column;

    // Argument blocks.
    IconBlit icon_blit;
    HighlightRect highlight_rect;
    LampRect lamp_rect;
    MapCursor map_cursor;
    MapEraseDot map_erase_dot;
    ViewLine view_line;

    // Adapter flags of the CGA build; the Hercules build has no EGA probe and
    // leaves them 0.
    std::uint16_t no_ega;
    std::uint16_t ega_present;
    std::uint8_t bar_gauge_scratch[2];

    // Far references to the 60 sprite sets, fixed when the program loads.
    SpriteSetPointer sprite_set_pointers[kSpriteSetPointerCount];

    // Panel tables and pictures, filled when the program loads.
    std::uint8_t map_symbols[kMapSymbolsSize];
    std::uint8_t stores_bitmaps[kStoresBitmapsSize];
    std::uint8_t stores_picture[kStoresPictureSize];
    std::uint8_t panel_window_picture[kPanelWindowPictureSize];
    std::uint8_t nozzle_patterns[kNozzlePatternsSize];
    LampBox lamp_boxes[kLampBoxCount];
    // Head-up tape marker masks (two masks of 6 rows by 2 bytes at 0 and 12).
    std::uint8_t hud_marker_masks[kHudMarkerMasksSize];

    // The span rasteriser's state.
    std::uint8_t span_area[kSpanAreaSize];
};
