// The Hercules back-end with a page variable or row tables it does not
// expect (before display_start, or from a damaged saved game): nothing is
// ever written outside the card's two pages.
#include <vector>

#include "display/view_area.h"
#include "herc_display_fixture.h"

namespace {

// Runs the drawing routines on bad state and checks that memory outside the card's window stays
// unchanged. Each test sets up the state, takes a snapshot with outside(), runs the shake and
// draw_everything(), and compares a second snapshot. What appears on the pages is not judged.
// Unlike the other display tests, this fixture does not call display_start.
class HercRobustTest : public HercDisplayTest {
protected:
    // Every byte of the machine's memory but the card's 64 KB.
    std::vector<std::uint8_t> outside() {
        // The two copied ranges leave out 0xB0000..0xBFFFF, where both 32 KB pages lie.
        std::vector<std::uint8_t> v(ram(), ram() + 0xB0000);
        v.insert(v.end(), ram() + 0xC0000, ram() + 0x100000);
        return v;
    }
    void draw_everything() {
        const std::uint8_t text[] = {'A', 'B', ' ', 0};
        glyph_put(100, 10, 12);
        dark_glyph_draw(340, 89, 13);
        view_dark_glyph_draw(0xFFFF, 0xFFFF, 14);
        panel_text_print(345, 88, text);
        dark_text_draw(0, 0xFFF0, text);
        message_line_print(0, text);
        number_put5(347, 85, 12345);
        number_or5(20, 20, 42);
        view_number5(0xFFF8, 3, 7);
        // A height of 400 exceeds the 348 rows of the table, so the box cannot fit from any start.
        gs.display.box_height = 400;
        gs.display.box_width = 200;
        gs.display.box_column = 0xFFF0;
        rect_invert(300);
        rect_invert(0xFFFF);
        gs.frontend.aces_entry = {0xFFFF, 0xFFFF, 0};
        back_page_rect_invert();
        title_box_clear();
        briefing_box_clear();
        text_box_fill();
        cockpit_overlay_apply();
        for (int line : {-1, 0, 189, 190, 100000}) {
            std::uint8_t* l = view_line_bytes(line);
            // The test writes through the returned pointer itself, so even for lines -1 and 100000
            // it must lead to 80 bytes inside the card. XOR with 0xFF alters every byte, so a
            // stray write cannot go unnoticed.
            for (int i = 0; i < 80; ++i) l[i] ^= 0xFF;
        }
        screen_fill_colour2();
        view_buffer_fill(3);
        toggle_front_page();
        mission_complete_picture_show();
        frame_present();
    }
};

TEST_F(HercRobustTest, BeforeDisplayStartNothingReachesTheVectorTable) {
    // Page value 0, used as a segment, would address the interrupt vectors at the bottom of
    // memory. The test depends on this starting state.
    ASSERT_EQ(gs.display.front_page, 0);
    const auto before = outside();
    gs.flight.shake_request = 1;
    shake_update();
    draw_everything();
    EXPECT_TRUE(before == outside());
}

TEST_F(HercRobustTest, DamagedPageVariableAndRowTablesStayInsideThePages) {
    // The fixed seed repeats the same table values on every run.
    std::uint32_t v = 7;
    auto next = [&] {
        v = v * 1664525u + 1013904223u;
        return static_cast<std::uint16_t>(v >> 12);
    };
    const std::uint16_t pages[] = {0x0000, 0xB000, 0xB800, 0x1234, 0xFFFF, 0xB7FF};
    for (std::uint16_t front : pages) {
        DisplayData& d = gs.display;
        for (int y = 0; y < kHercRows; ++y) {
            // Setting bits 8..14 puts each offset within the last 256 bytes of a 32 KB page, or
            // beyond it, where an 80-byte line can cross the end.
            d.row_offsets[y] = next() | 0x7F00;
            d.text_row_offsets[y] = next();
            d.shaken_row_offsets[y] = 0xFFFF;
        }
        d.rows_swapped = next();
        d.shake_phase = next();
        d.front_page = front;
        const auto before = outside();
        gs.flight.shake_request = 1;
        for (int n = 0; n < 3; ++n) shake_update();
        draw_everything();
        EXPECT_TRUE(before == outside()) << std::hex << front;
        // Every view line's 80 bytes lie inside one page.
        for (int line = 0; line < va::kViewLines; ++line) {
            const std::uint8_t* l = view_line_bytes(line);
            // The drawing above may have changed pages, so the back page is asked for now. A line
            // may end exactly at the page's end.
            const std::uint8_t* pg = herc::back();
            EXPECT_TRUE(l >= pg && l + 80 <= pg + kHercPageBytes) << line;
        }
    }
}

}  // namespace
