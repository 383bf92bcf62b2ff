// The four sprite blitters against a per-pixel model of their placement rule,
// and the tables they work through.
#include <array>
#include <vector>

#include "display_fixture.h"

namespace {

constexpr std::uint16_t kShapeSeg = 0x5000;
constexpr std::uint16_t kHeaderOff = 0x0100;
constexpr std::uint16_t kPass1Off = 0x0200;
constexpr std::uint16_t kPass2Off = 0x0800;

enum class Blit { upright, mirrored, rotated, flipped };

struct Shape {
    int w, h, key;
    // Pixel value of shape row r (0 .. 2h-1), pixel p (0 .. 4w-1).
    int pixel(int r, int p) const { return (r * 3 + p * 5 + r * p + 1) & 3; }
};

class SpriteTest : public DisplayTest {
protected:
    void put_shape(const Shape& s) {
        auto w16 = [&](std::uint16_t off, std::uint16_t v) { m_->write16(kShapeSeg, off, v); };
        w16(kHeaderOff + 0, kPass1Off);
        w16(kHeaderOff + 2, kPass2Off);
        w16(kHeaderOff + 4, static_cast<std::uint16_t>(s.w));
        w16(kHeaderOff + 6, static_cast<std::uint16_t>(s.h));
        w16(kHeaderOff + 8, static_cast<std::uint16_t>(s.key));
        for (int r = 0; r < 2 * s.h; ++r) {
            const std::uint16_t row = static_cast<std::uint16_t>((r & 1 ? kPass2Off : kPass1Off) + (r >> 1) * s.w);
            for (int i = 0; i < s.w; ++i) {
                int b = 0;
                for (int j = 0; j < 4; ++j) b |= s.pixel(r, 4 * i + j) << (6 - 2 * j);
                m_->write8(kShapeSeg, static_cast<std::uint16_t>(row + i), static_cast<std::uint8_t>(b));
            }
        }
    }

    // Pseudo-random bytes over the margins, both banks and the span pool.
    void scramble() {
        std::uint32_t v = 12345;
        for (std::uint32_t off = rs::kMarginAbove; off < rs::kSpanPoolFree; ++off) {
            v = v * 1103515245u + 12345u;
            render_segment[off] = static_cast<std::uint8_t>(v >> 16);
        }
    }

    // Sets a pixel anywhere the rule puts it, margins included.
    static void model_pixel(std::array<std::uint8_t, 0x10000>& img, int x, int y, int v) {
        std::uint8_t& b = img[rs::view_offset(y, x >> 2)];
        const int sh = 6 - 2 * (x & 3);
        b = static_cast<std::uint8_t>((b & ~(3 << sh)) | (v << sh));
    }

