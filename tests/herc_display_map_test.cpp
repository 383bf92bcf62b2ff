// The Hercules map window, radar-scope pixels, head-up tape markers and the
// view line's pixels: places and limits.
#include "herc_back_end_fixture.h"

namespace {

// Symbol sizes: SAM site, tanks west and east, supply point outline and
// filled, mountain mark.
constexpr int kSymbolSize[6][2] = {{2, 12}, {4, 9}, {4, 9}, {2, 8}, {2, 8}, {4, 15}};
// Each symbol takes two size bytes plus width times height bytes, and the starts are the running
// sum: 2 + 2 * 12 = 26, then 26 + 2 + 4 * 9 = 64. Changing a size above moves every later start.
constexpr int kSymbolStart[6] = {0, 26, 64, 102, 120, 138};

// Tests the drawing that goes to both pages (map symbols, map dots, scope pixels) and the drawing
// that goes to the back page alone (head-up markers, view line dots). The constructor replaces the
// symbol and marker tables with known bytes; each test then fills the pages, sets the cursor,
// erase dot or icon fields in gs.display, calls the operation and compares the pages with an image
// it worked out itself.
class HercMapTest : public HercBackEndTest {
protected:
    HercMapTest() {
        DisplayData& d = gs.display;
        for (int s = 0; s < 6; ++s) {
            std::uint8_t* p = d.map_symbols + kSymbolStart[s];
            // The header is the width in bytes, then the height in rows; the picture bytes follow
            // row by row.
            p[0] = static_cast<std::uint8_t>(kSymbolSize[s][0]);
            p[1] = static_cast<std::uint8_t>(kSymbolSize[s][1]);
            // Bytes are non-zero and differ within a symbol, so a shifted or swapped row is
            // noticed. Symbol 0 runs from 0x11 to 0x28, and the longest, symbol 5 with 60 bytes,
            // ends at 0x9C, still within a byte.
            for (int i = 0; i < kSymbolSize[s][0] * kSymbolSize[s][1]; ++i)
                p[2 + i] = static_cast<std::uint8_t>(0x10 * (s + 1) + i + 1);
        }
        // The masks vary with their index (0 gives 0xFE, 1 gives 0xF9, 3 gives 0xFB), so reading
        // from the wrong offset clears other bits.
        for (int i = 0; i < kHudMarkerMasksSize; ++i) d.hud_marker_masks[i] = static_cast<std::uint8_t>(0xFF ^ (1 << (i & 7)) ^ (i << 2));
    }

    static int symbol_byte(int s, int r, int i) { return gs.display.map_symbols[kSymbolStart[s] + 2 + r * kSymbolSize[s][0] + i]; }

    // True when exactly symbol s is ORed in with its top-left byte at
    // (row, column) in both pages, and nothing else changed.
    static bool drawn_at(const std::vector<std::uint8_t>& before, int s, int row, int column) {
        auto want = before;
        // The offset is looked up again for every row, because neighbouring rows lie in different
        // 0x2000-byte banks and not one after the other.
        for (int pg = 0; pg < 2; ++pg)
            for (int r = 0; r < kSymbolSize[s][1]; ++r)
                for (int i = 0; i < kSymbolSize[s][0]; ++i)
                    want[pg * kHercPageBytes + herc::row_offset_of(row + r) + column + i] |=
                        static_cast<std::uint8_t>(symbol_byte(s, r, i));
        return want == pages();
    }

