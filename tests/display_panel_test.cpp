// Panel primitives: map and scope pixels, icons and the map-window rule, bar
// gauges, the lamp colour swap and the panel save area.
#include <vector>

#include "display_fixture.h"

namespace {

// Sets cursor, icon and rectangle fields in gs.display, calls one panel primitive and checks the
// changed bytes as well as their neighbours. Positions across the screen are mostly in
// half-pixels, eight to a byte, so x >> 3 gives the byte column. Plots and erasures add their
// coordinates to the origin of the map window, while blits and lamp rectangles take screen
// positions. Blits also need an end line, which is the first line not drawn.
class PanelTest : public DisplayTest {
protected:
    void cursor(int x, int y) { gs.display.map_cursor = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}; }
    std::vector<std::uint8_t> screen_copy() { return {ram() + cga::kScreenBase, ram() + cga::kScreenBase + 0x4000}; }
};

TEST_F(PanelTest, MapPlotsChangeOnePixelRelativeToTheOrigin) {
    // Each case gives the pixel's colour before and after: OR 2 turns 1 into 3, and XOR 2 turns 3
    // into 1.
    struct {
        void (*op)();
        int before, after;
    } cases[] = {
        {map_plot_or3, 0, 3}, {map_plot_or2, 1, 3}, {map_plot_or1, 0, 1}, {map_plot_xor2, 3, 1},
        {map_plot_xor1, 1, 0}, {scope_plot_or2, 0, 2}, {scope_plot_xor1, 2, 3},
    };
    for (const auto& c : cases) {
        clear_screen();
        // Origin (0xC0 half-pixels, line 0x79) plus (0x0A, 3): pixel x 101, line 124.
        cursor(0x0A, 3);
        // Pixel 101 is the second in byte 25, so its colour sits in bits 5 and 4.
        scr(124, 25) = static_cast<std::uint8_t>(c.before << 4);
        c.op();
        EXPECT_EQ(screen_pixel(101, 124), c.after);
        // 0xCF masks out the plotted pixel; the other three must still be 0.
        EXPECT_EQ(scr(124, 25) & 0xCF, 0);
    }
}

TEST_F(PanelTest, ClearPixelKeepsTheRestOfItsByteAndXorTwiceRestores) {
    scr(121, 24) = 0xFF;
    // 0xC0 + 2 is half-pixel 194, pixel 97, the second in byte 24, so clearing it turns 0xFF into
    // 0xCF.
    gs.display.map_erase_dot = {2, 0};
    map_clear_pixel();
    EXPECT_EQ(scr(121, 24), 0xCF);
    // Half-pixel 196 is pixel 98, right beside the erased one; XOR twice brings it back, which
    // lets a blinking dot be removed without a saved copy.
    cursor(4, 0);
    map_plot_xor2();
    map_plot_xor2();
    EXPECT_EQ(scr(121, 24), 0xCF);
    scr(123, 32) = 0xFF;
    gs.display.map_erase_dot = {0x40, 2};
    scope_clear_pixel();
    EXPECT_EQ(scr(123, 32), 0x3F);
    EXPECT_EQ(screen_pixel(128, 123), 0);
}

TEST_F(PanelTest, MapWindowClear) {
    std::memset(ram() + cga::kScreenBase, 0x55, 0x4000);
    // The trail, timer and blink phase get values unlike their cleared state, so the checks at the
    // end prove that they were reset.
    gs.world.world_area.map_trail[7] = {3, 4};
    gs.world.block_msg_timer = 2;
    gs.world.blink_phase = 1;
    map_window_clear();
    for (int line = 119; line <= 187; ++line)
        for (int col = 22; col <= 57; ++col) {
            const bool in = line >= 121 && line <= 185 && col >= 24 && col <= 55;
            std::uint8_t want = in ? 0 : 0x55;
            if (line == 153 && col == 40) want = 0xC0;  // the centre dot in colour 3
            ASSERT_EQ(scr(line, col), want) << line << "," << col;
        }
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 0x80);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_y, 0x20);
    EXPECT_EQ(gs.world.world_area.map_trail[7].x, 0);
    EXPECT_EQ(gs.world.map_cleared, 1);
    EXPECT_EQ(gs.world.block_msg_timer, 15);
    EXPECT_EQ(gs.world.blink_phase, 0);
}

