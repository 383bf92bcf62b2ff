// The Hercules panel items in both pages: lamps and nozzle pointer, bar
// gauges, stores window, left panel window, GS lamps and damage marks, and
// the tables the program loads.
#include <functional>

#include "data/herc_art.h"
#include "display_hercules/sprite_blocks.h"
#include "herc_back_end_fixture.h"

namespace {

using Op = std::function<std::uint8_t(std::uint8_t)>;

// Each test works by comparing whole-page images. It fills the pages with a known background,
// takes a copy with pages(), edits that copy with small byte operations, calls the drawing routine
// and compares both pages in full. A stray write therefore fails a test just as a missing one
// does. The constructor puts test bytes into the shared tables in gs.display, and the expected
// images read the same tables, so nearly all tests run without the build's art. Tests that draw
// several times keep editing one expected image, so the order of their calls matters.
class HercPanelTest : public HercBackEndTest {
protected:
    HercPanelTest() {
        // Fixture pictures and icons: distinct bytes, so a misplaced copy shows.
        DisplayData& d = gs.display;
        // Each 14-byte pattern gets its own range: pattern 0 starts at 0x11, pattern 1 at 0x22 +
        // 14 = 0x30 and pattern 2 at 0x33 + 28 = 0x4F. A copy from the wrong pattern or the wrong
        // row thus gives different bytes.
        for (int i = 0; i < kNozzlePatternsSize; ++i) d.nozzle_patterns[i] = static_cast<std::uint8_t>(0x11 * (i / 14 + 1) + i);
        // The odd step 7 repeats a value only after 256 bytes, so bytes one column or one 7-byte
        // row apart always differ.
        for (int i = 0; i < kStoresPictureSize; ++i) d.stores_picture[i] = static_cast<std::uint8_t>(i * 7 + 1);
        for (int i = 0; i < kPanelWindowPictureSize; ++i) d.panel_window_picture[i] = static_cast<std::uint8_t>(i * 5 + 3);
        // Each entry is byte column, row, width in bytes and height. These four values are also
        // the header stored in front of the icon's bytes.
        const int icons[5][4] = {{21, 224, 1, 5}, {22, 241, 2, 8}, {24, 242, 2, 8}, {25, 240, 2, 8}, {27, 224, 1, 5}};
        int at = 0;
        for (int n = 0; n < 5; ++n) {
            for (int k = 0; k < 4; ++k) d.stores_bitmaps[at++] = static_cast<std::uint8_t>(icons[n][k]);
            // Bits 7 and 0 are set in every byte, so no icon byte is zero and an omitted OR can
            // show. The icon number and byte index vary the bits between.
            for (int i = 0; i < icons[n][2] * icons[n][3]; ++i)
                d.stores_bitmaps[at++] = static_cast<std::uint8_t>(0x81 | (n << 3) | (i << 4));
        }
    }

    // Applies op to the byte of both pages in an image of pages().
    static void both(std::vector<std::uint8_t>& img, int row, int column, const Op& op) {
        // The operation runs on each page's own byte, so the expected image stays right when the
        // two pages hold different backgrounds.
        for (int pg = 0; pg < 2; ++pg) {
            std::uint8_t& b = img[pg * kHercPageBytes + herc::row_offset_of(row) + column];
            b = op(b);
        }
    }
    static Op set_to(std::uint8_t v) {
        return [v](std::uint8_t) { return v; };
    }
    static Op or_with(std::uint8_t v) {
        return [v](std::uint8_t b) { return static_cast<std::uint8_t>(b | v); };
    }
    static Op and_with(std::uint8_t v) {
        return [v](std::uint8_t b) { return static_cast<std::uint8_t>(b & v); };
    }
    static Op xor_with(std::uint8_t v) {
        return [v](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ v); };
    }
    static void expect_pages(const std::vector<std::uint8_t>& want) {
        const auto got = pages();
        const auto diff = changes(want, got);
        // The streamed text is evaluated only when the check fails, so diff[0] is not touched
        // while diff is empty.
        EXPECT_TRUE(diff.empty()) << diff.size() << " bytes differ, first page " << diff[0].page << " row "
                                  << diff[0].row << " column " << diff[0].column;
    }
};