    static void set_cursor(std::uint16_t x, std::uint16_t y) { gs.display.map_cursor = MapCursor{x, y}; }
    static void set_erase(std::uint16_t x, std::uint16_t y) { gs.display.map_erase_dot = MapEraseDot{x, y}; }
};

TEST_F(HercMapTest, IconOffsetsChooseTheMapSymbol) {
    // Each symbol has two offsets, placed so that the boundaries are tested from both sides: 0x1C9
    // still gives symbol 2 while 0x1CA gives symbol 1. From 0x20C up to the largest offset tried,
    // the answer is symbol 5.
    const struct {
        std::uint16_t offset;
        int symbol;
    } cases[] = {{0x1B8, 2}, {0x1C9, 2}, {0x1CA, 1}, {0x1DB, 1}, {0x1DC, 3}, {0x1E7, 3},
                 {0x1E8, 0}, {0x1FF, 0}, {0x200, 4}, {0x20B, 4}, {0x20C, 5}, {0x7FFF, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        scramble(c.offset);
        const auto before = pages();
        gs.display.icon_blit.icon_offset = c.offset;
        // x 80 half-pixels right of the map origin (byte 10), line 10 below it (row 20).
        icon_or_blit(0xC0 + 80, 0x79 + 10);
        // Row 193 and byte column 29 are the map window's top left, so the symbol's first byte is
        // expected at row 213, column 39.
        EXPECT_TRUE(drawn_at(before, c.symbol, 193 + 20, 29 + 10));
        // Only the symbol's own bits are checked: erasing clears them and does not bring back what
        // the background held there.
        icon_xor_blit(0xC0 + 80, 0x79 + 10);  // erase: the symbol's bits cleared
        for (int pg = 0; pg < 2; ++pg)
            for (int r = 0; r < kSymbolSize[c.symbol][1]; ++r)
                for (int i = 0; i < kSymbolSize[c.symbol][0]; ++i)
                    EXPECT_EQ(at(page(pg ? kHercPage1 : kHercPage0), 213 + r, 39 + i) & symbol_byte(c.symbol, r, i), 0);
    }
}

TEST_F(HercMapTest, SymbolsAreDrawnOnlyInsideTheirLimits) {
    // A symbol is drawn whole or not at all. Symbol 0 is two bytes wide and twelve rows high, so
    // byte 29 of the window puts its last byte in column 59 and row 115 puts its last row on 319;
    // one step further in either direction is refused. The wider symbol 5 must stop at byte 27 and
    // row 112.
    const struct {
        int symbol;
        std::int16_t x, row;
        bool drawn;
    } cases[] = {
        {0, 0, 0, true},       {0, 29 * 8, 0, true},   {0, 29 * 8 + 7, 0, true}, {0, 30 * 8, 0, false},
        {5, 27 * 8, 0, true},  {5, 28 * 8, 0, false},  {0, 0, 115, true},        {0, 0, 116, false},
        {5, 0, 112, true},     {5, 0, 113, false},     {0, 0, -1, false},        {3, 0, 119, true},
        {3, 0, 120, false},    {1, -0x4000, 0, false}, {2, 0, 0x7000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "symbol " << c.symbol << " x " << c.x << " row " << c.row);
        // New bytes for each case, since symbols are ORed in and bits left by an earlier case
        // could hide a missing one.
        scramble(c.x + c.row);
        const auto before = pages();
        herc::map_symbol_draw(c.symbol, c.x, c.row);
        if (c.drawn) {
            // The low three bits of x are dropped: x 239 is drawn at byte 29, the same place as x
            // 232.
            EXPECT_TRUE(drawn_at(before, c.symbol, 193 + c.row, 29 + (c.x >> 3)));
            const int last_row = 193 + c.row + kSymbolSize[c.symbol][1] - 1;
            const int last_col = 29 + (c.x >> 3) + kSymbolSize[c.symbol][0] - 1;
            EXPECT_LE(last_row, 319);
            EXPECT_LE(last_col, 59);
        } else {
            EXPECT_EQ(pages(), before);
        }
    }
    // A symbol number outside the table draws nothing.
    const auto before = pages();
    // Valid numbers are 0 to 5, so one call goes just past the end and the other just before the
    // start.
    herc::map_symbol_draw(6, 0, 0);
    herc::map_symbol_erase(-1, 0, 0);
    EXPECT_EQ(pages(), before);
}

// What one plot operation should do to a map dot, which is two pixels wide and two rows high. The
// upper mask applies to its first row and the lower mask to its second, and kind tells how the
// masks are combined with the screen.
struct DotCase {
    void (*op)();
    std::uint8_t upper_mask, lower_mask;  // pixel pair bits: 2 left, 1 right
    char kind;                            // '|', '^' or '&' (cleared)
};

TEST_F(HercMapTest, MapDotsInBothPages) {
    const DotCase cases[] = {
        {map_plot_or3, 3, 3, '|'}, {map_plot_xor2, 2, 1, '^'}, {map_plot_xor1, 3, 1, '^'},
        {map_plot_or2, 2, 1, '|'}, {map_plot_or1, 3, 1, '|'}, {map_clear_pixel, 3, 3, '&'},
    };
    for (const DotCase& c : cases) {
        // Map x 5 is made even: pixel 236 (column 29, pixels 4-5); y 3: rows 199-200.
        scramble(c.upper_mask * 7 + c.lower_mask + c.kind);
        // Both positions get the same value, so the expected place holds whichever of the two an
        // operation reads.
        set_cursor(5, 3);
        set_erase(5, 3);
        const auto before = pages();
        c.op();
        for (int pg = 0; pg < 2; ++pg) {
            std::uint8_t* p = page(pg ? kHercPage1 : kHercPage0);
            // Pixels 4 and 5 of a byte are bits 3 and 2, hence the shift by two: mask 3 becomes
            // 0x0C and mask 2, the left pixel alone, becomes 0x08.
            const std::uint8_t masks[2] = {static_cast<std::uint8_t>(c.upper_mask << 2),
                                           static_cast<std::uint8_t>(c.lower_mask << 2)};
            for (int r = 0; r < 2; ++r) {
                const std::uint8_t was = before[pg * kHercPageBytes + herc::row_offset_of(199 + r) + 29];
                const std::uint8_t want = c.kind == '|' ? (was | masks[r])
                                          : c.kind == '^' ? (was ^ masks[r])
                                                          : (was & ~masks[r]);
                EXPECT_EQ(at(p, 199 + r, 29), want) << c.kind << int(c.upper_mask) << " row " << r;
            }
        }
        // One byte in each of two rows on two pages makes four at most. There can be fewer,
        // because ORing a set bit or clearing a clear one changes nothing.
        EXPECT_EQ(changes(before, pages()).size() <= 4, true);
    }
}

TEST_F(HercMapTest, MapWindowClearLeavesTheCentreDot) {
    scramble(77);
    const auto before = pages();
    // Every field starts at a value different from the one expected after the clear, so a field
    // that is left alone fails the test.
    gs.world.map_cleared = 0;
    gs.world.block_msg_timer = 0;
    gs.world.blink_phase = 1;
    gs.world.world_area.map_trail[59].x = 0x34;
    map_window_clear();
    for (int pg = 0; pg < 2; ++pg) {
        std::uint8_t* p = page(pg ? kHercPage1 : kHercPage0);
        int lit = 0;
        // The window is 128 rows by 32 bytes, and every pixel in it is read; the four of the
        // centre dot are the only ones that may be lit.
        for (int y = 193; y <= 320; ++y)
            for (int x = 29 * 8; x < 61 * 8; ++x)
                if (pixel(p, x, y)) {
                    ++lit;
                    EXPECT_TRUE((x == 360 || x == 361) && (y == 257 || y == 258)) << x << "," << y;
                }
        EXPECT_EQ(lit, 4);
    }
    EXPECT_TRUE(only_inside(before, pages(), 193, 320, 29, 60));
    // The cursor is left on the centre dot: 0x80 pixels right of 29 * 8 is 360, and 0x20 lines of
    // two rows below 193 is row 257.
    EXPECT_EQ(gs.display.map_cursor.map_cursor_x, 0x80);
    EXPECT_EQ(gs.display.map_cursor.map_cursor_y, 0x20);
    EXPECT_EQ(gs.world.map_cleared, 1);
    EXPECT_EQ(gs.world.block_msg_timer, 15);
    EXPECT_EQ(gs.world.blink_phase, 0);
    EXPECT_EQ(gs.world.world_area.map_trail[59].x, 0);
}

TEST_F(HercMapTest, ScopePixelsInsideTheScopeOnly) {
    // The scope spans x 503 to 570 and y 218 to 261, ends included. The cases take two opposite
    // corners and then one step beyond each side; x 536 is the first pixel of a byte.
    const struct {
        std::uint16_t x, y;
        bool drawn;
    } cases[] = {{503, 218, true}, {570, 261, true}, {571, 240, false}, {540, 262, false},
                 {502, 240, false}, {540, 217, false}, {536, 240, true}, {0xFFFF, 0xFFFF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The leftmost pixel is the top bit: x 503 is bit 0x01 of byte 62, and x 570 is bit 0x20
        // of byte 71.
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (c.x & 7));
        for (void (*op)() : {scope_plot_or2, scope_plot_or1}) {
            clear_pages();
            set_cursor(c.x, c.y);
            op();
            const auto diff = changes(std::vector<std::uint8_t>(2 * kHercPageBytes, 0), pages());
            if (!c.drawn) {
                EXPECT_TRUE(diff.empty());
                continue;
            }
            // Exactly one changed byte in each page, so both plots light a single pixel and not a
            // pair.
            ASSERT_EQ(diff.size(), 2u);
            for (std::uint16_t seg : {kHercPage0, kHercPage1}) EXPECT_EQ(at(page(seg), c.y, c.x >> 3), bit);
        }
        for (void (*op)() : {scope_plot_xor2, scope_plot_xor1}) {
            // Starting from lit pages, a pixel that is XORed must go dark.
            std::memset(page(kHercPage0), 0xFF, kHercPageBytes);
            std::memset(page(kHercPage1), 0xFF, kHercPageBytes);
            set_cursor(c.x, c.y);
            op();
            if (c.drawn) {
                for (std::uint16_t seg : {kHercPage0, kHercPage1})
                    EXPECT_EQ(at(page(seg), c.y, c.x >> 3), static_cast<std::uint8_t>(~bit));
            }
        }
        std::memset(page(kHercPage0), 0xFF, kHercPageBytes);
        std::memset(page(kHercPage1), 0xFF, kHercPageBytes);
        // The cursor is moved outside the scope, so scope_clear_pixel can find the right pixel
        // only through the erase dot.
        set_cursor(0, 0);
        set_erase(c.x, c.y);
        scope_clear_pixel();
        int cleared = 0;
        for (std::uint16_t seg : {kHercPage0, kHercPage1})
            for (int i = 0; i < kHercPageBytes; ++i) cleared += page(seg)[i] != 0xFF;
        EXPECT_EQ(cleared, c.drawn ? 2 : 0);
    }
}

TEST_F(HercMapTest, HudMarkersMoveDownWithTheLineInTheBackPage) {
    const struct {
        std::uint16_t line;
        int top;
    } cases[] = {{0, 14}, {9, 14}, {10, 15}, {20, 14 + 11 * 388 / 256}, {93, 141}, {94, 142}, {0xFFFE, 142}};
    for (const auto& c : cases)
        for (std::uint16_t offset : {std::uint16_t{0}, std::uint16_t{12}}) {
            SCOPED_TRACE(testing::Message() << "line " << c.line << " offset " << offset);
            scramble(c.line + offset);
            const auto shown = std::vector<std::uint8_t>(front(), front() + kHercPageBytes);
            auto want = std::vector<std::uint8_t>(back(), back() + kHercPageBytes);
            // The marker goes one byte to the right of the byte that holds x: 0x150 is in byte 42,
            // so columns 43 and 44 change.
            const int column = (0x150 >> 3) + 1;
            // Six rows of two mask bytes are ANDed in, which makes a marker 12 bytes long, so
            // offset 12 selects the second one.
            for (int r = 0; r < 6; ++r)
                for (int i = 0; i < 2; ++i)
                    want[herc::row_offset_of(c.top + r) + column + i] &= gs.display.hud_marker_masks[offset + 2 * r + i];
            gs.display.icon_blit = IconBlit{offset, 0xFFFF, 0xFFFF};  // width and end line are not used
            hud_marker_blit(0x150, c.line);
            EXPECT_TRUE(std::equal(want.begin(), want.end(), back()));
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), front()));
        }
    // A mask offset past the table leaves the screen as it is.
    scramble(1);
    const auto before = pages();
    // A sum kept to 16 bits would wrap here, as 0xFFF8 + 8 is 0, and would look like a valid place
    // in the table.
    gs.display.icon_blit.icon_offset = 0xFFF8;
    hud_marker_blit(0x150, 50);
    EXPECT_EQ(pages(), before);
}

