// Structural checks of the CGA art: formats, sizes, keys and the places the
// display code and the instruments rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "data/cga_art.h"

namespace {

// Checks the CGA art arrays byte by byte against the layout their readers count on, without
// drawing anything. The sprite tests go from a set's offset and size to its block, then through
// the block's offset table to a shape header and its rows. The picture, overlay and font tests
// turn pixel positions into bank, row and bit positions instead. The tests only read constant
// data, so they can run in any order. Words are stored low byte first, so the bytes 0x34, 0x12
// read as 0x1234.
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Pixel (x, y) of a CgaPicture whose first bank holds the lines of parity `first_parity`.
int picture_pixel(const std::uint8_t* pic, int first_parity, int x, int y) {
    const std::uint8_t* bank = pic + ((y & 1) == first_parity ? 0 : kCgaPictureBankBytes);
    std::uint8_t b = bank[80 * (y >> 1) + (x >> 2)];
    // Four pixels share a byte, the leftmost in the top two bits: x = 5 is in byte 1 of its row
    // and is shifted down by 4.
    return (b >> (6 - 2 * (x & 3))) & 3;
}

// A view into the sprite blob; it owns nothing.
struct SetInfo {
    const std::uint8_t* block;
    std::size_t size;
};
// The index is not checked here, so callers must keep it below kSpriteSetCount.
SetInfo set_info(std::size_t set) {
    return {cga_sprite_blob + cga_sprite_set_offsets[set], cga_sprite_set_sizes[set]};
}

// The five words at the start of a shape's header, 10 bytes in all. pass1 and pass2 are byte
// offsets from the start of the set's block, not from the header.
struct Header {
    unsigned pass1, pass2, w, h, key;
};
Header header_of(std::size_t set, std::size_t shape) {
    SetInfo s = set_info(set);
    // A block begins with one 16-bit offset per shape, and that offset leads to the header, not to
    // the pixels. Shape 3 has its entry at byte 6.
    const std::uint8_t* hd = s.block + u16(s.block + 2 * shape);
    return {u16(hd), u16(hd + 2), u16(hd + 4), u16(hd + 6), u16(hd + 8)};
}

// --- sprite sets ----------------------------------------------------------------

TEST(ArtSprites, BlocksAreParagraphAlignedInsideTheBlob) {
    for (std::size_t s = 0; s < kSpriteSetCount; ++s) {
        EXPECT_EQ(cga_sprite_set_offsets[s] % 16, 0u) << "set " << s;
        EXPECT_LE(cga_sprite_set_offsets[s] + cga_sprite_set_sizes[s], cga_sprite_blob_bytes) << "set " << s;
        // Offsets inside a block are 16-bit words, so a block of 64K or more would have bytes they
        // cannot reach.
        EXPECT_LT(cga_sprite_set_sizes[s], 0x10000u) << "set " << s;
        if (s > 0) {
            // Padding between two blocks is allowed, but an overlap or a change of order is not.
            EXPECT_GE(cga_sprite_set_offsets[s], cga_sprite_set_offsets[s - 1] + cga_sprite_set_sizes[s - 1]);
        }
    }
}

TEST(ArtSprites, HeadersMatchTheirRowData) {
    for (std::size_t s = 0; s < kSpriteSetCount; ++s) {
        const std::size_t n = cga_sprite_set_shape_count(s);
        EXPECT_EQ(n, s == 58 ? 4u : 16u);
        SetInfo info = set_info(s);
        // With 16 shapes the table takes 32 bytes, so the first shape's rows must start at offset
        // 32.
        unsigned expect_next = unsigned(2 * n);  // shapes follow the offset table
        for (std::size_t i = 0; i < n; ++i) {
            Header h = header_of(s, i);
            SCOPED_TRACE("set " + std::to_string(s) + " shape " + std::to_string(i));
            ASSERT_GE(h.w, 1u);
            ASSERT_GE(h.h, 1u);
            // Each shape is stored as pass 1, pass 2 and then its header, with no gaps. For the
            // first of 16 shapes, 2 bytes wide with 3 rows per pass, that puts pass 1 at 32, pass
            // 2 at 38, the header at 44 and the next shape at 54.
            EXPECT_EQ(h.pass1, expect_next);
            EXPECT_EQ(h.pass2, h.pass1 + h.w * h.h);
            EXPECT_EQ(u16(info.block + 2 * i), h.pass2 + h.w * h.h);  // header right after pass 2
            EXPECT_LE(u16(info.block + 2 * i) + 10u, info.size);
            EXPECT_LE(h.key, 3u);
            expect_next = u16(info.block + 2 * i) + 10;
        }
    }
}

TEST(ArtSprites, SizesStayWithinTheBlitterLimits) {
    for (std::size_t s = 0; s < kSpriteSetCount; ++s) {
        // Widths are in bytes of four pixels and heights count the rows of one pass, so the usual
        // limit of 12 by 24 means at most 288 bytes per pass.
        unsigned max_w = 12, max_h = 24;
        if (s == 57) max_w = 38, max_h = 25;
        if (s == 59) max_w = 19, max_h = 15;
        for (std::size_t i = 0; i < cga_sprite_set_shape_count(s); ++i) {
            Header h = header_of(s, i);
            EXPECT_LE(h.w, max_w) << "set " << s << " shape " << i;
            EXPECT_LE(h.h, max_h) << "set " << s << " shape " << i;
        }
    }
}

TEST(ArtSprites, LockBoxShapesHaveTheirFixedSizes) {
    const unsigned dims[4][2] = {{12, 9}, {11, 9}, {10, 21}, {10, 12}};
    for (std::size_t i = 0; i < 4; ++i) {
        Header h = header_of(58, i);
        EXPECT_EQ(h.w, dims[i][0]) << i;
        EXPECT_EQ(h.h, dims[i][1]) << i;
    }
}

TEST(ArtSprites, ColourKeysFollowTheSetRules) {
    struct Case {
        std::size_t set, shape;
        unsigned key;
    };
    // The key belongs to the shape and not to the set as a whole: in set 14 shape 12 has key 2 and
    // shape 13 key 3, and in set 26 the key goes from 2 to 0 between shapes 14 and 15.
    const Case cases[] = {
        {0, 0, 2},   {3, 15, 2},  {7, 8, 2},   {12, 15, 2}, {14, 12, 2}, {14, 13, 3}, {17, 14, 3},
        {21, 15, 3}, {22, 15, 2}, {25, 13, 2}, {26, 14, 2}, {26, 15, 0}, {28, 13, 0}, {27, 13, 2},
        {29, 15, 0}, {30, 0, 1},  {33, 15, 1}, {34, 7, 2},  {35, 0, 1},  {56, 15, 1}, {57, 0, 1},
        {58, 3, 1},  {59, 15, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(header_of(c.set, c.shape).key, c.key) << "set " << c.set << " shape " << c.shape;
}

TEST(ArtSprites, WorldLevelsShrinkToASingleByte) {
    for (std::size_t s = 0; s < 57; ++s) {
        if (s == 8 || s == 9 || s == 34) continue;
        for (std::size_t i = 1; i < 16; ++i) {
            Header a = header_of(s, i - 1), b = header_of(s, i);
            // The areas are compared, not the sides, and equal areas pass, so neighbouring levels
            // may share a size.
            EXPECT_LE(b.w * b.h, a.w * a.h) << "set " << s << " level " << i;
        }
        EXPECT_EQ(header_of(s, 15).w, 1u) << "set " << s;
        EXPECT_GE(header_of(s, 0).w, 3u) << "set " << s;
    }
}

// Every drawn shape has at least one pixel that is not its key.
TEST(ArtSprites, ShapesAreNotEmpty) {
    for (std::size_t s = 0; s < kSpriteSetCount; ++s) {
        if (s == 8 || s == 9) continue;
        SetInfo info = set_info(s);
        for (std::size_t i = 0; i < cga_sprite_set_shape_count(s); ++i) {
            Header h = header_of(s, i);
            // Multiplying by 0x55 repeats the two-bit key in all four pixels of a byte: key 2
            // gives 0xAA. A byte that differs from this has at least one visible pixel.
            const std::uint8_t keyed = std::uint8_t(h.key * 0x55);
            bool any = false;
            // One loop covers both passes because pass 2 starts right where pass 1 ends, a rule
            // that HeadersMatchTheirRowData checks.
            for (unsigned k = 0; k < 2 * h.w * h.h; ++k) any |= info.block[h.pass1 + k] != keyed;
            EXPECT_TRUE(any) << "set " << s << " shape " << i;
        }
    }
}

// --- pictures -------------------------------------------------------------------

TEST(ArtPictures, HaveTheExactSize) {
    // 200 lines of 80 bytes make 16000, with no header or padding between the banks.
    EXPECT_EQ(sizeof cga_menu_picture, 16000u);
    EXPECT_EQ(sizeof cga_mission_complete_picture, 16000u);
    EXPECT_EQ(sizeof cga_cockpit_picture, 16000u);
    EXPECT_EQ(sizeof cga_mission_select_picture, 16000u);
}

struct Area {
    const char* what;
    const std::uint8_t* pic;
    int first_parity;
    int x0, y0, x1, y1;  // pixels, inclusive
};

TEST(ArtPictures, AreasTheGameWritesIntoAreBlack) {
    // The third value is the parity of the lines in the picture's first bank: 0 for the cockpit, 1
    // for the menu and mission-select pictures. A wrong parity would swap each pair of lines and
    // test rows just outside the area.
    const Area areas[] = {
        {"cockpit map window", cga_cockpit_picture, 0, 96, 121, 223, 185},
        {"cockpit message line 1", cga_cockpit_picture, 0, 244, 132, 299, 137},
        {"cockpit message line 2", cga_cockpit_picture, 0, 244, 140, 299, 145},
        {"menu title box", cga_menu_picture, 1, 88, 14, 231, 45},
        {"mission-select title box", cga_mission_select_picture, 1, 88, 14, 231, 45},
    };
    for (const Area& a : areas)
        for (int y = a.y0; y <= a.y1; ++y)
            for (int x = a.x0; x <= a.x1; ++x)
                ASSERT_EQ(picture_pixel(a.pic, a.first_parity, x, y), 0) << a.what << " at " << x << "," << y;
}

// A highlight exchanges colours 0 and 3 inside the rectangle: each button and
// mission bar needs both, or the highlight would not show.
TEST(ArtPictures, ButtonsAndBarsShowTheHighlight) {
    // x_half counts half pixels, while width counts bytes of four pixels. The left edge is rounded
    // down to a whole byte: 86 >> 3 is 10, so a width of 20 covers pixels 40 to 119.
    struct Rect {
        int x_half, y, width, lines;
        bool menu;
    };
    const Rect rects[] = {
        {86, 68, 20, 22, true},   {242, 68, 21, 22, true},   {412, 68, 20, 22, true},   {86, 95, 20, 22, true},
        {242, 96, 21, 22, true},  {412, 96, 20, 22, true},   {86, 137, 20, 23, true},   {242, 138, 21, 23, true},
        {412, 138, 20, 23, true}, {84, 71, 60, 12, false},   {84, 86, 60, 12, false},   {84, 101, 60, 12, false},
        {84, 116, 60, 12, false}, {84, 131, 60, 12, false},  {84, 146, 60, 12, false},  {84, 161, 60, 12, false},
    };
    for (const Rect& r : rects) {
        const std::uint8_t* pic = r.menu ? cga_menu_picture : cga_mission_select_picture;
        int count[4] = {};
        for (int y = r.y; y < r.y + r.lines; ++y)
            for (int x = (r.x_half >> 3) * 4; x < ((r.x_half >> 3) + r.width) * 4; ++x) ++count[picture_pixel(pic, 1, x, y)];
        EXPECT_GT(count[0], 100) << r.x_half << "," << r.y;
        EXPECT_GT(count[3], 20) << r.x_half << "," << r.y;
    }
}

// --- canopy overlay --------------------------------------------------------------

TEST(ArtOverlay, MaskAndCockpitFrameAgree) {
    int covered = 0, open = 0;
    for (int bank = 0; bank < 2; ++bank)
        for (std::size_t i = 0; i < kOverlayBankBytes; ++i) {
            // The same i names the same place in both arrays, since both use 80-byte rows with the
            // even lines first. Only the bank sizes differ, so each array needs its own bank step.
            const std::uint8_t m = cga_overlay_mask[bank * kOverlayBankBytes + i];
            const std::uint8_t p = cga_cockpit_picture[bank * kCgaPictureBankBytes + i];
            ASSERT_EQ(p & m, 0) << "bank " << bank << " byte " << i;  // frame pixels only where the mask is 0
            for (int s = 0; s < 8; s += 2) {
                // A mask pixel is either 0 or 3, so each pixel counts as wholly covered or wholly
                // open; 1 and 2 would split the two bits of a colour.
                int pair = (m >> s) & 3;
                ASSERT_TRUE(pair == 0 || pair == 3) << "bank " << bank << " byte " << i;
                (pair == 0 ? covered : open)++;
            }
        }
    EXPECT_GT(covered, 2000);  // there is a canopy frame
    EXPECT_GT(open, 25000);    // and most of the view shows through
}

TEST(ArtOverlay, FrameCoversTheCornersAndLeavesTheViewOpen) {
    auto mask_pixel = [](int x, int y) {
        std::uint8_t m = cga_overlay_mask[(y & 1) * kOverlayBankBytes + 80 * (y >> 1) + (x >> 2)];
        return (m >> (6 - 2 * (x & 3))) & 3;
    };
    EXPECT_EQ(mask_pixel(0, 0), 0);
    EXPECT_EQ(mask_pixel(319, 0), 0);
    EXPECT_EQ(mask_pixel(0, 109), 0);
    EXPECT_EQ(mask_pixel(319, 109), 0);
    EXPECT_EQ(mask_pixel(160, 30), 3);
    EXPECT_EQ(mask_pixel(80, 50), 3);
    EXPECT_EQ(mask_pixel(240, 80), 3);
}

// --- fonts, icons, markers ----------------------------------------------------------

int font_pixel(int g, int x, int y) {
    // Each bank holds three rows for each of 51 glyphs, 153 bytes. Row 3 of glyph 2 is therefore
    // at 153 + 6 + 1 = 160.
    std::uint8_t b = cga_panel_font[(y & 1) * 153 + 3 * g + (y >> 1)];
    return (b >> (6 - 2 * x)) & 3;
}

TEST(ArtFont, CoversEveryGlyphCode) {
    for (int g = 0; g < 51; ++g) {
        int lit = 0, cyan = 0, other = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x) {
                int p = font_pixel(g, x, y);
                lit += p == 3;
                cyan += p == 1;
                other += p == 2;
            }
        EXPECT_EQ(other, 0) << "glyph " << g;
        // Glyph 43 must have no lit or cyan pixel and glyph 44 must be cyan in all 4 x 6 = 24
        // pixels. The other glyphs need some colour 3 and may not use cyan.
        if (g == 43) EXPECT_EQ(lit + cyan, 0) << "blank";
        else if (g == 44) EXPECT_EQ(cyan, 24) << "background cell";
        else {
            EXPECT_GT(lit, 0) << "glyph " << g;
            EXPECT_EQ(cyan, 0) << "glyph " << g;
        }
    }
}

TEST(ArtFont, DigitsAndLettersKeepTheirSpacing) {
    for (int g = 0; g < 36; ++g) {
        // The last column and the last row stay empty, which leaves a gap when characters stand in
        // adjoining cells.
        for (int y = 0; y < 6; ++y) EXPECT_EQ(font_pixel(g, 3, y), 0) << "glyph " << g;
        for (int x = 0; x < 4; ++x) EXPECT_EQ(font_pixel(g, x, 5), 0) << "glyph " << g;
    }
}

TEST(ArtFont, LampGlyphs) {
    auto pix = [](int g, int x, int y) {
        // These glyphs have eight rows, four in each bank, so a bank of 11 glyphs takes 44 bytes.
        std::uint8_t b = cga_pointer_glyphs[(y & 1) * 44 + 4 * g + (y >> 1)];
        return (b >> (6 - 2 * x)) & 3;
    };
    auto count = [&](int g, int colour) {
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) n += pix(g, x, y) == colour;
        return n;
    };
    // A glyph has 32 pixels, so subtracting those of colour 0 leaves the drawn ones. Glyph 10 is
    // the blank one, with all 32 at colour 0.
    for (int g = 0; g < 10; ++g) EXPECT_GT(32 - count(g, 0), 0) << "glyph " << g;
    EXPECT_EQ(count(10, 0), 32);
    for (int g : {8, 9}) {
        EXPECT_GT(count(g, 2), 0);
        EXPECT_GT(count(g, 3), 0);
    }
    for (int g : {6, 7}) EXPECT_EQ(count(g, 2), 0);
    // the two halves of each pointer differ between the three nozzle angles
    EXPECT_NE(std::memcmp(cga_pointer_glyphs + 0, cga_pointer_glyphs + 8, 8), 0);
}

TEST(ArtIcons, MapSymbolsAndPanelPicturesAreDrawn) {
    struct Icon {
        unsigned off, width, lines;
    };
    // Offsets and widths are in bytes, and each entry starts where the one before ends: 5 x 40 =
    // 200 is 0xC8, and 4 x 40 more gives 0x168. Resizing one picture therefore moves all that
    // follow it.
    const Icon icons[] = {{0, 5, 40}, {0xC8, 4, 40}, {0x168, 5, 8}, {0x190, 5, 8}, {0x1B8, 3, 6},
                          {0x1CA, 3, 6}, {0x1DC, 2, 6}, {0x1E8, 3, 8}, {0x200, 2, 6}, {0x20C, 4, 12}};
    unsigned end = 0;
    for (const Icon& ic : icons) {
        bool any = false;
        for (unsigned i = 0; i < ic.width * ic.lines; ++i) any |= cga_icon_table[ic.off + i] != 0;
        EXPECT_TRUE(any) << std::hex << ic.off;
        // Only the last entry's end survives the loop: 0x20C + 4 x 12 = 572, which must be the
        // whole table.
        end = ic.off + ic.width * ic.lines;
    }
    EXPECT_EQ(end, kIconTableBytes);
    // the stores window frame leaves the gun bar's columns (9, 10) free
    for (unsigned line = 152; line < 160; ++line)
        for (unsigned col = 3; col < 5; ++col) EXPECT_EQ(cga_icon_table[(line - 136) * 5 + col], 0) << line;
}

TEST(ArtIcons, HeadUpMarkerMasksPointBothWays) {
    int dark_left = 0, dark_right = 0;
    for (int i = 0; i < 12; ++i) {
        for (int s = 0; s < 8; s += 2) {
            // The first 12 bytes hold one marker's mask and the next 12 the other's. A pixel pair
            // of 0 counts as dark.
            dark_left += ((cga_hud_marker_masks[i] >> s) & 3) == 0;
            dark_right += ((cga_hud_marker_masks[12 + i] >> s) & 3) == 0;
        }
    }
    EXPECT_GT(dark_left, 4);
    EXPECT_GT(dark_right, 4);
    EXPECT_NE(std::memcmp(cga_hud_marker_masks, cga_hud_marker_masks + 12, 12), 0);
    // Past the two markers every mask byte has all its bits set, so those entries hold no dark
    // pixel.
    for (std::size_t i = 24; i < kHudMarkerMaskBytes; ++i) EXPECT_EQ(cga_hud_marker_masks[i], 0xFF);
}

}  // namespace
