// Text in the ROM font: cells lit into both pages or dark into the back
// page, the printers, the number printers and the one-line message line.
#include <vector>

#include "display/glyph_codes.h"
#include "herc_display_fixture.h"

namespace {

// Checks text by reading whole page bytes back and comparing them with the ROM font's own rows.
// The fixture shows page 0, so page 1 is the back page, and fills both with 0x5A as the mark of an
// untouched byte. A case draws, then asks cell_is whether the right character landed and
// untouched_but whether anything else changed. Cases that draw more than once refill the pages
// where old cells would spoil the second check.
class HercTextTest : public HercDisplayTest {
protected:
    void SetUp() override {
        display_start();
        frame_present();  // page 0 named and shown
        fill_both(0x5A);
    }
    // Row r of a font character, from the ROM.
    std::uint8_t font(std::uint8_t ch, int r) {
        // Characters are 8 bytes each, top row first: 'A' is 65, so its row 0 lies at 0xFA6E + 520
        // = 0xFC76.
        return m_->read8(0xF000, static_cast<std::uint16_t>(0xFA6E + 8 * ch + r));
    }
    // Whether the cell at (row, column) of a page holds the character,
    // inverted when asked.
    bool cell_is(std::uint16_t seg, int row, int column, std::uint8_t ch, bool inverted = false) {
        // The row is a dot row and the column a byte column, so a cell is one byte wide and eight
        // rows high and may start on any row.
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t want = inverted ? static_cast<std::uint8_t>(~font(ch, r)) : font(ch, r);
            if (at(seg, row + r, column) != want) return false;
        }
        return true;
    }
    // Every byte of a page outside the given cells is still 0x5A.
    bool untouched_but(std::uint16_t seg, int row, int first_column, int columns) {
        // Holds only if the page was filled with 0x5A beforehand. Bytes inside the cells are
        // skipped, so cell_is has to judge those.
        for (int y = 0; y < kHercRows; ++y)
            for (int c = 0; c < kHercRowBytes; ++c) {
                const bool in = y >= row && y < row + 8 && c >= first_column && c < first_column + columns;
                if (!in && at(seg, y, c) != 0x5A) return false;
            }
        return true;
    }
};

// Glyph codes to the ROM font's characters.
TEST_F(HercTextTest, GlyphCodesGiveTheFontsCharacters) {
    // Digits and letters use different offsets: 0 gives '0' (0x30), while 10 + 0x37 = 0x41 gives
    // 'A'. High codes wrap in 8 bits, so 0xE1 + 0x37 = 0x118 gives character 0x18.
    const struct {
        std::uint8_t code, ch;
    } cases[] = {{0, '0'}, {5, '5'}, {9, '9'}, {10, 'A'}, {35, 'Z'}, {glyph::kBlank, ' '},
                 {glyph::kColon, 'a'}, {0xE1, 0x18}, {0xE2, 0x19}, {0xE3, 0x1A}, {0xE4, 0x1B}};
    for (const auto& c : cases) {
        fill_both(0x5A);
        glyph_put(100, 40, c.code);
        EXPECT_TRUE(cell_is(kHercPage0, 100, 40, c.ch)) << int(c.code);
        EXPECT_TRUE(cell_is(kHercPage1, 100, 40, c.ch)) << int(c.code);
        EXPECT_TRUE(untouched_but(kHercPage0, 100, 40, 1));
        EXPECT_TRUE(untouched_but(kHercPage1, 100, 40, 1));
    }
}

TEST_F(HercTextTest, DarkGlyphsGoInvertedIntoTheBackPageOnly) {
    using Op = void (*)(std::uint16_t, std::uint16_t, std::uint8_t);
    // The three entry points must behave alike, so each gets fresh pages and the same cell; glyph
    // code 10 is 'A'.
    for (Op op : {Op{dark_glyph_draw}, Op{view_dark_glyph_draw}, Op{herc::draw_glyph_inverted}}) {
        fill_both(0x5A);
        op(20, 7, 10);
        EXPECT_TRUE(cell_is(kHercPage1, 20, 7, 'A', true));
        EXPECT_TRUE(untouched_but(kHercPage1, 20, 7, 1));
        EXPECT_EQ(copy(kHercPage0), Page(kHercPageBytes, 0x5A));
    }
}

TEST_F(HercTextTest, BlankClearsTheCellLitAndLightsItDark) {
    glyph_put(8, 3, glyph::kBlank);
    for (std::uint16_t seg : {kHercPage0, kHercPage1})
        for (int r = 0; r < 8; ++r) EXPECT_EQ(at(seg, 8 + r, 3), 0x00);
    // There is no refill here: page 0 must keep the 0x00 of the lit blank, which shows that the
    // dark one leaves it alone.
    dark_glyph_draw(8, 3, glyph::kBlank);
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(at(kHercPage1, 8 + r, 3), 0xFF);
        EXPECT_EQ(at(kHercPage0, 8 + r, 3), 0x00);
    }
}