TEST_F(PanelTest, MapSymbolsOnlyInsideTheMapWindow) {
    // A 1-byte-wide map symbol of 4 lines.
    for (int i = 0; i < 4; ++i) gs.display.icon_table[0x1B8 + i] = static_cast<std::uint8_t>(0x11 * (i + 1));
    struct {
        int x, line;
        bool drawn;
    } cases[] = {{0xCB, 0x80, false}, {0xCC, 0x80, true}, {0x1B4, 0xB3 - 1, true}, {0x1B5, 0x80, false},
                 {0x100, 0xB4, false}, {0x100, 0x7E, false}, {0x100, 0x80, true}};
    for (const auto& c : cases) {
        clear_screen();
        // The fields are the table offset, the width in bytes and the end line, here four lines
        // below the start.
        gs.display.icon_blit = {0x1B8, 1, static_cast<std::uint16_t>(c.line + 4)};
        icon_or_blit(static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.line));
        const int col = c.x >> 3;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scr((c.line & ~1) + i, col), c.drawn ? 0x11 * (i + 1) : 0) << c.x << "," << c.line;
    }
}

TEST_F(PanelTest, IconOrAndXorByLinePairs) {
    for (int i = 0; i < 12; ++i) gs.display.icon_table[0x20 + i] = static_cast<std::uint8_t>(0x10 + i);
    clear_screen();
    scr(150, 10) = 0x0F;
    gs.display.icon_blit = {0x20, 3, 154};
    icon_or_blit(10 * 8, 150);
    for (int line = 0; line < 4; ++line)
        for (int i = 0; i < 3; ++i) {
            std::uint8_t want = static_cast<std::uint8_t>(0x10 + 3 * line + i);
            // OR keeps what was on the screen, 0x10 | 0x0F = 0x1F; the XOR of the same icon later
            // takes 0x10 out and leaves 0x0F.
            if (line == 0 && i == 0) want |= 0x0F;
            EXPECT_EQ(scr(150 + line, 10 + i), want);
        }
    EXPECT_EQ(scr(154, 10), 0);
    icon_xor_blit(10 * 8, 150);
    EXPECT_EQ(scr(150, 10), 0x0F);
    EXPECT_EQ(scr(153, 12), 0);
}

TEST_F(PanelTest, AnIconOffsetPastTheTableAddsNothing) {
    // Zero is neutral for both OR and XOR, so a nonzero background shows whether anything else was
    // read. Column 3 lies inside both blits.
    std::memset(ram() + cga::kScreenBase, 0x24, 0x4000);
    gs.display.icon_blit = {0x0300, 8, 20};
    icon_or_blit(0, 10);
    gs.display.icon_blit = {0x0240, 4, 104};
    icon_xor_blit(0, 100);
    for (int line = 10; line < 20; ++line) EXPECT_EQ(scr(line, 3), 0x24);
    for (int line = 100; line < 104; ++line) EXPECT_EQ(scr(line, 3), 0x24);
}

TEST_F(PanelTest, HudMarkerAndsTheMaskIntoTheView) {
    view_buffer_fill(3);
    // The view is all ones, so the AND leaves the mask bytes themselves, two per line for six
    // lines.
    for (int i = 0; i < 12; ++i) gs.display.hud_marker_masks[0x0C + i] = static_cast<std::uint8_t>(0xF0 + i);
    gs.display.icon_blit = {0x0C, 2, 46};
    hud_marker_blit(20 * 8, 40);
    for (int line = 0; line < 6; ++line)
        for (int i = 0; i < 2; ++i) EXPECT_EQ(view(40 + line, 20 + i), 0xF0 + 2 * line + i);
    EXPECT_EQ(view(46, 20), 0xFF);
    EXPECT_EQ(view(40, 22), 0xFF);
}