    void check(const Shape& s, int x, int y, Blit blit) {
        put_shape(s);
        scramble();
        std::array<std::uint8_t, 0x10000> expected = render_segment;
        const int left = x - 2 * s.w;
        const int top = y - (s.h >> 1);
        const int bottom = y + (s.h >> 1);
        for (int r = 0; r < 2 * s.h; ++r) {
            for (int p = 0; p < 4 * s.w; ++p) {
                const int v = s.pixel(r, p);
                if (v == s.key) continue;
                const bool mirror = blit == Blit::mirrored || blit == Blit::rotated;
                const bool up = blit == Blit::rotated || blit == Blit::flipped;
                const int col = mirror ? left + 4 * s.w - 1 - p : left + p;
                const int line = up ? bottom - r : top + r;
                if (col < 0 || col > 319) continue;
                model_pixel(expected, col, line, v);
            }
        }
        const FarRef ref{kShapeSeg, kHeaderOff};
        const auto sx = static_cast<std::int16_t>(x);
        const auto sy = static_cast<std::int16_t>(y);
        switch (blit) {
            case Blit::upright: sprite_draw(sy, sx, ref); break;
            case Blit::mirrored: sprite_draw_mirrored(sy, sx, ref); break;
            case Blit::rotated: sprite_draw_rotated(sy, sx, ref); break;
            case Blit::flipped: sprite_draw_flipped(sy, sx, ref); break;
        }
        for (std::uint32_t off = 0; off < 0x10000; ++off) {
            ASSERT_EQ(render_segment[off], expected[off])
                << "offset 0x" << std::hex << off << std::dec << " x=" << x << " y=" << y << " w=" << s.w
                << " h=" << s.h << " key=" << s.key << " blit=" << static_cast<int>(blit);
        }
    }
};

struct Case {
    int x, y, w, h, key;
};

const Case kCases[] = {
    {160, 50, 3, 4, 2},    // well inside: the fast loop
    {160, 51, 3, 4, 2},    // odd reference line
    {-8 + 2 * 4, 60, 4, 5, 1},  // left edge at -8: only columns 8 on show
    {2, 40, 5, 3, 3},      // half off the left edge
    {310, 30, 6, 4, 1},    // crossing column 319
    {319, 31, 12, 6, 0},   // key 0 at the right edge
    {100, 20, 7, 6, 0},    // key 0 inside
    {200, 10, 12, 24, 2},  // level-0 size at y 10: rows above the view
    {50, 109, 12, 24, 2},  // rows below the view
    {-140, 70, 12, 8, 2},  // entirely left of the view
    {459, 70, 12, 8, 2},   // entirely right of the view
    {160, 40, 38, 25, 1},  // the widest shape
    {1, 11, 1, 1, 3},      // a single byte
};

TEST_F(SpriteTest, EveryOrientationMatchesThePlacementRule) {
    for (const Case& c : kCases) {
        for (Blit b : {Blit::upright, Blit::mirrored, Blit::rotated, Blit::flipped}) {
            check(Shape{c.w, c.h, c.key}, c.x, c.y, b);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(SpriteTest, AllOrientationsCoverTheSameColumnsAndFlippedLinesEndAtB) {
    // A solid shape of colour 3 on a black view.
    const Shape s{4, 3, 0};
    auto solid = [&] {
        put_shape(s);
        for (int off = 0; off < 6 * 4; ++off)
            m_->write8(kShapeSeg, static_cast<std::uint16_t>((off < 12 ? kPass1Off : kPass2Off) + off % 12), 0xFF);
    };
    const int x = 100, y = 50;
    for (int o = 0; o < 4; ++o) {
        view_buffer_fill(0);
        solid();
        const FarRef ref{kShapeSeg, kHeaderOff};
        if (o == 0) sprite_draw(y, x, ref);
        if (o == 1) sprite_draw_mirrored(y, x, ref);
        if (o == 2) sprite_draw_rotated(y, x, ref);
        if (o == 3) sprite_draw_flipped(y, x, ref);
        const int first = o >= 2 ? y + 1 - 6 + 1 : y - 1;   // B - 2h + 1 or T
        const int last = o >= 2 ? y + 1 : y - 1 + 5;
        for (int line = 0; line < 110; ++line)
            for (int col = 0; col < 320; ++col) {
                const bool inside = col >= x - 8 && col <= x + 7 && line >= first && line <= last;
                ASSERT_EQ(view_pixel(col, line), inside ? 3 : 0) << "o=" << o << " " << col << "," << line;
            }
    }
}

TEST_F(SpriteTest, ExpansionTableEntriesFollowTheRule) {
    // key 2, not mirrored, shift 0, byte 0x1B (pixels 0 1 2 3): the key pixel
    // keeps its place.
    EXPECT_EQ(rs_read16(0x406C), 0xFF0C);
    EXPECT_EQ(rs_read16(0x406E), 0x0013);
    // key 0, mirrored, shift 3, byte 0x1B: pixels 3 2 1 go to positions 3 4 5.
    EXPECT_EQ(rs_read16(0x1C6C), 0x0FFC);
    EXPECT_EQ(rs_read16(0x1C6E), 0x9003);
    // A byte entirely of the key colour changes nothing.
    EXPECT_EQ(rs_read16(0x6000 + 2 * 0x400 + 4 * 0xFF), 0xFFFF);
    EXPECT_EQ(rs_read16(0x6000 + 2 * 0x400 + 4 * 0xFF + 2), 0x0000);
}

TEST_F(SpriteTest, SetBasesAndColumnClipTable) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(rs_read16(static_cast<std::uint16_t>(rs::kSetBases + 2 * k)), k * 0x2000);
    for (int i = 0; i < 240; ++i)
        EXPECT_EQ(rs_read8(static_cast<std::uint16_t>(rs::kColumnClip + i)), (i < 80 || i >= 200) ? 0xFF : 0x00) << i;
}

TEST_F(SpriteTest, AHeaderOutsideTheContractDrawsNothing) {
    put_shape(Shape{39, 4, 1});
    scramble();
    const auto before = render_segment;
    sprite_draw(50, 160, FarRef{kShapeSeg, kHeaderOff});
    EXPECT_TRUE(before == render_segment);
}

TEST_F(SpriteTest, LoadedSpriteSetsHaveRealFarAddresses) {
    for (int i = 0; i < kSpriteSetPointerCount; ++i) {
        const SpriteSetPointer p = gs.display.sprite_set_pointers[i];
        EXPECT_GE(p.seg, cga::kSpriteBlocksSeg) << i;
        const int shapes = i == 58 ? 4 : 16;
        for (int level = 0; level < shapes; ++level) {
            const std::uint16_t header = m_->read16(p.seg, static_cast<std::uint16_t>(p.off + 2 * level));
            const std::uint16_t width = m_->read16(p.seg, static_cast<std::uint16_t>(header + 4));
            const std::uint16_t key = m_->read16(p.seg, static_cast<std::uint16_t>(header + 8));
            EXPECT_LE(width, 38) << "set " << i << " level " << level;
            EXPECT_LE(key, 3) << "set " << i << " level " << level;
        }
    }
}

}  // namespace
