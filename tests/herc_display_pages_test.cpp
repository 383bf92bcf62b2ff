// The Hercules card's two modes, the two pages and the flip, the page fills
// and the row tables.
#include <vector>

#include "display/view_area.h"
#include "herc_display_fixture.h"

namespace {

// Checks the card's modes, page flipping, page fills and row tables, from three sides: the
// controller registers read back through the ports, the bytes of the two pages, and the picture
// the simulated screen renders. The last two matter together, since front_page can name one page
// while the other is on display.
class HercPagesTest : public HercDisplayTest {
protected:
    std::vector<std::uint8_t> crtc() {
        std::vector<std::uint8_t> v;
        for (std::uint8_t r = 0; r < 12; ++r) {
            // The register number goes to port 3B4h first, and port 3B5h then gives that
            // register's value.
            m_->out8(0x3B4, r);
            v.push_back(m_->in8(0x3B5));
        }
        return v;
    }
    // Graphics mode on and this page shown: a byte written shows.
    bool graphics_shown(std::uint16_t seg) {
        // The top bit of the first byte is the top left pixel. The byte is set to 0 afterwards and
        // not restored, so the page must be blank when this is called.
        at(seg, 0, 0) = 0x80;
        const bool lit = shot()[0] != 0;
        at(seg, 0, 0) = 0;
        return lit;
    }
};

TEST_F(HercPagesTest, GraphicsModeClearsBothPagesShowsPage0AndProgramsTheCrtc) {
    // Filled with non-zero bytes so that the clearing of both pages can be seen.
    fill_both(0xA5);
    herc::set_graphics_mode();
    EXPECT_EQ(crtc(), (std::vector<std::uint8_t>{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00}));
    EXPECT_EQ(copy(kHercPage0), Page(kHercPageBytes, 0));
    EXPECT_EQ(copy(kHercPage1), Page(kHercPageBytes, 0));
    EXPECT_TRUE(graphics_shown(kHercPage0));
    EXPECT_FALSE(graphics_shown(kHercPage1));
}

TEST_F(HercPagesTest, TextModeLeaves2000BlankCellsAndProgramsTheCrtc) {
    fill_both(0xA5);
    herc::set_text_mode();
    EXPECT_EQ(crtc(), (std::vector<std::uint8_t>{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C}));
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(page(kHercPage0)[2 * i], 0x20) << i;
        ASSERT_EQ(page(kHercPage0)[2 * i + 1], 0x07) << i;
    }
    EXPECT_EQ(page(kHercPage0)[4000], 0xA5);  // only the 2000 cells
    // A character is needed because blank cells light nothing; the loop then counts lit pixels in
    // the first cell, 9 wide and 14 high.
    page(kHercPage0)[0] = 'H';
    int lit = 0;
    const auto rgb = shot();
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 9; ++x) lit += rgb[static_cast<std::size_t>(y) * 720 + x] != 0;
    EXPECT_GT(lit, 10);  // a text cell on display
}

TEST_F(HercPagesTest, DisplayTextModeEndsInBiosMode7) {
    display_start();
    display_text_mode();
    // Byte 40h:49h is where the BIOS keeps the current video mode.
    EXPECT_EQ(m_->read8(0x40, 0x49), 7);
    // Read as a little-endian word, 0x0720 is a space (0x20) followed by attribute 0x07.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(m_->read16(0xB000, static_cast<std::uint16_t>(2 * i)), 0x0720) << i;
}

TEST_F(HercPagesTest, DisplayStartShowsPage0WithFrontPageNamingPage1) {
    fill_both(0xA5);
    display_start();
    EXPECT_EQ(gs.display.front_page, kHercPage1);
    EXPECT_EQ(copy(kHercPage0), Page(kHercPageBytes, 0));
    EXPECT_EQ(copy(kHercPage1), Page(kHercPageBytes, 0));
    EXPECT_TRUE(graphics_shown(kHercPage0));
    EXPECT_EQ(gs.display.row_offsets[347], herc::row_offset_of(347));  // data loaded
}

TEST_F(HercPagesTest, FramePresentShowsThePageFrontPageThenNames) {
    display_start();
    put(kHercPage0, pattern(1));
    put(kHercPage1, pattern(2));
    // From page 1 named (page 0 shown), then twice more.
    const std::uint16_t expected[] = {kHercPage0, kHercPage1, kHercPage0};
    // frame_present first switches front_page to the other page and then shows that page, so the
    // name and the display agree after each call.
    for (std::uint16_t seg : expected) {
        frame_present();
        EXPECT_EQ(gs.display.front_page, seg);
        EXPECT_TRUE(shows(seg)) << std::hex << seg;
    }
}