TEST_F(HercMapTest, ClearCgaDotLimits) {
    const struct {
        int x, line;
        int column;
        std::uint8_t bits;
        int row_a, row_b;  // -1: nothing drawn
    } cases[] = {{0, 0, 5, 0xC0, 0, 0},      {1, 0, 5, 0x30, 0, 0},        {3, 2, 5, 0x03, 1, 3},
                 {319, 5, 84, 0x03, 6, 7},   {160, 119, 45, 0xC0, 182, 183}, {320, 10, 0, 0, -1, -1},
                 {-1, 10, 0, 0, -1, -1},     {100, 120, 0, 0, -1, -1},     {100, -1, 0, 0, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.line);
        std::memset(page(kHercPage0), 0xFF, kHercPageBytes);
        std::memset(page(kHercPage1), 0xFF, kHercPageBytes);
        herc::clear_cga_dot(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.line));
        int changed = 0;
        for (int i = 0; i < kHercPageBytes; ++i) changed += front()[i] != 0xFF;
        EXPECT_EQ(changed, 0);  // the page on display is never touched
        changed = 0;
        for (int i = 0; i < kHercPageBytes; ++i) changed += back()[i] != 0xFF;
        if (c.row_a < 0) {
            EXPECT_EQ(changed, 0);
            continue;
        }
        EXPECT_EQ(changed, c.row_a == c.row_b ? 1 : 2);
        EXPECT_EQ(at(back(), c.row_a, c.column), static_cast<std::uint8_t>(~c.bits));
        EXPECT_EQ(at(back(), c.row_b, c.column), static_cast<std::uint8_t>(~c.bits));
    }
}

