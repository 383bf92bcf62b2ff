// The four Hercules sprite blitters against a per-pixel model of their
// placement, layer and clipping rules, and the cases the rules single out.
#include <array>
#include <string>

#include "herc_back_end_fixture.h"

namespace {

constexpr std::uint16_t kShapeSeg = 0x4000;
constexpr std::uint16_t kMagic = 0x573A;

enum class Blit { upright, flipped, mirrored, rotated };
constexpr Blit kAll[] = {Blit::upright, Blit::flipped, Blit::mirrored, Blit::rotated};

const char* name(Blit b) {
    switch (b) {
        case Blit::upright: return "upright";
        case Blit::flipped: return "flipped";
        case Blit::mirrored: return "mirrored";
        default: return "rotated";
    }
}

struct ShapeDesc {
    int w, h;
    bool light;
    int x_offset, y_offset;
    std::uint16_t off = 0x0100;  // where the header lies in the shape's segment
};

class HercSpriteTest : public HercBackEndTest {
protected:
    std::uint8_t shape_read(std::uint32_t off) { return m_->read8(kShapeSeg, static_cast<std::uint16_t>(off)); }

    // A header and pseudo-random layers; the light layer follows the dark rows.
    void put_shape(const ShapeDesc& s, std::uint32_t seed = 7, std::uint16_t magic = kMagic) {
        auto w8 = [&](std::uint32_t off, std::uint8_t v) { m_->write8(kShapeSeg, static_cast<std::uint16_t>(off), v); };
        auto w16 = [&](std::uint32_t off, std::uint16_t v) {
            w8(off, static_cast<std::uint8_t>(v));
            w8(off + 1, static_cast<std::uint8_t>(v >> 8));
        };
        const std::uint32_t light_at = s.off + 10u + static_cast<std::uint32_t>(s.w * s.h);
        w16(s.off, magic);
        w16(s.off + 2, static_cast<std::uint16_t>(s.x_offset));
        w16(s.off + 4, static_cast<std::uint16_t>(s.y_offset));
        w8(s.off + 6, static_cast<std::uint8_t>(s.w));
        w8(s.off + 7, static_cast<std::uint8_t>(s.h));
        w16(s.off + 8, s.light ? static_cast<std::uint16_t>(light_at) : 0);
        const int light_bytes = ((s.h + 1) / 2) * ((s.w + 1) / 2);
        for (int i = 0; i < s.w * s.h + (s.light ? light_bytes : 0); ++i) {
            seed = seed * 1103515245u + 12345u;
            // Sparse dark bits, so that light pixels show beside them.
            std::uint8_t v = static_cast<std::uint8_t>(seed >> 16);
            if (i < s.w * s.h) v &= static_cast<std::uint8_t>(seed >> 24);
            w8(s.off + 10u + static_cast<std::uint32_t>(i), v);
        }
    }

    // The page the rule expects in the back page after the blit.
    std::vector<std::uint8_t> model(const ShapeDesc& s, int y, int x, Blit blit) {
        std::vector<std::uint8_t> img(back(), back() + kHercPageBytes);
        const int top = static_cast<std::int16_t>(y + s.y_offset);
        const auto p = static_cast<std::int16_t>(2 * x + s.x_offset);
        const int c = ((p >> 3) + 5) & 0xFF;
        const int sh = p & 7;
        if (blit == Blit::upright && (top < 0 || top > 189 || c >= 85)) return img;
        const bool mirror = blit == Blit::mirrored || blit == Blit::rotated;
        const bool up = blit == Blit::flipped || blit == Blit::rotated;
        const int n = s.w + (sh ? 1 : 0);
        const int lw = (s.w + 1) / 2;
        const int lrows = (s.h + 1) / 2;
        const std::uint32_t light_at = s.off + 10u + static_cast<std::uint32_t>(s.w * s.h);
        for (int k = 0; k < s.h; ++k) {
            const int r = top + k;
            if (r < 0 || r > 189) continue;
            const int sr = up ? s.h - 1 - k : k;
            const int lr = up ? lrows - 1 - k / 2 : k / 2;
            for (int q = 0; q < 8 * n; ++q) {
                const int j = q - sh;
                bool dark = false, lit = false;
                if (j >= 0 && j < 8 * s.w)
                    dark = (shape_read(s.off + 10u + sr * s.w + (j >> 3)) >> (7 - (j & 7))) & 1;
                if (s.light && j >= 0 && j < 16 * lw) {
                    const int lb = j >> 1;
                    lit = (shape_read(light_at + lr * lw + (lb >> 3)) >> (7 - (lb & 7))) & 1;
                }
                if (!dark && !lit) continue;
                const int qq = mirror ? 8 * n - 1 - q : q;
                int col = c + (qq >> 3);
                if (blit == Blit::flipped) col &= 0xFF;
                if (col < 5 || col > 84) continue;
                std::uint8_t& b = img[herc::row_offset_of(r) + col];
                const auto bit = static_cast<std::uint8_t>(0x80 >> (qq & 7));
                b = static_cast<std::uint8_t>(dark ? (b & ~bit) : (b | bit));
            }
        }
        return img;
    }

