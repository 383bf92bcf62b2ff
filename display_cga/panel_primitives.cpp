// Panel primitives drawn straight onto the screen: map-window and scope
// pixels, icons and map symbols, bar gauges, the lamp colour swap and the
// left panel display kept under the stores window.
#include <cstring>

#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display/shared_steps.h"

namespace {

constexpr std::uint16_t kMapOriginX = 0xC0;  // half-pixels
constexpr std::uint16_t kMapOriginY = 0x79;  // line

// The byte and bit shift of a pixel given relative to the map origin. The
// game passes even half-pixel x only; an odd x (a damaged saved game) is the
// pixel of x - 1, so the shift stays within its byte.
struct MapPixel {
    std::uint8_t* byte;
    int shift;
};

MapPixel map_pixel(std::uint16_t rel_x, std::uint16_t rel_y) {
    const std::uint16_t x = static_cast<std::uint16_t>(rel_x + kMapOriginX);
    const std::uint16_t y = static_cast<std::uint16_t>(rel_y + kMapOriginY);
    return {&cga::screen_byte(cga::screen_offset(y, x >> 3)), 6 - (x & 6)};
}

void cursor_or(std::uint8_t colour) {
    const MapPixel p = map_pixel(gs.display.map_cursor.map_cursor_x, gs.display.map_cursor.map_cursor_y);
    *p.byte = static_cast<std::uint8_t>(*p.byte | (colour << p.shift));
}

void cursor_xor(std::uint8_t colour) {
    const MapPixel p = map_pixel(gs.display.map_cursor.map_cursor_x, gs.display.map_cursor.map_cursor_y);
    *p.byte = static_cast<std::uint8_t>(*p.byte ^ (colour << p.shift));
}

// The icon table byte at an offset; none lies outside the table, so an
// offset beyond it gives 0 (adds nothing).
std::uint8_t icon_byte(std::uint32_t off) {
    return off < sizeof gs.display.icon_table ? gs.display.icon_table[off] : 0;
}

enum class IconOp { or_, xor_ };

// The line-pair loop of the icon blits: icon_width bytes into the even line,
// the next icon_width bytes into the odd line below it, until icon_end_line.
void icon_blit_pairs(std::uint16_t x, std::uint16_t first_line, IconOp op) {
    const IconBlit& ib = gs.display.icon_blit;
    const std::uint32_t column = x >> 3;
    std::uint32_t src = ib.icon_offset;
    for (std::uint32_t line = first_line; line < ib.icon_end_line; line += 2) {
        for (int half = 0; half < 2; ++half) {
            const std::uint32_t at = cga::screen_offset((line & ~1u) + half, column);
            for (std::uint32_t i = 0; i < ib.icon_width; ++i) {
                std::uint8_t& b = cga::screen_byte(at + i);
                const std::uint8_t v = icon_byte(src++);
                b = op == IconOp::or_ ? static_cast<std::uint8_t>(b | v) : static_cast<std::uint8_t>(b ^ v);
            }
        }
    }
}

// Map symbols appear only inside the map window.
bool icon_allowed(std::uint16_t x, std::uint16_t first_line) {
    if (static_cast<std::int16_t>(gs.display.icon_blit.icon_offset) < 0x1B8) return true;
    return x >= 0xCC && x <= 0x1B4 && first_line >= 0x7F && first_line <= 0xB3;
}

void bar_gauge(std::uint16_t bottom_line, std::uint16_t column, std::uint16_t filled, int lines,
               std::uint8_t fill) {
    gs.display.bar_gauge_scratch[0] = fill;
    std::uint32_t line = 2u * (bottom_line >> 1) + 1;
    for (int i = 0; i < lines; ++i, --line) {
        gs.display.bar_gauge_scratch[1] = static_cast<std::uint8_t>(line & 1);
        cga::screen_byte(cga::screen_offset(line, column)) = i < filled ? fill : 0;
    }
}

// The left panel display under the stores window: 49 lines of 14 bytes from
// line 132, byte column 6.
constexpr int kPanelFirstLine = 132;
constexpr int kPanelLines = 49;
constexpr int kPanelColumn = 6;
constexpr int kPanelWidth = 14;

}  // namespace