// line, column and glyph are the arguments of the call. first_row is the top of the seven pixel
// rows expected to change, in byte column 21.
struct LampCase {
    std::uint16_t line, column;
    std::uint8_t glyph;
    int first_row;  // -1: nothing changes
    bool lit;
};

TEST_F(HercPanelTest, LampsLightAndDarkenOnlyForTheirCalls) {
    const LampCase cases[] = {
        {0x96, 14, 8, 217, true},  {0x96, 14, 6, 217, false}, {0xA0, 14, 8, 233, true},
        {0xA0, 14, 6, 233, false}, {0xAA, 14, 8, 249, true},  {0xAA, 14, 6, 249, false},
        {0x96, 15, 9, -1, false},  {0x96, 15, 7, -1, false},  {0x96, 13, 8, -1, false},
        {0x96, 14, 9, -1, false},  {0x96, 14, 10, -1, false}, {0x97, 14, 8, -1, false},
        {0x8E, 14, 8, -1, false},  {0x8E, 12, 1, -1, false},  {0x8E, 13, 3, -1, false},
        {0x8E, 12, 5, -1, false},  {0x8E, 12, 6, -1, false},  {0x8F, 12, 0, -1, false},
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " column " << c.column << " glyph " << int(c.glyph));
        scramble(c.line * 31 + c.glyph);
        auto want = pages();
        // Bit 7, the leftmost pixel, survives in both states: lighting ORs 0x7F and darkening ANDs
        // 0x80. With first_row -1 the expected image stays the untouched copy.
        if (c.first_row >= 0)
            for (int r = 0; r < 7; ++r) both(want, c.first_row + r, 21, c.lit ? or_with(0x7F) : and_with(0x80));
        lamp_glyph_put(c.line, c.column, c.glyph);
        expect_pages(want);
    }
}

TEST_F(HercPanelTest, NozzlePointerCopiesItsPatternIntoBothPages) {
    // The even glyphs 0, 2 and 4 pick patterns 0, 1 and 2. Columns 12 and 13 give the same result
    // for glyph 2, and the picture does not move with the column.
    const struct {
        std::uint16_t column;
        std::uint8_t glyph;
        int pattern;
    } cases[] = {{12, 0, 0}, {12, 2, 1}, {12, 4, 2}, {13, 2, 1}};
    for (const auto& c : cases) {
        scramble(c.glyph);
        auto want = pages();
        // A pattern is seven rows of two bytes, stored row by row and copied over the old pixels
        // at rows 217..223. Pattern 2, for example, starts at table byte 28.
        for (int r = 0; r < 7; ++r)
            for (int i = 0; i < 2; ++i)
                both(want, 217 + r, 25 + i, set_to(gs.display.nozzle_patterns[c.pattern * 14 + 2 * r + i]));
        lamp_glyph_put(0x8E, c.column, c.glyph);
        expect_pages(want);
    }
}

TEST_F(HercPanelTest, BarGauges32LightFromRow255Up) {
    // Call columns 8 and 18 map to byte columns 23 and 27. The scale is not one row per unit: 16
    // lights 20 rows, 31 already lights all 39, and larger values such as 0xFFFF stay at 39.
    const struct {
        std::uint16_t column, filled;
        int byte_column, lit;
    } cases[] = {{8, 0, 23, 0}, {8, 32, 23, 39}, {18, 0, 27, 0}, {18, 32, 27, 39},
                 {18, 16, 27, 20}, {8, 1, 23, 1}, {8, 31, 23, 39}, {8, 0xFFFF, 23, 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " filled " << c.filled);
        scramble(c.filled + c.column);
        auto want = pages();
        // n counts upward from row 255. With filled 16, rows 255..236 are lit and rows 235..217
        // are darkened, so a falling gauge also removes its old bar.
        for (int n = 0; n < 39; ++n) both(want, 255 - n, c.byte_column, n < c.lit ? or_with(0x7F) : and_with(0x80));
        bar_gauge_32(166, c.column, c.filled);
        expect_pages(want);
    }
    // Full and empty: all 39 rows lit, then all dark but the leftmost pixel.
    clear_pages();
    bar_gauge_32(166, 8, 32);
    for (int row = 217; row <= 255; ++row) EXPECT_EQ(at(front(), row, 23), 0x7F);
    // Starting from all pixels set shows what an empty gauge clears. Starting from blank pages
    // would hide it.
    std::memset(page(kHercPage0), 0xFF, kHercPageBytes);
    std::memset(page(kHercPage1), 0xFF, kHercPageBytes);
    bar_gauge_32(166, 8, 0);
    for (int row = 217; row <= 255; ++row) EXPECT_EQ(at(back(), row, 23), 0x80);
    // Rows 216 and 256 border the 39-row gauge and must keep their pixels.
    EXPECT_EQ(at(back(), 216, 23), 0xFF);
    EXPECT_EQ(at(back(), 256, 23), 0xFF);
}

