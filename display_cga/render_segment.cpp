// The load-time contents of render_segment: the sprite expansion tables, the
// four set bases and the column clip table, computed from their rule; every
// other byte starts as zero.
#include "display_cga/render_segment.h"

namespace {

using Image = std::array<std::uint8_t, 0x10000>;

constexpr void put16(Image& im, int off, std::uint16_t v) {
    im[off & 0xFFFF] = static_cast<std::uint8_t>(v);
    im[(off + 1) & 0xFFFF] = static_cast<std::uint8_t>(v >> 8);
}

// Bit position of pixel position p (0..7) in the word of two adjacent view
// bytes (low byte left): position 0 is bits 7-6 of the low byte.
constexpr int word_shift(int p) { return (p < 4 ? 0 : 8) + 6 - 2 * (p & 3); }

// Entry {AND word, OR word} at ((k * 2 + m) * 4 + s) * 256 + b: the four
// pixels of b (reversed when m = 1) go to positions s .. s + 3; a pixel equal
// to the key k leaves its position alone.
void fill_tables(Image& im) {
    for (int k = 0; k < 4; ++k) {
        for (int m = 0; m < 2; ++m) {
            for (int s = 0; s < 4; ++s) {
                for (int b = 0; b < 256; ++b) {
                    std::uint16_t and_w = 0xFFFF;
                    std::uint16_t or_w = 0;
                    for (int j = 0; j < 4; ++j) {
                        const int src = m ? 3 - j : j;
                        const int v = (b >> (6 - 2 * src)) & 3;
                        if (v == k) continue;
                        const int sh = word_shift(s + j);
                        and_w = static_cast<std::uint16_t>(and_w & ~(3u << sh));
                        or_w = static_cast<std::uint16_t>(or_w | (v << sh));
                    }
                    const int at = rs::kExpansionTables + (((k * 2 + m) * 4 + s) * 256 + b) * 4;
                    put16(im, at, and_w);
                    put16(im, at + 2, or_w);
                }
            }
        }
    }
    for (int k = 0; k < 4; ++k) put16(im, rs::kSetBases + 2 * k, static_cast<std::uint16_t>(k * 0x2000));
    for (int i = 0; i < 240; ++i) im[rs::kColumnClip + i] = (i < 80 || i >= 200) ? 0xFF : 0x00;
}

Image initial_image() {
    Image im{};
    fill_tables(im);
    return im;
}

}  // namespace

std::array<std::uint8_t, 0x10000> render_segment = initial_image();

void render_segment_reset() {
    render_segment.fill(0);
    fill_tables(render_segment);
}