void map_plot_or3() { cursor_or(3); }
void map_plot_or2() { cursor_or(2); }
void map_plot_or1() { cursor_or(1); }
void map_plot_xor2() { cursor_xor(2); }
void map_plot_xor1() { cursor_xor(1); }

void map_clear_pixel() {
    const MapPixel p = map_pixel(gs.display.map_erase_dot.map_erase_x, gs.display.map_erase_dot.map_erase_y);
    *p.byte = static_cast<std::uint8_t>(*p.byte & ~(3 << p.shift));
}

// The threat scope uses the map window's pixel operations, unclipped.
void scope_plot_or2() { map_plot_or2(); }
void scope_plot_or1() { map_plot_or1(); }
void scope_plot_xor2() { map_plot_xor2(); }
void scope_plot_xor1() { map_plot_xor1(); }
void scope_clear_pixel() { map_clear_pixel(); }

void map_window_clear() {
    for (int line = 121; line < 121 + 65; ++line) {
        const std::uint32_t at = cga::screen_offset(line, 24);
        for (int i = 0; i < 32; ++i) cga::screen_byte(at + i) = 0;
    }
    map_window_restart();
}

void icon_or_blit(std::uint16_t x, std::uint16_t first_line) {
    if (icon_allowed(x, first_line)) icon_blit_pairs(x, first_line, IconOp::or_);
}

void icon_xor_blit(std::uint16_t x, std::uint16_t first_line) {
    if (icon_allowed(x, first_line)) icon_blit_pairs(x, first_line, IconOp::xor_);
}

void bar_gauge_32(std::uint16_t bottom_line, std::uint16_t column, std::uint16_t filled) {
    bar_gauge(bottom_line, column, filled, 32, 0xAA);
}

void bar_gauge_8(std::uint16_t bottom_line, std::uint16_t column, std::uint16_t filled) {
    bar_gauge(bottom_line, column, filled, 8, 0x01);
}

void panel_rect_swap_colours(std::uint16_t first_line) {
    const LampRect& r = gs.display.lamp_rect;
    for (std::uint32_t n = 0; n < r.lamp_rect_lines; ++n) {
        const std::uint32_t at = cga::screen_offset(first_line + n, r.lamp_rect_x >> 3);
        for (std::uint32_t i = 0; i < r.lamp_rect_width; ++i) {
            std::uint8_t& b = cga::screen_byte(at + i);
            b = static_cast<std::uint8_t>(((b & 0x55) << 1) ^ ((b & 0xAA) >> 1));
        }
    }
}

void panel_area_save() {
    for (int n = 0; n < kPanelLines; ++n) {
        const std::uint32_t at = cga::screen_offset(kPanelFirstLine + n, kPanelColumn);
        for (int i = 0; i < kPanelWidth; ++i)
            gs.display.panel_save_area[n * kPanelWidth + i] = cga::screen_byte(at + i);
    }
}

void panel_area_clear() {
    for (int n = 0; n < kPanelLines; ++n) {
        const std::uint32_t at = cga::screen_offset(kPanelFirstLine + n, kPanelColumn);
        for (int i = 0; i < kPanelWidth; ++i) cga::screen_byte(at + i) = 0;
    }
}

void panel_area_restore() {
    for (int n = 0; n < kPanelLines; ++n) {
        const std::uint32_t at = cga::screen_offset(kPanelFirstLine + n, kPanelColumn);
        for (int i = 0; i < kPanelWidth; ++i)
            cga::screen_byte(at + i) = gs.display.panel_save_area[n * kPanelWidth + i];
    }
}