TEST_F(HercPanelTest, BarGauges8FillFromTheirTop) {
    // Only the low four bits of filled count, two rows per unit: 3 gives 6 rows, and 0x13 also
    // gives 6. A value of 15 would give 30 and is held at 21.
    const struct {
        std::uint16_t column, filled;
        int byte_column;
        std::uint8_t pattern;
        int lit;
    } cases[] = {{9, 0, 23, 0x06, 0}, {9, 8, 23, 0x06, 16}, {10, 3, 25, 0x0C, 6},
                 {10, 8, 25, 0x0C, 16}, {9, 0x13, 23, 0x06, 6},
                 // Past the callers' range: never beyond the gauge's 21 rows.
                 {9, 15, 23, 0x06, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " filled " << c.filled);
        scramble(c.filled * 3 + c.column);
        auto want = pages();
        const auto p = c.pattern;
        // n counts downward from row 227 to 247. Only the bits of the pattern change, so the other
        // pixels in the same byte stay as they were.
        for (int n = 0; n < 21; ++n)
            both(want, 227 + n, c.byte_column, n < c.lit ? or_with(p) : and_with(static_cast<std::uint8_t>(~p)));
        bar_gauge_8(158, c.column, c.filled);
        expect_pages(want);
    }
}

TEST_F(HercPanelTest, StoresWindowPictureAndIcons) {
    const DisplayData& d = gs.display;
    // Picture for offsets below 0x168, wherever x and line say.
    for (std::uint16_t off : {std::uint16_t{0}, std::uint16_t{0xC8}, std::uint16_t{0x167}}) {
        scramble(off);
        auto want = pages();
        // The picture is 46 rows of seven bytes, replacing rows 204..249 in byte columns 21..27.
        for (int r = 0; r < 46; ++r)
            for (int i = 0; i < 7; ++i) both(want, 204 + r, 21 + i, set_to(d.stores_picture[7 * r + i]));
        gs.display.icon_blit.icon_offset = off;
        icon_or_blit(0x30, 136);
        expect_pages(want);
    }
    // Icons ORed at their own place, chosen by offset and first line.
    const int starts[5] = {0, 9, 29, 49, 69};
    const struct {
        std::uint16_t offset, line;
        int icon;
    } cases[] = {{0x168, 0x88, 0}, {0x168, 168, 4}, {0x18F, 0x90, 4}, {0x190, 0x90, 1},
                 {0x190, 0x98, 2}, {0x190, 0xA0, 3}, {0x1B7, 0x88, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " line " << c.line);
        scramble(c.offset + c.line);
        auto want = pages();
        // Icons lie back to back, each with a 4-byte header. Icon 0 takes 4 + 1 * 5 = 9 bytes, so
        // icon 1 starts at 9, and its 4 + 2 * 8 = 20 bytes put icon 2 at 29.
        const int s = starts[c.icon];
        const int col = d.stores_bitmaps[s], row = d.stores_bitmaps[s + 1];
        const int w = d.stores_bitmaps[s + 2], h = d.stores_bitmaps[s + 3];
        for (int r = 0; r < h; ++r)
            for (int i = 0; i < w; ++i) both(want, row + r, col + i, or_with(d.stores_bitmaps[s + 4 + w * r + i]));
        gs.display.icon_blit.icon_offset = c.offset;
        icon_or_blit(0x58, c.line);
        expect_pages(want);
        // The XOR blit erases map symbols only.
        icon_xor_blit(0x58, c.line);
        expect_pages(want);
    }
}

