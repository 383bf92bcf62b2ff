// Structural checks of the Hercules art as the game program links it: the
// sprite format and its limits, the panel tables' sizes and places, the roll
// mark lists and the mission-select picture's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/herc_art.h"

namespace {

// Reads a little-endian word byte by byte, so p may be odd: the bytes 34 12 give 0x1234.
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Set 58 is the lock box with 4 shapes; the offset table at the start of a block has this many
// entries, so a larger index would read shape data as an offset.
std::size_t shape_count(std::size_t set) { return set == 58 ? 4 : 16; }

// A shape's 10-byte header, decoded. `at` and `light` both count from the start of the set's
// block, not from the shape; w is in bytes of 8 pixels, h in rows, and light is 0 when there is no
// light plane.
struct Sprite {
    unsigned at, magic;
    int x_offset, y_offset;
    unsigned w, h, light;
};
// The two offsets are signed: the stored word 0xFFF8 comes out as -8.
Sprite sprite(std::size_t set, std::size_t i) {
    const std::uint8_t* blk = herc_sprite_blob + herc_sprite_set_offsets[set];
    unsigned at = u16(blk + 2 * i);
    const std::uint8_t* p = blk + at;
    return {at, u16(p), std::int16_t(u16(p + 2)), std::int16_t(u16(p + 4)), p[6], p[7], u16(p + 8)};
}
// End of a shape's data in its block.
unsigned shape_end(const Sprite& s) {
    unsigned end = s.at + 10 + s.w * s.h;
    // The light plane has half the width and height, rounded up: a 10 x 41 shape has 5 x 21 = 105
    // light bytes.
    return s.light ? s.light + ((s.w + 1) / 2) * ((s.h + 1) / 2) : end;
}

// --- sprite sets -------------------------------------------------------------------

TEST(HercArtSprites, BlocksAreParagraphAlignedInsideTheBlob) {
    for (std::size_t s = 0; s < kHercSpriteSetCount; ++s) {
        EXPECT_EQ(herc_sprite_set_offsets[s] % 16, 0u) << "set " << s;
        EXPECT_LE(herc_sprite_set_offsets[s] + herc_sprite_set_sizes[s], herc_sprite_blob_bytes) << "set " << s;
        // Offsets inside a block are 16-bit words, so a block has to stay below 64 KB.
        EXPECT_LT(herc_sprite_set_sizes[s], 0x10000u) << "set " << s;
        const unsigned before_end = s > 0 ? herc_sprite_set_offsets[s - 1] + herc_sprite_set_sizes[s - 1] : 0;
        EXPECT_GE(herc_sprite_set_offsets[s], before_end) << "set " << s;  // after the set before it
    }
}

TEST(HercArtSprites, EveryShapeFollowsTheFormat) {
    for (std::size_t set = 0; set < kHercSpriteSetCount; ++set) {
        // Shapes are packed without gaps: the first lies at 32 after 16 table entries (at 8 for
        // set 58), and each next one where shape_end puts the end of the last.
        unsigned next = unsigned(2 * shape_count(set));  // shapes follow the offset table
        for (std::size_t i = 0; i < shape_count(set); ++i) {
            SCOPED_TRACE("set " + std::to_string(set) + " shape " + std::to_string(i));
            Sprite s = sprite(set, i);
            EXPECT_EQ(s.at, next);
            EXPECT_EQ(s.magic, kHercSpriteMagic);
            ASSERT_GE(s.w, 1u);
            ASSERT_LE(s.w, 32u);
            ASSERT_GE(s.h, 1u);
            ASSERT_LE(s.h, 66u);
            // Half the width in pixels is 4 * w, so the shape is centred or up to 4 pixels right
            // of that: for w = 2, from -8 to -4.
            EXPECT_GE(s.x_offset, -4 * int(s.w));
            EXPECT_LE(s.x_offset, -4 * int(s.w) + 4);
            EXPECT_EQ(s.y_offset, -int(s.h / 2));
            if (s.light) {  // a light plane (set 58 has one) right after the dark rows
                EXPECT_EQ(s.light, s.at + 10 + s.w * s.h);
            }
            EXPECT_LE(shape_end(s), herc_sprite_set_sizes[set]);
            next = shape_end(s);
        }
    }
}

TEST(HercArtSprites, UnusedSetsAreBlankAndTheOthersDrawSomething) {
    for (std::size_t set = 0; set < kHercSpriteSetCount; ++set)
        for (std::size_t i = 0; i < shape_count(set); ++i) {
            Sprite s = sprite(set, i);
            const std::uint8_t* blk = herc_sprite_blob + herc_sprite_set_offsets[set];
            bool any = false;
            // Starts behind the header, whose magic and sizes would count as drawing, and takes in
            // the light plane if there is one.
            for (unsigned k = s.at + 10; k < shape_end(s); ++k) any |= blk[k] != 0;
            if (set == 8 || set == 9) {
                EXPECT_FALSE(any) << "set " << set << " shape " << i;
                EXPECT_EQ(s.w * s.h, 1u);
            } else {
                EXPECT_TRUE(any) << "set " << set << " shape " << i;
            }
        }
}

TEST(HercArtSprites, WorldLevelsShrinkFromLevelZero) {
    // Stops before set 57: set 58 has only 4 shapes, so levels 8 and 15 do not exist there.
    for (std::size_t set = 0; set < 57; ++set) {
        if (set == 8 || set == 9 || set == 34) continue;
        const Sprite near = sprite(set, 0), mid = sprite(set, 8), far = sprite(set, 15);
        EXPECT_LT(mid.w * mid.h, near.w * near.h) << "set " << set;
        EXPECT_LE(far.w * far.h, mid.w * mid.h) << "set " << set;
        // Widths are compared with level 0 only; neighbouring levels need not shrink in order.
        for (std::size_t i = 1; i < 16; ++i) EXPECT_LE(sprite(set, i).w, near.w) << "set " << set << " level " << i;
        EXPECT_EQ(far.w, 1u) << "set " << set;
        EXPECT_GE(near.w, 2u) << "set " << set;
    }
}

TEST(HercArtSprites, LockBoxHasFourShapesOfItsSizes) {
    const unsigned dims[4][2] = {{12, 31}, {11, 31}, {10, 66}, {10, 41}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sprite(58, i).w, dims[i][0]) << i;
        EXPECT_EQ(sprite(58, i).h, dims[i][1]) << i;
    }
    // The block ends with the last shape's light plane, 5 x 21 bytes, rounded up to a multiple of
    // 16.
    EXPECT_EQ(herc_sprite_set_sizes[58], (sprite(58, 3).light + 5 * 21 + 15) / 16 * 16);
}