// The arguments are the bottom line, the byte column and the number of filled lines.
TEST_F(PanelTest, BarGauges) {
    struct {
        void (*op)(std::uint16_t, std::uint16_t, std::uint16_t);
        int n, bottom, filled;
        std::uint8_t fill;
    } cases[] = {{bar_gauge_32, 32, 166, 0, 0xAA}, {bar_gauge_32, 32, 166, 32, 0xAA}, {bar_gauge_32, 32, 167, 10, 0xAA},
                 {bar_gauge_8, 8, 180, 3, 0x01}, {bar_gauge_8, 8, 181, 8, 0x01}};
    for (const auto& c : cases) {
        std::memset(ram() + cga::kScreenBase, 0x55, 0x4000);
        c.op(static_cast<std::uint16_t>(c.bottom), 12, static_cast<std::uint16_t>(c.filled));
        // Bars begin on the odd line of the pair that holds the bottom line, so 166 and 167 both
        // start at 167.
        const int start = 2 * (c.bottom >> 1) + 1;
        // The bar fills from the bottom up and blanks the rest of its height, so a shrinking value
        // needs no separate erase.
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(scr(start - i, 12), i < c.filled ? c.fill : 0) << i;
        EXPECT_EQ(scr(start + 1, 12), 0x55);
        EXPECT_EQ(scr(start - c.n, 12), 0x55);
        EXPECT_EQ(scr(start, 11), 0x55);
    }
    // Bottom line 166: lines 167 up to 136.
    std::memset(ram() + cga::kScreenBase, 0x55, 0x4000);
    bar_gauge_32(166, 5, 32);
    EXPECT_EQ(scr(167, 5), 0xAA);
    EXPECT_EQ(scr(136, 5), 0xAA);
    EXPECT_EQ(scr(135, 5), 0x55);
    EXPECT_EQ(scr(168, 5), 0x55);
}

TEST_F(PanelTest, LampSwapExchangesColoursOneAndTwoOnly) {
    clear_screen();
    // Odd columns hold colours 0 1 2 3; even columns hold 3 0 3 0, which the swap must leave
    // alone.
    for (int line = 191; line < 199; ++line)
        for (int col = 40; col < 44; ++col) scr(line, col) = (col & 1) ? 0x1B : 0xCC;
    gs.display.lamp_rect = {8, 4, 40 * 8};
    panel_rect_swap_colours(191);
    for (int line = 191; line < 199; ++line)
        for (int col = 40; col < 44; ++col) EXPECT_EQ(scr(line, col), (col & 1) ? 0x27 : 0xCC);
    // The swap is its own inverse, so a second call puts the first colours back.
    panel_rect_swap_colours(191);
    EXPECT_EQ(scr(191, 41), 0x1B);
    EXPECT_EQ(scr(199, 41), 0);
}

TEST_F(PanelTest, PanelAreaSaveClearRestoreRoundTrip) {
    for (std::uint32_t i = 0; i < 0x4000; ++i) ram()[cga::kScreenBase + i] = static_cast<std::uint8_t>(i * 7 + 3);
    const auto before = screen_copy();
    // Must come before the clear, since the restore depends on these saved bytes.
    panel_area_save();
    panel_area_clear();
    for (int line = 130; line <= 182; ++line)
        for (int col = 4; col <= 21; ++col) {
            // The area is 49 lines of 14 bytes, 686 bytes in all.
            const bool in = line >= 132 && line < 132 + 49 && col >= 6 && col < 20;
            const std::uint8_t want = in ? 0 : before[cga::screen_offset(line, col)];
            EXPECT_EQ(scr(line, col), want) << line << "," << col;
        }
    panel_area_restore();
    EXPECT_TRUE(before == screen_copy());
    EXPECT_EQ(gs.display.panel_save_area[0], before[cga::screen_offset(132, 6)]);
    EXPECT_EQ(gs.display.panel_save_area[685], before[cga::screen_offset(180, 19)]);
}

}  // namespace