TEST_F(HercPanelTest, PanelWindowClearAndRestore) {
    scramble(3);
    auto want = pages();
    // Saving must not alter the screen. The restore below is expected to show
    // panel_window_picture, not the pixels present at this call.
    panel_area_save();
    expect_pages(want);
    for (int row = 204; row <= 264; ++row) {
        // The window's edges fall inside bytes: column 20 loses its two rightmost pixels and
        // column 28 its five leftmost. Pixels beyond these edges must survive.
        both(want, row, 20, and_with(0xFC));
        for (int c = 21; c <= 27; ++c) both(want, row, c, set_to(0));
        both(want, row, 28, and_with(0x07));
    }
    panel_area_clear();
    expect_pages(want);
    // The restore writes 62 rows, one more than the clear, and whole bytes in columns 21..28.
    // Column 20 is not written, so its two cleared pixels stay dark.
    for (int r = 0; r < 62; ++r)
        for (int i = 0; i < 8; ++i) both(want, 204 + r, 21 + i, set_to(gs.display.panel_window_picture[8 * r + i]));
    panel_area_restore();
    expect_pages(want);
}

// lamp_rect_x of GS lamp n and of damage mark m, as the game logic sets them.
constexpr std::uint16_t kGsLampX[4] = {40, 72, 108, 132};
// Marks count from 1, so mark 1 gives 0x1E4 = 484 and mark 4 gives 580.
std::uint16_t mark_x(int m) { return static_cast<std::uint16_t>(0x1E4 + 32 * (m - 1)); }

// The rectangle goes into the shared state before the call, which gets only the line. Between
// calls only x differs, so x alone selects the box.
void swap_at(std::uint16_t x) {
    gs.display.lamp_rect = LampRect{8, 4, x};
    panel_rect_swap_colours(191);
}