// --- panel ---------------------------------------------------------------------------

TEST(HercArtPanel, MapSymbolsAndStoresIconsCarryTheirSizesAndPlaces) {
    // Each record is width in bytes, height, then width x height bytes. The six add up to 26 + 38
    // + 38 + 18 + 18 + 62 = 200, which the table's size must match.
    const unsigned symbols[6][2] = {{2, 12}, {4, 9}, {4, 9}, {2, 8}, {2, 8}, {4, 15}};
    std::size_t off = 0;
    for (const auto& d : symbols) {
        EXPECT_EQ(herc_map_symbols[off], d[0]);
        EXPECT_EQ(herc_map_symbols[off + 1], d[1]);
        off += 2 + d[0] * d[1];
    }
    EXPECT_EQ(off, kHercMapSymbolsBytes);
    // Column, row, width in bytes and height come before each icon's bytes, so the records take 9
    // + 20 + 20 + 20 + 9 = 78 bytes.
    const unsigned icons[5][4] = {{21, 224, 1, 5}, {22, 241, 2, 8}, {24, 242, 2, 8}, {25, 240, 2, 8}, {27, 224, 1, 5}};
    off = 0;
    for (const auto& d : icons) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(herc_stores_bitmaps[off + k], d[k]) << off;
        off += 4 + d[2] * d[3];
    }
    EXPECT_EQ(off, kHercStoresBitmapsBytes);
}

// The panel primitives draw into fixed places of these pictures: the lamps
// and 32-step gauges of the panel window, the gun bars of the stores window.
TEST(HercArtPanel, ThePlacesThePrimitivesDrawStayDark) {
    // The picture starts at row 204, byte column 21, with 8 bytes to a row; row 217, column 23 is
    // byte 13 * 8 + 2 = 106. The stores picture below has 7 to a row. The mask 0x7F leaves the
    // leftmost pixel of a byte unchecked.
    auto window = [](int row, int col) { return herc_panel_window_picture[(row - 204) * 8 + (col - 21)]; };
    for (int first : {217, 233, 249})
        for (int r = first; r < first + 7; ++r) EXPECT_EQ(window(r, 21) & 0x7F, 0) << "lamp row " << r;
    for (int r = 217; r <= 255; ++r) {
        EXPECT_EQ(window(r, 23) & 0x7F, 0) << "throttle row " << r;
        EXPECT_EQ(window(r, 27) & 0x7F, 0) << "fuel row " << r;
    }
    for (int r = 217; r <= 223; ++r) EXPECT_EQ(window(r, 25) | window(r, 26), 0) << "nozzle pointer row " << r;
    auto stores = [](int row, int col) { return herc_stores_picture[(row - 204) * 7 + (col - 21)]; };
    for (int r = 227; r <= 247; ++r) {
        EXPECT_EQ(stores(r, 23) & 0x06, 0) << "gun bar row " << r;
        EXPECT_EQ(stores(r, 25) & 0x0C, 0) << "gun bar row " << r;
    }
}

