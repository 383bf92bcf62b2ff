// A simulated PC with the CGA back-end's data loaded, for the display tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display_cga/render_segment.h"
#include "support/game_machine.h"

// Gives each display test its own simulated PC and reads or writes single bytes and pixels of the
// screen and the view buffer. A byte holds four 2-bit pixels, leftmost in the top bits, so x = 5
// is byte 1, shift 4.
class DisplayTest : public ::testing::Test {
protected:
    explicit DisplayTest(pc::Adapter adapter = pc::Adapter::cga)
        : m_(vrk_test::with_display_data(adapter)) {}

    std::uint8_t* ram() { return m_->ram(); }
    std::uint8_t& scr(int line, int column) { return cga::screen_byte(cga::screen_offset(line, column)); }
    // The 2-bit pixel of the screen at (x, y).
    int screen_pixel(int x, int y) { return (scr(y, x >> 2) >> (6 - 2 * (x & 3))) & 3; }
    std::uint8_t& view(int line, int column) { return render_segment[rs::view_offset(line, column)]; }
    int view_pixel(int x, int y) { return (view(y, x >> 2) >> (6 - 2 * (x & 3))) & 3; }
    void set_view_pixel(int x, int y, int v) {
        // Clears the pixel's two bits before setting them; v must be 0 to 3, or it spills into
        // neighbouring pixels.
        std::uint8_t& b = view(y, x >> 2);
        const int sh = 6 - 2 * (x & 3);
        b = static_cast<std::uint8_t>((b & ~(3 << sh)) | (v << sh));
    }
    void clear_screen() { std::memset(ram() + cga::kScreenBase, 0, 0x4000); }

    vrk_test::GameMachine m_;
};
