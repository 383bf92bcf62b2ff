// Glyphs, strings and numbers of the panel font, exact bytes on the screen
// and in the view.
#include "data/cga_art.h"
#include "display_fixture.h"

namespace {

// Byte n (0..5, line order) of glyph g as the font holds it.
std::uint8_t font(int g, int n) { return cga_panel_font[(n & 1) * 153 + 3 * g + (n >> 1)]; }
std::uint8_t pointer(int g, int n) { return cga_pointer_glyphs[(n & 1) * 44 + 4 * g + (n >> 1)]; }

class TextTest : public DisplayTest {
protected:
    // The six bytes at a cell equal glyph g (or, with `dark`, background AND NOT glyph).
    void expect_glyph(int line, int column, int g) {
        // The caller passes the even line where the glyph really lands; nothing is rounded here.
        for (int n = 0; n < 6; ++n) EXPECT_EQ(scr(line + n, column), font(g, n)) << "glyph " << g << " line " << n;
    }
    void fill_screen(std::uint8_t v) { std::memset(ram() + cga::kScreenBase, v, 0x4000); }
};

const std::uint8_t* text(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

TEST_F(TextTest, GlyphPutReplacesTheCellFromTheEvenLine) {
    fill_screen(0x55);
    // An odd line rounds down to the even one above it: 15 draws at 14 and 193 at 192. The first
    // two cases share a cell with no refill between them, so glyph 35 has to replace glyph 10
    // completely.
    struct {
        int line, column, glyph, top;
    } cases[] = {{14, 3, 10, 14}, {15, 3, 35, 14}, {120, 79, 42, 120}, {0, 0, 44, 0}, {193, 40, 50, 192}};
    for (const auto& c : cases) {
        glyph_put(static_cast<std::uint16_t>(c.line), static_cast<std::uint16_t>(c.column),
                  static_cast<std::uint8_t>(c.glyph));
        expect_glyph(c.top, c.column, c.glyph);
    }
    // Neighbours are untouched.
    EXPECT_EQ(scr(13, 3), 0x55);
    EXPECT_EQ(scr(20, 3), 0x55);
    EXPECT_EQ(scr(14, 4), 0x55);
}

TEST_F(TextTest, CodesTheFontHasNotGotDrawBlank) {
    fill_screen(0x55);
    // Each half of the font has 153 bytes at 3 a glyph, so codes run from 0 to 50 and 51 is the
    // first one past the end.
    glyph_put(20, 10, 51);
    glyph_put(30, 10, 0xFF);
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(scr(20 + n, 10), 0);
        EXPECT_EQ(scr(30 + n, 10), 0);
    }
    lamp_glyph_put(40, 10, 11);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(scr(40 + n, 10), 0);
}

TEST_F(TextTest, LampGlyphReplacesEightLines) {
    fill_screen(0x55);
    lamp_glyph_put(191, 20, 8);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(scr(190 + n, 20), pointer(8, n)) << n;
    EXPECT_EQ(scr(198, 20), 0x55);
}

TEST_F(TextTest, DarkGlyphClearsOnlyTheGlyphPixels) {
    fill_screen(0xFF);
    dark_glyph_draw(50, 5, 7);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(scr(50 + n, 5), static_cast<std::uint8_t>(~font(7, n)));
}

TEST_F(TextTest, DarkTextStartsOneColumnRight) {
    fill_screen(0xFF);
    dark_text_draw(60, 10, text("AB:"));
    // Letters follow the ten digits, so A is 10 and B is 11; the colon is 42.
    const int glyphs[] = {10, 11, 42};
    for (int i = 0; i < 3; ++i)
        for (int n = 0; n < 6; ++n) EXPECT_EQ(scr(60 + n, 11 + i), static_cast<std::uint8_t>(~font(glyphs[i], n)));
    EXPECT_EQ(scr(60, 10), 0xFF);
    EXPECT_EQ(scr(60, 14), 0xFF);
}

TEST_F(TextTest, PanelTextPrintBreaksToTheSecondMessageLine) {
    fill_screen(0x55);
    // The 0xFF byte moves printing 8 lines down and back to the starting column. Character i of a
    // line lands at column 61 + i, so three spaces fill 61 to 63 and the nine letters run from 64
    // to 72.
    panel_text_print(132, 60, text("   COLLISION\xFF   PREDICTED"));
    expect_glyph(132, 61, 43);
    expect_glyph(132, 64, 12);  // C
    expect_glyph(132, 72, 23);  // N
    expect_glyph(140, 61, 43);
    expect_glyph(140, 64, 25);  // P
    expect_glyph(140, 72, 13);  // D
    // Lower-case bytes stand for the shape glyphs: h is the short dash.
    panel_text_print(100, 0, text("h i"));
    expect_glyph(100, 1, 49);
    expect_glyph(100, 2, 43);
    expect_glyph(100, 3, 50);
}

TEST_F(TextTest, NumberPut5WritesFiveDigitsWithLeadingZeros) {
    struct {
        std::uint16_t value;
        int digits[5];
    } cases[] = {{0, {0, 0, 0, 0, 0}}, {65535, {6, 5, 5, 3, 5}}, {42, {0, 0, 0, 4, 2}}, {10000, {1, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        fill_screen(0x55);
        number_put5(150, 30, c.value);
        for (int i = 0; i < 5; ++i) expect_glyph(150, 30 + i, c.digits[i]);
        EXPECT_EQ(scr(150, 35), 0x55);
    }
}

TEST_F(TextTest, NumberOr5AddsToWhatIsThere) {
    fill_screen(0x41);
    number_or5(150, 30, 907);
    // Digit glyphs are numbered by their value, so the digits of 907 serve directly as glyph
    // codes.
    const int digits[] = {0, 0, 9, 0, 7};
    for (int i = 0; i < 5; ++i)
        for (int n = 0; n < 6; ++n) EXPECT_EQ(scr(150 + n, 30 + i), font(digits[i], n) | 0x41);
}

TEST_F(TextTest, ViewNumber5IsRightAlignedAndDarkInTheView) {
    std::memset(render_segment.data() + rs::kViewEven, 0xFF, rs::kBankBytes);
    std::memset(render_segment.data() + rs::kViewOdd, 0xFF, rs::kBankBytes);
    view_number5(21, 40, 42);
    const int glyphs[] = {43, 43, 43, 4, 2};
    for (int i = 0; i < 5; ++i)
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(view(20 + n, 40 + i), static_cast<std::uint8_t>(~font(glyphs[i], n))) << i << "," << n;
    EXPECT_EQ(view(26, 40), 0xFF);
    EXPECT_EQ(view(20, 45), 0xFF);
}

}  // namespace
