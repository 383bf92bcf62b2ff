// The items of the left panel window, the stores window, the GS lamps and the
// damage marks, written into both pages. The game logic passes the CGA
// build's arguments; each item is picked from them by comparison and drawn
// at its own place of the 720 by 348 screen.
#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/panel_bytes.h"

namespace {

using herc::both_pages;

// Lamps: the CGA line of the lamp, its first row here; 7 rows at column 21.
struct Lamp {
    std::uint16_t line;
    int first_row;
};
constexpr Lamp kLamps[] = {{0x96, 217}, {0xA0, 233}, {0xAA, 249}};
constexpr int kLampRows = 7;
constexpr int kLampColumn = 21;
constexpr std::uint16_t kLampGlyphColumn = 14;
constexpr std::uint8_t kLampOn = 8;
constexpr std::uint8_t kLampOff = 6;

constexpr std::uint16_t kNozzleLine = 0x8E;
constexpr int kNozzleRow = 217;
constexpr int kNozzleColumn = 25;

// Bar gauges: 39 rows ending at row 255, or 21 rows from row 227.
constexpr int kBar32Bottom = 255;
constexpr int kBar32Rows = 39;
constexpr int kBar8Top = 227;
constexpr int kBar8Rows = 21;

// The stores window and the left panel window.
constexpr int kWindowTop = 204;
constexpr int kStoresColumn = 21;
constexpr int kStoresWidth = 7;
constexpr int kStoresRows = 46;
constexpr int kPanelColumn = 21;
constexpr int kPanelWidth = 8;
constexpr int kPanelRows = 62;
constexpr int kClearRows = 61;

// icon_offset ranges of the icon blits.
constexpr std::uint16_t kMissileIcon = 0x168;
constexpr std::uint16_t kBombIcon = 0x190;
constexpr std::uint16_t kMapSymbolIcons = 0x1B8;

// Start of each stores icon in stores_bitmaps: {column, row, width, height, rows}.
constexpr int kStoresIconStart[5] = {0, 9, 29, 49, 69};

// The GS lamps' rectangles (lamp_rect_x of GS lamps 0..3) and the first
// damage mark's: a lamp is chosen by its rectangle.
constexpr std::uint16_t kGsLampX[4] = {40, 72, 108, 132};
constexpr std::uint16_t kFirstMarkX = 0x1E4;
constexpr std::uint16_t kMarkStep = 32;
constexpr int kMarkCount = 4;

std::uint8_t stores_byte(std::uint32_t off) {
    return off < sizeof gs.display.stores_bitmaps ? gs.display.stores_bitmaps[off] : 0;
}

// A stores icon ORed in at its own place.
void panel_bitmap_draw(int icon) {
    const std::uint32_t at = kStoresIconStart[icon];
    const std::uint32_t column = stores_byte(at);
    const std::uint32_t row = stores_byte(at + 1);
    const std::uint32_t width = stores_byte(at + 2);
    const std::uint32_t height = stores_byte(at + 3);
    std::uint32_t src = at + 4;
    for (std::uint32_t r = 0; r < height; ++r)
        for (std::uint32_t i = 0; i < width; ++i) {
            const std::uint8_t v = stores_byte(src++);
            both_pages(row + r, column + i, [v](std::uint8_t b) { return b | v; });
        }
}

// A picture of rows x width bytes copied over its place.
void picture_copy(const std::uint8_t* picture, int first_row, int rows, int column, int width) {
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < width; ++i) {
            const std::uint8_t v = picture[r * width + i];
            both_pages(first_row + r, column + i, [v](std::uint8_t) { return v; });
        }
}

// The map symbol of an icon offset from 0x1B8.
int map_symbol_of(std::uint16_t offset) {
    if (offset < 0x1CA) return 2;
    if (offset < 0x1DC) return 1;
    if (offset < 0x1E8) return 3;
    if (offset < 0x200) return 0;
    if (offset < 0x20C) return 4;
    return 5;
}

std::int16_t map_x(std::uint16_t x) { return static_cast<std::int16_t>(x - 0xC0); }
std::int16_t map_row(std::uint16_t first_line) { return static_cast<std::int16_t>(2 * (first_line - 0x79)); }

// The lamp_boxes entry of a lamp_rect call: a GS lamp, or damage mark m at
// entry 3 + m; -1 for a rectangle the table has no entry for.
int lamp_box_of(std::uint16_t rect_x) {
    if (rect_x < kFirstMarkX) {
        for (int n = 0; n < 4; ++n)
            if (rect_x == kGsLampX[n]) return n;
        return -1;
    }
    const int m = (rect_x - kFirstMarkX) / kMarkStep + 1;
    return m <= kMarkCount ? 3 + m : -1;
}

}  // namespace