    static void run(Blit blit, int y, int x, std::uint16_t off) {
        const FarRef ref{kShapeSeg, off};
        const auto sy = static_cast<std::int16_t>(y);
        const auto sx = static_cast<std::int16_t>(x);
        switch (blit) {
            case Blit::upright: sprite_draw(sy, sx, ref); break;
            case Blit::flipped: sprite_draw_flipped(sy, sx, ref); break;
            case Blit::mirrored: sprite_draw_mirrored(sy, sx, ref); break;
            case Blit::rotated: sprite_draw_rotated(sy, sx, ref); break;
        }
    }

    // Draws on scrambled pages; the back page must match the model, the front
    // page and everything outside the view must stay as they were.
    // Gives whether the blit changed anything.
    bool check(const ShapeDesc& s, int y, int x, Blit blit) {
        SCOPED_TRACE(std::string(name(blit)) + " w=" + std::to_string(s.w) + " h=" + std::to_string(s.h) +
                     (s.light ? " light" : "") + " at y=" + std::to_string(y) + " x=" + std::to_string(x));
        put_shape(s);
        scramble(static_cast<std::uint32_t>(y * 1000 + x));
        const std::vector<std::uint8_t> before = pages();
        const std::vector<std::uint8_t> shown(front(), front() + kHercPageBytes);
        const std::vector<std::uint8_t> expected = model(s, y, x, blit);
        run(blit, y, x, s.off);
        const std::vector<std::uint8_t> after = pages();
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), back()));
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), front()));
        EXPECT_TRUE(only_inside(before, after, 0, 189, 5, 84));
        return before != after;
    }
};

// Shapes of the build's kind: x offset about minus half the drawn width.
const ShapeDesc kShapes[] = {
    {3, 5, false, -12 + 1, -2},   // dark only, odd height
    {3, 7, true, -12 + 3, -3},    // light layer, odd width and height
    {4, 6, true, -16, -3},        // light layer, even sizes
    {32, 66, true, -128 + 2, -33},  // the largest of the build
};

// Places around all four edges of the view and well inside it.
struct ViewPlace {
    int y, x;
};
const ViewPlace kPlaces[] = {
    {95, 160},  {95, 161},  {95, 163},                // inside, several shifts
    {1, 100},   {0, 100},   {-3, 100},  {-40, 100},   // top edge
    {188, 100}, {189, 100}, {190, 100}, {220, 100},   // bottom edge
    {60, 0},    {60, 3},    {60, -4},   {60, -30},    // left edge, start column 0..4 and wrapped
    {60, -120}, {60, 315},  {60, 319},  {60, 330},    // far left, right edge
    {60, 400},  {-20, -30}, {200, 330},               // right of the view, corners
};