TEST_F(HercPanelTest, GsLampsAndDamageMarksXorTheirBoxes) {
    // The two masks form one run of pixels across neighbouring bytes. Lamp 2 has 0x07 and 0xF8,
    // three pixels plus five. Every lamp is eight pixels wide and every mark six; a right mask of
    // 0x00 leaves the second byte unchanged.
    const struct {
        std::uint16_t x;
        int first_row, rows, column;
        std::uint8_t left, right;
    } cases[] = {
        {kGsLampX[0], 315, 9, 22, 0x7F, 0x80}, {kGsLampX[1], 315, 9, 23, 0x1F, 0xE0},
        {kGsLampX[2], 315, 9, 24, 0x07, 0xF8}, {kGsLampX[3], 315, 9, 25, 0x01, 0xFE},
        {mark_x(1), 311, 6, 63, 0x3F, 0x00},   {mark_x(2), 311, 6, 64, 0x0F, 0xC0},
        {mark_x(3), 311, 6, 65, 0x01, 0xF8},   {mark_x(4), 311, 6, 67, 0x7E, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lamp_rect_x " << c.x);
        scramble(c.x);
        const auto before = pages();
        auto want = before;
        for (int r = 0; r < c.rows; ++r) {
            both(want, c.first_row + r, c.column, xor_with(c.left));
            both(want, c.first_row + r, c.column + 1, xor_with(c.right));
        }
        swap_at(c.x);
        expect_pages(want);
        swap_at(c.x);  // twice: as before
        expect_pages(before);
    }
    // Rectangles the table has no box for change nothing: a fifth mark, a
    // lamp place that is none of the four.
    scramble(9);
    const auto before = pages();
    // The value 41 is one past the first lamp's 40, so a near match must not count as a match.
    for (std::uint16_t x : {mark_x(5), mark_x(40), std::uint16_t{41}, std::uint16_t{0}, std::uint16_t{0xFFFF}}) swap_at(x);
    expect_pages(before);
}

TEST_F(HercPanelTest, PadRepairRemovesTheMarksOneByOne) {
    scramble(21);
    const auto clean = pages();
    // Element k holds the pages with k marks drawn, and element 0 is the unmarked background.
    std::vector<std::vector<std::uint8_t>> with_marks = {clean};
    for (int hits = 1; hits <= 3; ++hits) {
        swap_at(mark_x(hits));
        with_marks.push_back(pages());
    }
    // The repair: marks from hits_taken down to 1, each call taking one off.
    for (int m = 3; m >= 1; --m) {
        // XORing a mark a second time removes it, so after mark m goes the pages must equal the
        // stage with m - 1 marks.
        swap_at(mark_x(m));
        expect_pages(with_marks[m - 1]);
    }
    expect_pages(clean);
}

// A saved game can hold any box: rows end with the row table, columns stay
// inside the page (ASan watches the rest).
TEST_F(HercPanelTest, DamagedLampBoxStaysInsideThePages) {
    // The fields are first row, row count, column and the two masks. The count and column are far
    // too large, so the drawing has to limit both.
    gs.display.lamp_boxes[0] = LampBox{340, 0xFFFF, 0xFFF0, {0xFF, 0xFF}};
    scramble(5);
    const auto before = pages();
    swap_at(kGsLampX[0]);
    const auto after = pages();
    int changed = 0;
    // XOR with 0xFF alters every byte it reaches, so this count is the number of bytes drawn. A
    // byte hit twice would cancel out and lower it.
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_EQ(changed, 8 * 2 * 2);  // rows 340..347, two bytes, two pages
}

TEST_F(HercPanelTest, TablesLoadFromTheBuildsArt) {
    const DisplayData& d = gs.display;
    EXPECT_EQ(std::memcmp(d.map_symbols, herc_map_symbols, sizeof d.map_symbols), 0);
    EXPECT_EQ(std::memcmp(d.hud_marker_masks, herc_hud_marker_masks, sizeof d.hud_marker_masks), 0);
    // The constructor left test bytes in these tables, so the load has to run before they are
    // compared with the build's art.
    herc::panel_tables_load();
    EXPECT_EQ(std::memcmp(d.stores_bitmaps, herc_stores_bitmaps, sizeof d.stores_bitmaps), 0);
    EXPECT_EQ(std::memcmp(d.stores_picture, herc_stores_picture, sizeof d.stores_picture), 0);
    EXPECT_EQ(std::memcmp(d.panel_window_picture, herc_panel_window_picture, sizeof d.panel_window_picture), 0);
    EXPECT_EQ(std::memcmp(d.nozzle_patterns, herc_nozzle_patterns, sizeof d.nozzle_patterns), 0);
    // Boxes 0..3 belong to the GS lamps and 4..7 to the damage marks, so these are the first lamp
    // and the fourth mark.
    const LampBox first = d.lamp_boxes[0], last = d.lamp_boxes[7];
    EXPECT_EQ(first.first_row, 315);
    EXPECT_EQ(first.rows, 9);
    EXPECT_EQ(first.column, 22);
    EXPECT_EQ(first.pattern[0], 0x7F);
    EXPECT_EQ(first.pattern[1], 0x80);
    EXPECT_EQ(last.first_row, 311);
    EXPECT_EQ(last.rows, 6);
    EXPECT_EQ(last.column, 67);
    EXPECT_EQ(last.pattern[0], 0x7E);

    // The sprite blocks fit their area high in conventional memory, each set
    // at a segment of its own.
    const std::uint32_t base = static_cast<std::uint32_t>(herc::kSpriteBlocksSeg) << 4;
    const std::uint32_t room = herc::kSpriteBlocksEnd - base;
    EXPECT_LE(herc_sprite_blob_bytes, room);
    EXPECT_EQ(std::memcmp(m_->ram() + base, herc_sprite_blob, herc_sprite_blob_bytes), 0);
    for (std::size_t i = 0; i < kHercSpriteSetCount; ++i) {
        // A set must start on a 16-byte boundary to be reached with offset 0: an offset of 0x120
        // adds 0x12 to the segment.
        EXPECT_EQ(herc_sprite_set_offsets[i] % 16, 0u);
        EXPECT_LE(herc_sprite_set_offsets[i] + herc_sprite_set_sizes[i], room);
        EXPECT_EQ(d.sprite_set_pointers[i].seg, herc::kSpriteBlocksSeg + herc_sprite_set_offsets[i] / 16);
        EXPECT_EQ(d.sprite_set_pointers[i].off, 0);
    }
}

}  // namespace
