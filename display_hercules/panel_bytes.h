// Byte access of the panel, map, scope and head-up primitives: a byte of a
// screen row through row_offsets, changed in both pages at once or in the
// back page alone. A row outside the table is not touched, and the offset is
// kept inside the page, whatever a saved game left in the tables.
#pragma once

#include <cstdint>

#include "core/game_state.h"
#include "display_hercules/herc.h"

namespace herc {

inline bool row_ok(std::uint32_t row) { return row < static_cast<std::uint32_t>(kHercRows); }

inline std::uint16_t row_byte(std::uint32_t row, std::uint32_t column) {
    return in_page(static_cast<std::uint32_t>(gs.display.row_offsets[row]) + column);
}

// Applies f to the byte in both pages: the two pages hold the same panel, so
// a page flip never shows an older one.
template <typename F>
void both_pages(std::uint32_t row, std::uint32_t column, F f) {
    if (!row_ok(row)) return;
    const std::uint16_t at = row_byte(row, column);
    for (std::uint16_t seg : {kHercPage0, kHercPage1}) {
        std::uint8_t& b = page(seg)[at];
        b = static_cast<std::uint8_t>(f(b));
    }
}

// Applies f(byte, i) to bytes column .. column + count - 1 of the row in
// both pages, each byte's offset kept inside the page as both_pages keeps it;
// the row check and the page addresses once for the run.
template <typename F>
void both_pages_run(std::uint32_t row, std::uint32_t column, int count, F f) {
    if (!row_ok(row)) return;
    std::uint8_t* const p0 = page(kHercPage0);
    std::uint8_t* const p1 = page(kHercPage1);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t at = row_byte(row, column + static_cast<std::uint32_t>(i));
        p0[at] = static_cast<std::uint8_t>(f(p0[at], i));
        p1[at] = static_cast<std::uint8_t>(f(p1[at], i));
    }
}

template <typename F>
void back_page(std::uint32_t row, std::uint32_t column, F f) {
    if (!row_ok(row)) return;
    std::uint8_t& b = back()[row_byte(row, column)];
    b = static_cast<std::uint8_t>(f(b));
}

}  // namespace herc