TEST_F(HercSpriteTest, EveryBlitterFollowsThePlacementAndClipRules) {
    for (const ShapeDesc& s : kShapes)
        for (const ViewPlace& at : kPlaces)
            for (Blit b : kAll) check(s, at.y, at.x, b);
    // Whole-shape rejections against the row and column tests of the others.
    const ShapeDesc& s = kShapes[1];
    for (Blit b : kAll) EXPECT_TRUE(check(s, 95, 160, b)) << name(b);
    EXPECT_FALSE(check(s, -1, 100, Blit::upright));  // top row above the view
    EXPECT_TRUE(check(s, -1, 100, Blit::flipped));
    EXPECT_TRUE(check(s, -1, 100, Blit::mirrored));
    const ShapeDesc& wide = kShapes[3];
    EXPECT_FALSE(check(wide, 60, -30, Blit::upright));  // starts left of screen column 0
    EXPECT_FALSE(check(wide, 60, -30, Blit::mirrored));
    EXPECT_FALSE(check(wide, 60, -30, Blit::rotated));
    EXPECT_TRUE(check(wide, 60, -30, Blit::flipped));   // its columns wrap in 8 bits
    EXPECT_TRUE(check(s, 60, 0, Blit::upright));     // starts in columns 0..4
    EXPECT_FALSE(check(s, 60, 330, Blit::upright));  // right of the view
}

TEST_F(HercSpriteTest, ShapeOffsetsWrapInsideTheSegment) {
    const ShapeDesc s{5, 9, true, -20, -4, 0xFFF8};
    for (Blit b : kAll) check(s, 95, 160, b);
}

TEST_F(HercSpriteTest, AnotherMagicDrawsNothing) {
    const ShapeDesc s{3, 7, true, -12, -3};
    put_shape(s, 7, 0x573B);
    scramble();
    const auto before = pages();
    for (Blit b : kAll) run(b, 95, 160, s.off);
    EXPECT_EQ(pages(), before);
}

TEST_F(HercSpriteTest, ShapesWiderThanTheRowBuffersAreRefused) {
    const ShapeDesc wide{79, 4, true, -300, -2};
    put_shape(wide);
    scramble();
    const auto before = pages();
    for (Blit b : kAll) run(b, 95, 160, wide.off);
    EXPECT_EQ(pages(), before);
    // 78 bytes still fit, widened light row and shift included.
    const ShapeDesc widest{78, 4, true, -312 + 7, -2};
    for (Blit b : kAll) check(widest, 95, 160, b);
}

TEST_F(HercSpriteTest, WithoutLightLayerOnlyDarkens) {
    const ShapeDesc s{2, 4, false, -8, -2};
    put_shape(s);
    for (Blit b : kAll) {
        std::memset(back(), 0, kHercPageBytes);
        run(b, 95, 160, s.off);
        EXPECT_TRUE(std::all_of(back(), back() + kHercPageBytes, [](std::uint8_t v) { return v == 0; }));
    }
}

TEST_F(HercSpriteTest, DarkLayerWinsOverLight) {
    // One byte wide, two rows: dark 0xF0 over light that lights all 16 pixels.
    put_shape({1, 2, true, 0, 0});
    const std::uint16_t off = 0x0100;
    m_->write8(kShapeSeg, off + 10, 0xF0);
    m_->write8(kShapeSeg, off + 11, 0xF0);
    m_->write8(kShapeSeg, off + 12, 0xFF);  // light row 0
    std::memset(back(), 0, kHercPageBytes);
    sprite_draw(50, 0, FarRef{kShapeSeg, off});  // p 0: column 5, no shift
    EXPECT_EQ(at(back(), 50, 5), 0x0F);
    EXPECT_EQ(at(back(), 51, 5), 0x0F);
    EXPECT_EQ(at(back(), 50, 6), 0x00);  // the widened light byte of the odd width falls away
}

TEST_F(HercSpriteTest, OddHeightLightRowsOfUprightAndFlipped) {
    // No dark pixels; light row 0 lights pixels 0-1, light row 1 pixels 2-3.
    put_shape({1, 3, true, 0, 0});
    const std::uint16_t off = 0x0100;
    for (int i = 0; i < 3; ++i) m_->write8(kShapeSeg, static_cast<std::uint16_t>(off + 10 + i), 0);
    m_->write8(kShapeSeg, off + 13, 0x80);
    m_->write8(kShapeSeg, off + 14, 0x40);
    std::memset(back(), 0, kHercPageBytes);
    sprite_draw(20, 0, FarRef{kShapeSeg, off});
    EXPECT_EQ(at(back(), 20, 5), 0xC0);
    EXPECT_EQ(at(back(), 21, 5), 0xC0);
    EXPECT_EQ(at(back(), 22, 5), 0x30);  // the last dark row has a light row of its own
    std::memset(back(), 0, kHercPageBytes);
    sprite_draw_flipped(20, 0, FarRef{kShapeSeg, off});
    EXPECT_EQ(at(back(), 20, 5), 0x30);  // the last light row serves the first two rows
    EXPECT_EQ(at(back(), 21, 5), 0x30);
    EXPECT_EQ(at(back(), 22, 5), 0xC0);
}

