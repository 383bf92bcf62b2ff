// The box operations of the menus and screens in the page on display.
#include "herc_display_fixture.h"

namespace {

// Runs the menu and screen box operations against a simulated Hercules card and compares the video
// memory byte by byte. Every test starts with page 0 both named by front_page and on display, and
// with a different pattern in each page, so a write to the wrong page shows up. The box helper
// fills the three box fields that rect_invert works from; the first row goes in as its argument.
class HercBoxesTest : public HercDisplayTest {
protected:
    void SetUp() override {
        display_start();
        // display_start leaves page 1 named, so one flip is needed before the tests may treat page
        // 0 as the front page.
        frame_present();  // page 0 named and shown
        put(kHercPage0, pattern(1));
        put(kHercPage1, pattern(2));
    }
    void box(std::uint16_t rows, std::uint16_t width, std::uint16_t column) {
        gs.display.box_height = rows;
        gs.display.box_width = width;
        gs.display.box_column = column;
    }
};

TEST_F(HercBoxesTest, RectInvertInvertsTheBoxAndTwiceRestoresThePage) {
    // The corners are covered: a single byte at the top left, the full 90-byte last row, and a box
    // of rows 340 to 359, of which only 340 to 347 exist on screen.
    const struct {
        std::uint16_t first, rows, width, column;
    } cases[] = {{36, 41, 14, 30}, {0, 1, 1, 0}, {347, 1, 90, 0}, {340, 20, 3, 85}, {200, 7, 1, 44}};
    for (const auto& c : cases) {
        const Page p0 = copy(kHercPage0), p1 = copy(kHercPage1);
        box(c.rows, c.width, c.column);
        rect_invert(c.first);
        for (int y = 0; y < kHercRows; ++y)
            for (int col = 0; col < kHercRowBytes; ++col) {
                const bool in = y >= c.first && y < c.first + c.rows && col >= c.column && col < c.column + c.width;
                const std::uint8_t was = p0[herc::row_offset_of(y) + col];
                // The complement is computed as an int, so it is cut back to a byte before the
                // comparison.
                ASSERT_EQ(at(kHercPage0, y, col), in ? static_cast<std::uint8_t>(~was) : was) << y << " " << col;
            }
        EXPECT_EQ(copy(kHercPage1), p1);
        rect_invert(c.first);
        EXPECT_EQ(copy(kHercPage0), p0) << c.first;
    }
}

// The aces name entry's letter cell: 7 rows by 1 byte at the cursor's
// column on the inserted row, in the page front_page does not name.
TEST_F(HercBoxesTest, BackPageRectInvertInvertsTheLetterCellOfTheOtherPage) {
    gs.frontend.aces_entry.cursor_column = 41;
    gs.frontend.aces_entry.inserted_line = 150;
    const Page p0 = copy(kHercPage0), p1 = copy(kHercPage1);
    back_page_rect_invert();
    EXPECT_EQ(gs.display.front_page, kHercPage0);
    EXPECT_EQ(copy(kHercPage0), p0);
    // Rows 148 to 159 take in two rows above the cell and three below it, and columns 40 and 42
    // are its neighbours, so a cell one step too large fails.
    for (int y = 148; y < 160; ++y) {
        const std::uint8_t was = p1[herc::row_offset_of(y) + 41];
        EXPECT_EQ(at(kHercPage1, y, 41), (y >= 150 && y < 157) ? static_cast<std::uint8_t>(~was) : was) << y;
        EXPECT_EQ(at(kHercPage1, y, 40), p1[herc::row_offset_of(y) + 40]);
        EXPECT_EQ(at(kHercPage1, y, 42), p1[herc::row_offset_of(y) + 42]);
    }
    EXPECT_EQ(gs.display.highlight_rect.highlight_rect_lines, 7);
    EXPECT_EQ(gs.display.highlight_rect.highlight_rect_width, 1);
    EXPECT_EQ(gs.display.highlight_rect.highlight_rect_x, 41);
    back_page_rect_invert();
    EXPECT_EQ(copy(kHercPage1), p1);
}

TEST_F(HercBoxesTest, TextBoxesInThePageOnDisplay) {
    const struct {
        void (*op)();
        int first_row, last_row, first_column, last_column;
        std::uint8_t value;
    } cases[] = {{title_box_clear, 36, 93, 28, 62, 0x00},
                 {briefing_box_clear, 24, 81, 27, 62, 0x00},
                 {text_box_fill, 117, 299, 11, 78, 0xFF}};
    for (const auto& c : cases) {
        // Page 0 is filled afresh because the previous case left its box there; page 1 must still
        // hold its first pattern.
        put(kHercPage0, pattern(1));
        const Page p0 = copy(kHercPage0), p1 = copy(kHercPage1);
        c.op();
        for (int y = 0; y < kHercRows; ++y)
            for (int col = 0; col < kHercRowBytes; ++col) {
                const bool in = y >= c.first_row && y <= c.last_row && col >= c.first_column && col <= c.last_column;
                ASSERT_EQ(at(kHercPage0, y, col), in ? c.value : p0[herc::row_offset_of(y) + col]) << y << " " << col;
            }
        EXPECT_EQ(copy(kHercPage1), p1);
    }
}

TEST_F(HercBoxesTest, EmptyOperationsChangeNothing) {
    const Page p0 = copy(kHercPage0), p1 = copy(kHercPage1);
    gs.display.highlight_rect = {20, 10, 0x100};
    // Copied after the rectangle is set, so the final memcmp catches a change to any byte of the
    // game state.
    const auto state = data_segment;
    rect_swap_colours(40);
    menu_palette_set();
    flight_palette_set();
    menu_palette_if_ega();
    flight_palette_if_ega();
    ega_probe();
    EXPECT_EQ(copy(kHercPage0), p0);
    EXPECT_EQ(copy(kHercPage1), p1);
    EXPECT_EQ(std::memcmp(&state, &data_segment, sizeof data_segment), 0);
}

}  // namespace
