// Arguments outside the operations' contracts (as a damaged saved game could
// give them): they never reach outside their data and always end.
#include <vector>

#include "display_fixture.h"

namespace {

// Calls drawing operations with values beyond their normal ranges and checks that they return and
// leave other memory alone. Some tests only have to reach their end, while others compare memory
// copied before and after. Values come from a fixed sequence or a short list, so a failure can be
// repeated.
class RobustTest : public DisplayTest {};

TEST_F(RobustTest, SpritesFromArbitraryHeadersStayInsideTheWorkArea) {
    std::uint32_t v = 99;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed start value gives the same sequence
        // on each run. The low eight bits are dropped because they repeat after few steps in such
        // a generator.
        v = v * 1664525u + 1013904223u;
        return v >> 8;
    };
    for (int n = 0; n < 300; ++n) {
        const std::uint16_t seg = static_cast<std::uint16_t>(next());
        const std::uint16_t off = static_cast<std::uint16_t>(next());
        // A header with a width the blitters accept, anywhere in memory.
        m_->write16(seg, off, static_cast<std::uint16_t>(next()));
        // The cast keeps the offset within 16 bits, so a header near the end of a segment wraps to
        // its start.
        m_->write16(seg, static_cast<std::uint16_t>(off + 2), static_cast<std::uint16_t>(next()));
        m_->write16(seg, static_cast<std::uint16_t>(off + 4), static_cast<std::uint16_t>(next() % 40));
        m_->write16(seg, static_cast<std::uint16_t>(off + 6), static_cast<std::uint16_t>(next() % 70));
        m_->write16(seg, static_cast<std::uint16_t>(off + 8), static_cast<std::uint16_t>(next()));
        // The whole signed range is used, so positions lie far off every edge as well as on the
        // view.
        const auto y = static_cast<std::int16_t>(next());
        const auto x = static_cast<std::int16_t>(next());
        const FarRef ref{seg, off};
        // The four drawing variants take turns, 75 calls each.
        switch (n & 3) {
            case 0: sprite_draw(y, x, ref); break;
            case 1: sprite_draw_mirrored(y, x, ref); break;
            case 2: sprite_draw_rotated(y, x, ref); break;
            case 3: sprite_draw_flipped(y, x, ref); break;
        }
    }
    SUCCEED();
}

TEST_F(RobustTest, IconBlitsEndEvenWithAnOddOrEarlyEndLine) {
    const std::uint16_t ends[] = {101, 99, 0, 0xFFFF};
    for (std::uint16_t end : ends) {
        gs.display.icon_blit = {0x10, 4, end};
        icon_or_blit(0x40, 100);
        icon_xor_blit(0x40, 100);
        hud_marker_blit(0x40, 100);
    }
    SUCCEED();
}

TEST_F(RobustTest, ViewLinePixelsOutsideTheViewAreNotDrawn) {
    view_buffer_fill(3);
    const auto before = render_segment;
    // Both ends lie to the right of and below the view, so the whole segment, margins included,
    // must stay the same.
    gs.display.view_line = {400, 500, 200, 300};
    view_line_draw();
    EXPECT_TRUE(before == render_segment);
    gs.display.view_line = {0xFFF0, 10, 50, 50};  // from x -16 to 10 on line 50
    view_line_draw();
    // Clipping is per pixel: a line that starts outside still appears from x = 0 up to its end at
    // 10.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(view_pixel(x, 50), x <= 10 ? 0 : 3) << x;
}

TEST_F(RobustTest, GlyphsAndRectanglesPastTheScreenStayInVideoMemory) {
    // Copies all memory below the screen, where a wrapped or negative address would land.
    const std::vector<std::uint8_t> low(m_->ram(), m_->ram() + cga::kScreenBase);
    glyph_put(0xFFFF, 0xFFFF, 3);
    number_put5(0xFFFE, 78, 12345);
    lamp_glyph_put(0xFFFF, 200, 8);
    // 300 lines of 90 bytes exceed the screen both ways, starting near the right end of the 16-bit
    // x range.
    gs.display.highlight_rect = {300, 90, 0xFFF8};
    rect_invert(190);
    gs.display.lamp_rect = {8, 4, 0xFFFF};
    panel_rect_swap_colours(0xFFF0);
    // Asks for 40 filled lines in a gauge of 32, at the largest line and column values.
    bar_gauge_32(0xFFFF, 0xFFFF, 40);
    EXPECT_TRUE(low == std::vector<std::uint8_t>(m_->ram(), m_->ram() + cga::kScreenBase));
}

TEST_F(RobustTest, TheCgaBuildHasOnePage) {
    std::memset(ram() + cga::kScreenBase, 0x33, 0x4000);
    const std::vector<std::uint8_t> screen(ram() + cga::kScreenBase, ram() + cga::kScreenBase + 0x4000);
    const auto seg = render_segment;
    // The screen, the render segment and the data segment are all copied, since a page switch
    // could leave its mark in any of them.
    std::vector<std::uint8_t> data(data_segment.bytes, data_segment.bytes + sizeof data_segment.bytes);
    toggle_front_page();
    toggle_front_page();
    EXPECT_TRUE(screen == std::vector<std::uint8_t>(ram() + cga::kScreenBase, ram() + cga::kScreenBase + 0x4000));
    EXPECT_TRUE(seg == render_segment);
    EXPECT_TRUE(data == std::vector<std::uint8_t>(data_segment.bytes, data_segment.bytes + sizeof data_segment.bytes));
}

}  // namespace
