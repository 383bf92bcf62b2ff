// The dark view line and the rectangle operations of the menu screens.
#include <set>
#include <utility>

#include "display_fixture.h"

namespace {

// Draws lines into a grey view and collects the blackened pixels as a set, then checks the
// rectangle operations directly on screen bytes. Both kinds take their geometry from gs.display,
// so view_line or highlight_rect must be filled before the call. The rectangle's top line is
// passed as an argument instead.
class LinesTest : public DisplayTest {
protected:
    std::set<std::pair<int, int>> line_pixels(int x0, int y0, int x1, int y1) {
        view_buffer_fill(3);
        // The fields come as both x values and then both y values, unlike this helper's arguments.
        gs.display.view_line = {static_cast<std::uint16_t>(x0), static_cast<std::uint16_t>(x1),
                                static_cast<std::uint16_t>(y0), static_cast<std::uint16_t>(y1)};
        view_line_draw();
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 320; ++x) {
                const int v = view_pixel(x, y);
                if (v == 0) out.insert({x, y});
                EXPECT_TRUE(v == 0 || v == 3);
            }
        return out;
    }
};

using Pixels = std::set<std::pair<int, int>>;

TEST_F(LinesTest, BresenhamEndPointsAndSteps) {
    EXPECT_EQ(line_pixels(10, 10, 10, 10), (Pixels{{10, 10}}));
    EXPECT_EQ(line_pixels(0, 0, 3, 1), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(line_pixels(3, 1, 0, 0), (Pixels{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(line_pixels(5, 5, 8, 8), (Pixels{{5, 5}, {6, 6}, {7, 7}, {8, 8}}));
    EXPECT_EQ(line_pixels(100, 20, 101, 24), (Pixels{{100, 20}, {100, 21}, {101, 22}, {101, 23}, {101, 24}}));
    EXPECT_EQ(line_pixels(319, 109, 316, 109), (Pixels{{316, 109}, {317, 109}, {318, 109}, {319, 109}}));
}

TEST_F(LinesTest, LongLinesIncludeBothEnds) {
    const struct {
        int x0, y0, x1, y1;
    } cases[] = {{0, 0, 319, 109}, {319, 0, 0, 109}, {160, 0, 160, 109}, {20, 50, 300, 57}};
    for (const auto& c : cases) {
        const Pixels p = line_pixels(c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(p.count({c.x0, c.y0}));
        EXPECT_TRUE(p.count({c.x1, c.y1}));
        // One pixel per step on the longer axis plus the starting pixel: 320 for the first case,
        // 281 for the last.
        EXPECT_EQ(static_cast<int>(p.size()), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)) + 1);
    }
}

TEST_F(LinesTest, SwapThenInvertExchangesBlackAndGrey) {
    scr(30, 10) = 0x1B;  // colours 0 1 2 3
    // One line, one byte wide, at half-pixel 80, which is byte column 10.
    gs.display.highlight_rect = {1, 1, 10 * 8};
    rect_swap_colours(30);
    // 00 01 10 11 becomes 00 10 01 11; inverting all bits then gives 11 01 10 00, so only colours
    // 0 and 3 have changed places.
    EXPECT_EQ(scr(30, 10), 0x27);  // 0 2 1 3
    rect_invert(30);
    EXPECT_EQ(scr(30, 10), 0xD8);  // 3 1 2 0
    rect_swap_colours(30);
    rect_invert(30);
    EXPECT_EQ(scr(30, 10), 0x1B);
}

TEST_F(LinesTest, RectanglesCoverExactlyTheirBytes) {
    std::memset(ram() + cga::kScreenBase, 0x1B, 0x4000);
    gs.display.highlight_rect = {3, 2, 5 * 8 + 4};  // x in half-pixels: byte column 5
    rect_invert(41);
    // Looks two lines and two columns beyond the rectangle on each side to catch overruns.
    for (int line = 39; line <= 45; ++line)
        for (int col = 3; col <= 8; ++col) {
            const bool in = line >= 41 && line <= 43 && col >= 5 && col <= 6;
            EXPECT_EQ(scr(line, col), in ? 0xE4 : 0x1B) << line << "," << col;
        }
}

TEST_F(LinesTest, TitleBoxClearAndTextBoxFill) {
    std::memset(ram() + cga::kScreenBase, 0xFF, 0x4000);
    title_box_clear();
    text_box_fill();
    for (int line = 0; line < 200; ++line)
        for (int col = 0; col < 80; ++col) {
            std::uint8_t want = 0xFF;
            // 32 lines of 36 bytes; the text box below is 108 lines of 66 bytes in colour 1.
            if (line >= 14 && line <= 45 && col >= 22 && col <= 57) want = 0;
            if (line >= 68 && line <= 175 && col >= 7 && col <= 72) want = 0x55;
            ASSERT_EQ(scr(line, col), want) << line << "," << col;
        }
}

}  // namespace