TEST(HercArtPanel, NozzlePatternsAndMarkerMasksHoldTheirShapes) {
    for (int n = 0; n < 3; ++n) {
        int lit = 0;
        for (int k = 0; k < 14; ++k) lit += herc_nozzle_patterns[14 * n + k] != 0;
        EXPECT_GT(lit, 4) << "nozzle pattern " << n;
    }
    // A mask byte of 0xFF darkens nothing. The two markers take 12 bytes each, at 0 and 12, and
    // the rest of the table up to 80 must stay 0xFF.
    for (int m : {0, 12}) {
        int dark = 0;
        for (int k = 0; k < 12; ++k) dark += herc_hud_marker_masks[m + k] != 0xFF;
        EXPECT_GT(dark, 2) << "marker " << m;
    }
    for (int k = 24; k < 80; ++k) EXPECT_EQ(herc_hud_marker_masks[k], 0xFF) << k;
}

// --- roll marks ------------------------------------------------------------------------

TEST(HercArtRollMarks, ListsAreEndedAndStayAroundTheViewCentre) {
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE("list " + std::to_string(i));
        std::size_t at = herc_roll_mark_list_starts[i];
        if (i > 0) {  // after the list before it
            EXPECT_GT(at, herc_roll_mark_list_starts[i - 1]);
        }
        int pairs = 0;
        // A list is pairs of screen offset and mask word, ended by 0xFFFF in an offset's place.
        // The bound on `at` keeps a list without its end mark from running off the table; the
        // assertion after the loop then fails.
        for (; at < herc_roll_mark_words && herc_roll_mark_lists[at] != 0xFFFF; at += 2, ++pairs) {
            // Hercules rows are spread over four banks of 0x2000 bytes, 90 bytes to a row. Offset
            // 0x656F is bank 3, byte 1391 in it, so row 3 + 4 * 15 = 63 and column 41.
            const unsigned off = herc_roll_mark_lists[at], bank = off / 0x2000, in_bank = off % 0x2000;
            const unsigned row = bank + 4 * (in_bank / 90), col = in_bank % 90;
            EXPECT_GE(row, 63u);
            EXPECT_LE(row, 95u);
            EXPECT_GE(col, 41u);
            EXPECT_LE(col + 1, 48u);  // the word's second byte too
            EXPECT_NE(herc_roll_mark_lists[at + 1], 0xFFFF);  // it darkens something
        }
        ASSERT_LT(at, herc_roll_mark_words);
        EXPECT_GE(pairs, 11);
        EXPECT_LE(pairs, 19);
        // The next list, or for the last the table's end, follows the end mark.
        EXPECT_EQ(at + 1, i == 31 ? herc_roll_mark_words : std::size_t{herc_roll_mark_list_starts[i + 1]});
    }
}

// --- mission-select picture ----------------------------------------------------------

std::uint8_t picture_byte(int row, int col) { return herc_mission_select_picture[0x2000 * (row % 4) + 90 * (row / 4) + col]; }

TEST(HercArtPicture, OuterColumnsAndBankTailsAreZero) {
    EXPECT_EQ(sizeof herc_mission_select_picture, 32768u);
    for (int row = 0; row < 348; ++row)
        for (int col : {0, 1, 2, 3, 4, 85, 86, 87, 88, 89}) EXPECT_EQ(picture_byte(row, col), 0) << row << " " << col;
    // 348 rows are 87 to a bank, or 7830 bytes, which leaves 362 bytes at the end of each bank
    // that no row uses.
    for (int bank = 0; bank < 4; ++bank)
        for (int k = 87 * 90; k < 0x2000; ++k) EXPECT_EQ(herc_mission_select_picture[0x2000 * bank + k], 0) << bank << " " << k;
}

TEST(HercArtPicture, BriefingBoxIsDarkAndEveryMissionRowIsLettered) {
    for (int row = 24; row <= 81; ++row)
        for (int col = 27; col <= 62; ++col) EXPECT_EQ(picture_byte(row, col), 0) << row << " " << col;
    // Top rows of the seven mission lines. They are at least 32 rows apart, so the 25-row strips
    // do not overlap and one line's letters cannot count for another. lit counts bytes that are
    // not zero, not pixels.
    for (int top : {100, 135, 167, 199, 231, 263, 296}) {
        int lit = 0;
        for (int row = top; row < top + 25; ++row)
            for (int col = 11; col <= 79; ++col) lit += picture_byte(row, col) != 0;
        EXPECT_GT(lit, 50) << "row at " << top;
    }
}

}  // namespace
