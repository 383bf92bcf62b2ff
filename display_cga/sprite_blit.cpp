// The four sprite blitters: shapes of 2-bit pixels with a transparent colour
// key drawn into view_buffer a source byte at a time through the expansion
// tables, clipped at the view's left and right edges by the column clip
// table, not clipped vertically (rows beyond the view fall into the margins).
#include "display_cga/cga.h"
#include "display/display.h"
#include "display_cga/render_segment.h"

namespace {

struct SpriteHeader {
    std::uint16_t pass1, pass2, width, rows, key;
};

SpriteHeader header_at(FarRef s) {
    SpriteHeader h;
    h.pass1 = cga::far_read16(s.seg, s.off);
    h.pass2 = cga::far_read16(s.seg, static_cast<std::uint16_t>(s.off + 2));
    h.width = cga::far_read16(s.seg, static_cast<std::uint16_t>(s.off + 4));
    h.rows = cga::far_read16(s.seg, static_cast<std::uint16_t>(s.off + 6));
    h.key = cga::far_read16(s.seg, static_cast<std::uint16_t>(s.off + 8));
    return h;
}

// The widest shape (the incoming missile's frames) and more rows than any
// shape has: a header beyond these is not drawn.
constexpr std::uint16_t kMaxWidth = 38;
constexpr std::uint16_t kMaxRowsPerPass = 64;

enum class Orientation { upright, mirrored, rotated, flipped };

void blit(std::int16_t y, std::int16_t x, FarRef shape, Orientation o) {
    const SpriteHeader h = header_at(shape);
    const int w = h.width;
    const int rows = h.rows;
    if (w == 0 || w > kMaxWidth || rows > kMaxRowsPerPass) return;
    const bool mirror = o == Orientation::mirrored || o == Orientation::rotated;
    const bool bottom_up = o == Orientation::rotated || o == Orientation::flipped;

    // 1. Loop choice: well inside the view, no column clip is needed.
    const bool fast = static_cast<std::uint16_t>(x - 4 * w) < static_cast<std::uint16_t>(319 - 8 * w);

    // 2. Left edge; a negative edge is drawn one bank line higher from
    // column L + 320, with the clip cursor 120 further on.
    int left = x - 2 * w;
    bool wrapped = false;
    if (left < 0) {
        wrapped = true;
        left += 320;
    }
    const int shift = left & 3;
    const int column = left >> 2;
    const int first_col = mirror ? column + w - 1 : column;
    const int step = mirror ? -1 : 1;
    const std::uint16_t clip_start = static_cast<std::uint16_t>(rs::kColumnClip + first_col + (wrapped ? 120 : 0));

    // 4. Passes: the bank and bank line of the first row of each pass.
    const int ref = bottom_up ? y + (rows >> 1) : y - (rows >> 1);
    const int second = bottom_up ? ref - 1 : ref + 1;
    const int line_step = bottom_up ? -rs::kBankLineBytes : rs::kBankLineBytes;
    const int lift = wrapped ? -rs::kBankLineBytes : 0;

    // 5. Tables of the key, shift and mirror flag.
    const std::uint16_t tables = static_cast<std::uint16_t>(
        rs_read16(static_cast<std::uint16_t>(rs::kSetBases + 2 * (h.key & 3))) + shift * 0x400 +
        (mirror ? 0x1000 : 0));

    const std::uint16_t pass_src[2] = {h.pass1, h.pass2};
    const int pass_line[2] = {ref, second};
    for (int pass = 0; pass < 2; ++pass) {
        std::uint16_t src = pass_src[pass];
        std::uint16_t row_dst = static_cast<std::uint16_t>(rs::view_offset(pass_line[pass], first_col) + lift);
        for (int r = 0; r < rows; ++r) {
            std::uint16_t dst = row_dst;
            std::uint16_t cursor = clip_start;
            for (int i = 0; i < w; ++i) {
                const std::uint8_t b = cga::far_read8(shape.seg, src++);
                const std::uint16_t entry = static_cast<std::uint16_t>(tables + 4 * b);
                std::uint16_t and_w = rs_read16(entry);
                std::uint16_t or_w = rs_read16(static_cast<std::uint16_t>(entry + 2));
                if (!fast) {
                    const std::uint16_t clip = rs_read16(cursor);
                    or_w &= clip;
                    and_w |= static_cast<std::uint16_t>(~clip);
                    cursor = static_cast<std::uint16_t>(cursor + step);
                }
                rs_write16(dst, static_cast<std::uint16_t>((rs_read16(dst) & and_w) | or_w));
                dst = static_cast<std::uint16_t>(dst + step);
            }
            row_dst = static_cast<std::uint16_t>(row_dst + line_step);
        }
    }
}

}  // namespace

void sprite_draw(std::int16_t y, std::int16_t x, FarRef shape) { blit(y, x, shape, Orientation::upright); }
void sprite_draw_mirrored(std::int16_t y, std::int16_t x, FarRef shape) { blit(y, x, shape, Orientation::mirrored); }
void sprite_draw_rotated(std::int16_t y, std::int16_t x, FarRef shape) { blit(y, x, shape, Orientation::rotated); }
void sprite_draw_flipped(std::int16_t y, std::int16_t x, FarRef shape) { blit(y, x, shape, Orientation::flipped); }