void lamp_glyph_put(std::uint16_t line, std::uint16_t column, std::uint8_t lamp_glyph) {
    if (line == kNozzleLine && (lamp_glyph == 0 || lamp_glyph == 2 || lamp_glyph == 4)) {
        const std::uint8_t* pattern = gs.display.nozzle_patterns + (lamp_glyph / 2) * kLampRows * 2;
        picture_copy(pattern, kNozzleRow, kLampRows, kNozzleColumn, 2);
        return;
    }
    if (column != kLampGlyphColumn || (lamp_glyph != kLampOn && lamp_glyph != kLampOff)) return;
    for (const Lamp& lamp : kLamps) {
        if (lamp.line != line) continue;
        for (int r = 0; r < kLampRows; ++r) {
            if (lamp_glyph == kLampOn)
                both_pages(lamp.first_row + r, kLampColumn, [](std::uint8_t b) { return b | 0x7F; });
            else
                both_pages(lamp.first_row + r, kLampColumn, [](std::uint8_t b) { return b & 0x80; });
        }
    }
}

void bar_gauge_32(std::uint16_t, std::uint16_t column, std::uint16_t filled) {
    const int at = column == 8 ? 23 : 27;
    int lit = static_cast<int>((static_cast<std::uint32_t>(filled) * 323) / 256);
    if (lit > kBar32Rows) lit = kBar32Rows;
    for (int n = 0; n < kBar32Rows; ++n) {
        if (n < lit)
            both_pages(kBar32Bottom - n, at, [](std::uint8_t b) { return b | 0x7F; });
        else
            both_pages(kBar32Bottom - n, at, [](std::uint8_t b) { return b & 0x80; });
    }
}

// The gauge fills from its top. Callers pass 0..8; a larger count lights no
// more than the gauge's own 21 rows.
void bar_gauge_8(std::uint16_t, std::uint16_t column, std::uint16_t filled) {
    const int at = column == 9 ? 23 : 25;
    const std::uint8_t pattern = column == 9 ? 0x06 : 0x0C;
    int lit = 2 * (filled & 15);
    if (lit > kBar8Rows) lit = kBar8Rows;
    for (int n = 0; n < kBar8Rows; ++n) {
        if (n < lit)
            both_pages(kBar8Top + n, at, [pattern](std::uint8_t b) { return b | pattern; });
        else
            both_pages(kBar8Top + n, at, [pattern](std::uint8_t b) { return b & ~pattern; });
    }
}

void icon_or_blit(std::uint16_t x, std::uint16_t first_line) {
    const std::uint16_t offset = gs.display.icon_blit.icon_offset;
    if (offset < kMissileIcon) {
        picture_copy(gs.display.stores_picture, kWindowTop, kStoresRows, kStoresColumn, kStoresWidth);
    } else if (offset < kBombIcon) {
        panel_bitmap_draw(first_line == 0x88 ? 0 : 4);
    } else if (offset < kMapSymbolIcons) {
        panel_bitmap_draw(first_line == 0x90 ? 1 : first_line == 0x98 ? 2 : 3);
    } else {
        herc::map_symbol_draw(map_symbol_of(offset), map_x(x), map_row(first_line));
    }
}

void icon_xor_blit(std::uint16_t x, std::uint16_t first_line) {
    const std::uint16_t offset = gs.display.icon_blit.icon_offset;
    if (offset >= kMapSymbolIcons) herc::map_symbol_erase(map_symbol_of(offset), map_x(x), map_row(first_line));
}

// Nothing is kept: the restore puts the empty window back and the panel
// redraw that follows draws the items again.
void panel_area_save() {}

// Pixels 166..228 of rows 204..264.
void panel_area_clear() {
    for (int r = 0; r < kClearRows; ++r) {
        const int row = kWindowTop + r;
        both_pages(row, 20, [](std::uint8_t b) { return b & 0xFC; });
        for (int c = 21; c <= 27; ++c) both_pages(row, c, [](std::uint8_t) { return 0; });
        both_pages(row, 28, [](std::uint8_t b) { return b & 0x07; });
    }
}

void panel_area_restore() {
    picture_copy(gs.display.panel_window_picture, kWindowTop, kPanelRows, kPanelColumn, kPanelWidth);
}

// A GS lamp or a damage mark, XORed in: a second call with the same
// rectangle takes it off again.
void panel_rect_swap_colours(std::uint16_t) {
    const int entry = lamp_box_of(gs.display.lamp_rect.lamp_rect_x);
    if (entry < 0) return;
    const LampBox box = gs.display.lamp_boxes[entry];
    for (std::uint32_t r = 0; r < box.rows && herc::row_ok(box.first_row + r); ++r) {
        for (int i = 0; i < 2; ++i) {
            const std::uint8_t v = box.pattern[i];
            both_pages(box.first_row + r, box.column + static_cast<std::uint32_t>(i),
                       [v](std::uint8_t b) { return b ^ v; });
        }
    }
}
