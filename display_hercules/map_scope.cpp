// The map window (rows 193..320, byte columns 29..60) with its 2 by 2 dots
// and symbols, and the radar scope's single pixels, in both pages.
#include <cstring>

#include "core/game_state.h"
#include "display/display.h"
#include "display/shared_steps.h"
#include "display_hercules/panel_bytes.h"

namespace {

using herc::both_pages;

constexpr int kMapTop = 193;
constexpr int kMapRows = 128;
constexpr int kMapColumn = 29;
constexpr int kMapWidth = 32;
constexpr std::uint32_t kMapLeftPixel = 232;

// Start of each symbol in map_symbols: {width, height, rows}.
constexpr int kSymbolStart[6] = {0, 26, 64, 102, 120, 138};

std::uint8_t symbol_byte(std::uint32_t off) {
    return off < sizeof gs.display.map_symbols ? gs.display.map_symbols[off] : 0;
}

std::uint8_t op_or(std::uint8_t b, std::uint8_t m) { return static_cast<std::uint8_t>(b | m); }
std::uint8_t op_xor(std::uint8_t b, std::uint8_t m) { return static_cast<std::uint8_t>(b ^ m); }
std::uint8_t op_clear(std::uint8_t b, std::uint8_t m) { return static_cast<std::uint8_t>(b & ~m); }

// Pixel bits of a 2 by 2 map dot in its byte: upper and lower row.
struct Dot {
    std::uint8_t upper, lower;
};

// The dot at map position (x, y): pixel 232 + x made even, rows 193 + 2y and
// the row below. x' is even, so a dot never straddles two bytes.
// The operation is a template argument so it is inlined into the byte access.
template <std::uint8_t (*op)(std::uint8_t, std::uint8_t)>
void map_dot(std::uint16_t x, std::uint16_t y, Dot dot) {
    const std::uint32_t px = kMapLeftPixel + (x & 0xFFFEu);
    const std::uint32_t column = px >> 3;
    const int shift = 6 - static_cast<int>(px & 7);
    const std::uint32_t row = kMapTop + 2u * y;
    const auto upper = static_cast<std::uint8_t>(dot.upper << shift);
    const auto lower = static_cast<std::uint8_t>(dot.lower << shift);
    both_pages(row, column, [&](std::uint8_t b) { return op(b, upper); });
    both_pages(row + 1, column, [&](std::uint8_t b) { return op(b, lower); });
}


// Both pixels, the left one, the right one.
constexpr std::uint8_t kBoth = 3;
constexpr std::uint8_t kLeft = 2;
constexpr std::uint8_t kRight = 1;

template <std::uint8_t (*op)(std::uint8_t, std::uint8_t)>
void cursor_dot(Dot dot) {
    map_dot<op>(gs.display.map_cursor.map_cursor_x, gs.display.map_cursor.map_cursor_y, dot);
}

// The radar scope: a screen pixel inside 503..570, rows 218..261.
struct ScopePixel {
    bool inside;
    std::uint32_t column;
    std::uint8_t bit;
    std::uint32_t row;
};

ScopePixel scope_clip(std::uint16_t x, std::uint16_t y) {
    if (x < 503 || x > 570 || y < 218 || y > 261) return {false, 0, 0, 0};
    return {true, static_cast<std::uint32_t>(x >> 3), static_cast<std::uint8_t>(0x80 >> (x & 7)), y};
}

ScopePixel scope_cursor_fetch() { return scope_clip(gs.display.map_cursor.map_cursor_x, gs.display.map_cursor.map_cursor_y); }
ScopePixel scope_erase_cursor_fetch() {
    return scope_clip(gs.display.map_erase_dot.map_erase_x, gs.display.map_erase_dot.map_erase_y);
}

template <std::uint8_t (*op)(std::uint8_t, std::uint8_t)>
void scope_apply(ScopePixel p) {
    if (!p.inside) return;
    both_pages(p.row, p.column, [&](std::uint8_t b) { return op(b, p.bit); });
}

void symbol_apply(int symbol, std::int16_t x, std::int16_t row, bool erase) {
    if (symbol < 0 || symbol > 5) return;
    const std::uint32_t at = kSymbolStart[symbol];
    const int width = symbol_byte(at);
    const int height = symbol_byte(at + 1);
    const int xb = x >> 3;
    // Not clipped: a symbol reaching past column 59 or row 319 is not drawn.
    if (static_cast<std::uint16_t>(width + xb) >= kMapWidth) return;
    if (static_cast<std::uint16_t>(height + row) >= kMapRows || row < 0) return;
    std::uint32_t src = at + 2;
    for (int r = 0; r < height; ++r, src += static_cast<std::uint32_t>(width)) {
        const auto screen_row = static_cast<std::uint32_t>(kMapTop + row + r);
        const auto column = static_cast<std::uint32_t>(kMapColumn + xb);
        if (erase)
            herc::both_pages_run(screen_row, column, width, [&](std::uint8_t b, int i) {
                return b & ~symbol_byte(src + static_cast<std::uint32_t>(i));
            });
        else
            herc::both_pages_run(screen_row, column, width, [&](std::uint8_t b, int i) {
                return b | symbol_byte(src + static_cast<std::uint32_t>(i));
            });
    }
}

}  // namespace

namespace herc {

void map_symbol_draw(int symbol, std::int16_t x, std::int16_t row) { symbol_apply(symbol, x, row, false); }
void map_symbol_erase(int symbol, std::int16_t x, std::int16_t row) { symbol_apply(symbol, x, row, true); }

}  // namespace herc

void map_plot_or3() { cursor_dot<op_or>({kBoth, kBoth}); }
// Not called in this build (the scope has forms of its own): the OR forms of
// the two XOR dot patterns.
void map_plot_or2() { cursor_dot<op_or>({kLeft, kRight}); }
void map_plot_or1() { cursor_dot<op_or>({kBoth, kRight}); }
void map_plot_xor2() { cursor_dot<op_xor>({kLeft, kRight}); }
void map_plot_xor1() { cursor_dot<op_xor>({kBoth, kRight}); }

void map_clear_pixel() {
    map_dot<op_clear>(gs.display.map_erase_dot.map_erase_x, gs.display.map_erase_dot.map_erase_y, {kBoth, kBoth});
}

void map_window_clear() {
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapWidth; ++c) both_pages(kMapTop + r, kMapColumn + c, [](std::uint8_t) { return 0; });
    map_window_restart();
}

// The colours of the CGA scope fall together: the two OR forms are one, and
// so are the two XOR forms.
void scope_plot_or2() { scope_apply<op_or>(scope_cursor_fetch()); }
void scope_plot_or1() { scope_apply<op_or>(scope_cursor_fetch()); }
void scope_plot_xor2() { scope_apply<op_xor>(scope_cursor_fetch()); }
void scope_plot_xor1() { scope_apply<op_xor>(scope_cursor_fetch()); }
void scope_clear_pixel() { scope_apply<op_clear>(scope_erase_cursor_fetch()); }