TEST_F(HercMapTest, ViewLineClearsCgaDotsInTheBackPage) {
    std::memset(page(kHercPage0), 0xFF, kHercPageBytes);
    std::memset(page(kHercPage1), 0xFF, kHercPageBytes);
    // (0,0) to (3,1): dots (0,0), (1,0), (2,1), (3,1); lines 0 and 1 cover rows 0 and 0..1.
    gs.display.view_line = ViewLine{0, 3, 0, 1};
    view_line_draw();
    EXPECT_EQ(at(back(), 0, 5), 0x00);
    EXPECT_EQ(at(back(), 1, 5), 0xF0);
    int changed = 0;
    for (int i = 0; i < kHercPageBytes; ++i) changed += (back()[i] != 0xFF) + (front()[i] != 0xFF);
    EXPECT_EQ(changed, 2);
    // One dot for a line of one point; a line left by a damaged saved game
    // reaching far outside the view draws only its dots inside it.
    std::memset(back(), 0xFF, kHercPageBytes);
    gs.display.view_line = ViewLine{10, 10, 10, 10};
    view_line_draw();
    changed = 0;
    for (int i = 0; i < kHercPageBytes; ++i) changed += back()[i] != 0xFF;
    // Table entries 10 and 11 give rows 13 and 15, one byte in each.
    EXPECT_EQ(changed, 2);  // rows of lines 10 and 11
    // As signed numbers the ends are -32768 and 32767, a distance of 65535 that no signed 16-bit
    // value can hold. The only demand here is that the call returns.
    gs.display.view_line = ViewLine{0x8000, 0x7FFF, 0x8000, 0x7FFF};
    view_line_draw();
}

}  // namespace