TEST_F(HercSpriteTest, AboveTheViewUprightDrawsNothingFlippedDrawsFromRowZero) {
    const ShapeDesc s{2, 8, false, -8, -4};
    put_shape(s);
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 2; ++i) m_->write8(kShapeSeg, static_cast<std::uint16_t>(s.off + 10 + 2 * k + i), 0xFF);
    std::memset(back(), 0xFF, kHercPageBytes);
    sprite_draw(2, 160, FarRef{kShapeSeg, s.off});  // top row -2
    EXPECT_TRUE(std::all_of(back(), back() + kHercPageBytes, [](std::uint8_t v) { return v == 0xFF; }));
    sprite_draw_flipped(2, 160, FarRef{kShapeSeg, s.off});
    for (int r = 0; r < 6; ++r) EXPECT_EQ(at(back(), r, 44), 0x00) << r;
    EXPECT_EQ(at(back(), 6, 44), 0xFF);
}

TEST_F(HercSpriteTest, RowsFromTheViewsEndAreNeverWritten) {
    const ShapeDesc s{8, 66, true, -32, 0};
    put_shape(s);
    for (Blit b : kAll) {
        scramble();
        const auto before = pages();
        run(b, 150, 160, s.off);  // rows 150..215
        EXPECT_TRUE(only_inside(before, pages(), 150, 189, 5, 84)) << name(b);
        EXPECT_NE(before, pages()) << name(b);
    }
}

// A mirrored shape with shift s lies 8 - 2s pixels right of its exact mirror
// image (exactly there at s 0); the same holds for the rotated one.
TEST_F(HercSpriteTest, MirroredOffsetRule) {
    const ShapeDesc s{2, 1, false, 0, 0};
    put_shape(s);
    m_->write8(kShapeSeg, s.off + 10, 0x80);  // pixel 0 only
    m_->write8(kShapeSeg, s.off + 11, 0x01);  // pixel 15
    for (int shift = 0; shift < 8; ++shift) {
        // p = 2x + x offset = 160 + shift.
        m_->write16(kShapeSeg, s.off + 2, static_cast<std::uint16_t>(shift));
        for (Blit b : {Blit::mirrored, Blit::rotated}) {
            std::memset(back(), 0xFF, kHercPageBytes);
            run(b, 30, 80, s.off);
            const int p = 160 + shift;
            const int move = shift == 0 ? 0 : 8 - 2 * shift;
            std::vector<int> dark;
            for (int px = 0; px < 720; ++px)
                if (!pixel(back(), px, 30)) dark.push_back(px);
            const std::vector<int> want = {40 + p + 0 + move, 40 + p + 15 + move};  // mirror of 15 and 0
            EXPECT_EQ(dark, want) << name(b) << " shift " << shift;
        }
    }
}

TEST_F(HercSpriteTest, BlitterTablesFollowTheirRule) {
    const DisplayData& d = gs.display;
    EXPECT_EQ(d.nibble_double_tables[0][0x0A], 0xCC);
    EXPECT_EQ(d.nibble_double_tables[1][0xA0], 0xCC);
    EXPECT_EQ(d.nibble_double_tables[0][0x51], 0x03);
    EXPECT_EQ(d.nibble_double_tables[1][0x51], 0x33);
    EXPECT_EQ(d.bit_reverse_table[0x01], 0x80);
    EXPECT_EQ(d.bit_reverse_table[0xC4], 0x23);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(d.bit_reverse_table[d.bit_reverse_table[b]], b);
        // Each doubled nibble has each bit pair equal.
        for (int t = 0; t < 2; ++t) {
            const int v = d.nibble_double_tables[t][b];
            for (int pair = 0; pair < 4; ++pair) EXPECT_EQ((v >> (2 * pair)) & 1, (v >> (2 * pair + 1)) & 1);
        }
    }
}

}  // namespace