TEST_F(HercTextTest, MessageLineIs24CellsFromColumn31AtRow333) {
    // Blanks write 0x00, so a page of 0xFF makes every byte of the message cells visible, and the
    // scan takes in a margin of three rows and three columns around them.
    fill_both(0xFF);
    const std::vector<std::uint8_t> blanks(24, ' ');
    std::vector<std::uint8_t> text = blanks;
    text.push_back(0);
    // The 60 does not move the line, which is expected at row 333 whatever its length or content
    // here.
    message_line_print(60, text.data());
    for (std::uint16_t seg : {kHercPage0, kHercPage1})
        for (int y = 330; y < 344; ++y)
            for (int c = 28; c < 58; ++c) {
                const bool in = y >= 333 && y <= 340 && c >= 31 && c <= 54;
                ASSERT_EQ(at(seg, y, c), in ? 0x00 : 0xFF) << y << " " << c;
            }
}

TEST_F(HercTextTest, PrintersStartOneColumnOnAndHaveNoLineBreak) {
    // 0xFF takes up a cell without ending the line, and ':' comes out as the font's 'a'. Given
    // column 10, the five bytes up to the zero put 'A' in column 11 and 'B' in 13, both still on
    // row 50.
    const std::uint8_t text[] = {'A', 0xFF, 'B', ':', 0};
    panel_text_print(50, 10, text);
    for (std::uint16_t seg : {kHercPage0, kHercPage1}) {
        EXPECT_TRUE(cell_is(seg, 50, 11, 'A'));
        EXPECT_TRUE(cell_is(seg, 50, 13, 'B'));  // 0xFF took column 12
        EXPECT_TRUE(cell_is(seg, 50, 14, 'a'));
    }
    fill_both(0x5A);
    dark_text_draw(60, 20, text);
    EXPECT_TRUE(cell_is(kHercPage1, 60, 21, 'A', true));
    EXPECT_TRUE(cell_is(kHercPage1, 60, 23, 'B', true));
    EXPECT_EQ(copy(kHercPage0), Page(kHercPageBytes, 0x5A));
}

TEST_F(HercTextTest, NumberPrinters) {
    using Op = void (*)(std::uint16_t, std::uint16_t, std::uint16_t);
    // The lit printer pads with zeros and the dark ones with blanks, which appear as solid 0xFF
    // cells once inverted. All of them fill five cells, enough for 65535, and begin at the given
    // column itself, unlike the text printers.
    const struct {
        Op op;
        std::uint16_t value;
        const char* chars;
        bool dark;  // inverted into the back page only
    } cases[] = {
        {number_put5, 0, "00000", false},     {number_put5, 65535, "65535", false},
        {number_put5, 42, "00042", false},    {number_or5, 42, "   42", true},
        {view_number5, 42, "   42", true},    {view_number5, 12345, "12345", true},
    };
    for (const auto& c : cases) {
        fill_both(0x5A);
        c.op(120, 30, c.value);
        for (int i = 0; i < 5; ++i) {
            const auto ch = static_cast<std::uint8_t>(c.chars[i]);
            EXPECT_TRUE(cell_is(kHercPage1, 120, 30 + i, ch, c.dark)) << c.value << " " << i;
            if (!c.dark) {
                EXPECT_TRUE(cell_is(kHercPage0, 120, 30 + i, ch)) << c.value << " " << i;
            }
        }
        EXPECT_TRUE(untouched_but(kHercPage1, 120, 30, 5));
        // A dark number must leave the whole shown page as filled, including the five cells at the
        // same place.
        if (c.dark) {
            EXPECT_EQ(copy(kHercPage0), Page(kHercPageBytes, 0x5A));
        }
    }
}

// The glyphs go by the glyph row table, which the view shake leaves alone.
TEST_F(HercTextTest, GlyphsStayInPlaceWhileTheViewShakes) {
    gs.flight.shake_request = 1;
    shake_update();
    // Without swapped view rows the checks below would pass for any row table, so the case stops
    // here if the shake did not take effect.
    ASSERT_EQ(gs.display.rows_swapped, 1);
    glyph_put(40, 12, 10);
    EXPECT_TRUE(cell_is(kHercPage0, 40, 12, 'A'));
    dark_glyph_draw(40, 13, 11);
    EXPECT_TRUE(cell_is(kHercPage1, 40, 13, 'B', true));
}

// The font is read from the ROM at every call.
TEST_F(HercTextTest, FontReadFromTheRomEachTime) {
    // Only the top row of 'A' is changed, at linear address 0xF0000 + 0xFC76 = 0xFFC76. A glyph
    // taken from a copy made at start-up would still show the old byte.
    const std::uint32_t a_row0 = pc::linear(0xF000, 0xFA6E + 8 * 'A');
    ram()[a_row0] = 0xC3;
    glyph_put(0, 0, 10);
    EXPECT_EQ(at(kHercPage0, 0, 0), 0xC3);
}

}  // namespace