TEST_F(HercPagesTest, TwoTogglesRestoreTheChoiceAndNeverChangeTheDisplay) {
    display_start();
    put(kHercPage0, pattern(1));
    put(kHercPage1, pattern(2));
    frame_present();  // page 0 named and shown
    // The cases run on from one another: front_page is toggled 1, 2 and then 4 times in total,
    // while page 0 stays on the screen.
    const struct {
        int toggles;
        std::uint16_t front;
    } cases[] = {{1, kHercPage1}, {1, kHercPage0}, {2, kHercPage0}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.toggles; ++i) toggle_front_page();
        EXPECT_EQ(gs.display.front_page, c.front);
        EXPECT_TRUE(shows(kHercPage0));
    }
}

TEST_F(HercPagesTest, ClearFrontPageClearsTheShownRowsOnly) {
    for (std::uint16_t front : {kHercPage0, kHercPage1}) {
        display_start();
        // This has to follow display_start, which clears both pages.
        fill_both(0xFF);
        gs.display.front_page = front;
        screen_fill_colour2();
        for (int bank = 0; bank < 4; ++bank)
            for (int i = 0; i < 0x2000; ++i) {
                // A bank of 0x2000 bytes holds 87 rows of 90 bytes, a quarter of the 348 rows.
                // That is 7830 bytes, and the 362 after them never show and must keep their value.
                const std::uint8_t want = i < 87 * 90 ? 0x00 : 0xFF;  // bank tails kept
                ASSERT_EQ(page(front)[bank * 0x2000 + i], want) << bank << " " << i;
            }
        EXPECT_EQ(copy(front ^ 0x0800), Page(kHercPageBytes, 0xFF));
    }
}

TEST_F(HercPagesTest, ViewBufferFillFillsTheWholeNamedPage) {
    // Only the low two bits of the colour count, repeated four times across the byte: 5 is 101 in
    // binary, so it fills like colour 1, with 0x55.
    const struct {
        std::uint16_t colour;
        std::uint8_t byte;
    } cases[] = {{0, 0x00}, {1, 0x55}, {2, 0xAA}, {3, 0xFF}, {5, 0x55}};
    for (const auto& c : cases) {
        fill_both(0x3C);
        gs.display.front_page = kHercPage0;
        view_buffer_fill(c.colour);
        EXPECT_EQ(copy(kHercPage0), Page(kHercPageBytes, c.byte)) << c.colour;
        EXPECT_EQ(copy(kHercPage1), Page(kHercPageBytes, 0x3C));
    }
}

TEST_F(HercPagesTest, RowTables) {
    const DisplayData& d = gs.display;
    for (int y = 0; y < kHercRows; ++y) {
        // Rows are dealt out over four banks in turn: row 5 is the second row of bank 1, at 0x2000
        // + 90.
        const int expected = 0x2000 * (y % 4) + 90 * (y / 4);
        ASSERT_EQ(d.row_offsets[y], expected) << y;
        ASSERT_EQ(d.text_row_offsets[y], expected) << y;
    }
    EXPECT_EQ(d.rows_swapped, 0);
    // Entry 0 stays at row 0; after it each entry names the row nine further down, until entry 180
    // reaches 189, where the rest remain.
    const struct {
        int entry, row;
    } shaken[] = {{0, 0}, {1, 10}, {2, 11}, {180, 189}, {181, 189}, {189, 189}, {347, 189}};
    for (const auto& s : shaken) EXPECT_EQ(d.shaken_row_offsets[s.entry], herc::row_offset_of(s.row)) << s.entry;
    // Entry l is row (l - 1) * 17 / 11 rounded down, and entry 0 is held at row 0: entry 5 gives
    // 68 / 11 = 6.
    const struct {
        int line, row;
    } cga[] = {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 6}, {12, 17}, {120, 183}};
    for (const auto& c : cga) EXPECT_EQ(d.cga_row_offsets[c.line], herc::row_offset_of(c.row)) << c.line;
}

TEST_F(HercPagesTest, RetraceWaitEndsInTheRetrace) {
    for (int i = 0; i < 5; ++i) {
        herc::wait_vertical_retrace();
        // Bit 7 of the status port reads 0 during the vertical retrace, so the wait must return
        // while it is still low.
        EXPECT_EQ(m_->in8(0x3BA) & 0x80, 0);
    }
}

// A card that never reports a retrace (here: none at 3BAh at all) does not
// hold the program.
TEST(HercRetrace, WaitEndsWithoutTheCard) {
    // With a CGA card the status never changes, so the wait has to give up by itself; reaching the
    // end is the whole test.
    vrk_test::GameMachine m(vrk_test::with_display_data(pc::Adapter::cga));
    herc::wait_vertical_retrace();
    frame_present();
    SUCCEED();
}

TEST_F(HercPagesTest, ViewLinesAreColumns5To84OfTheBackPage) {
    display_start();
    frame_present();  // page 0 named
    // The lines include the first and last of the view, and comparing addresses proves both the
    // page and the starting column.
    for (int line : {0, 1, 95, 189}) {
        EXPECT_EQ(view_line_bytes(line), &at(kHercPage1, line, 5)) << line;
    }
    // The span state lies in the data segment.
    EXPECT_EQ(view_area_segment(), data_segment.bytes);
}

}  // namespace
