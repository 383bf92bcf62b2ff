// The four sprite blitters: a shape's dark layer (full resolution) and its
// optional light layer (half resolution both ways) drawn into the back page a
// row at a time. Each source row is shifted into its row buffer once, then
// combined with the screen byte by byte, inside the view only: rows 0..189,
// byte columns 5..84.
#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"

namespace {

// The HerculesSprite header, offsets from the shape's start in its segment.
constexpr std::uint16_t kMagic = 0x573A;
constexpr std::uint16_t kXOffsetAt = 2;
constexpr std::uint16_t kYOffsetAt = 4;
constexpr std::uint16_t kWidthAt = 6;
constexpr std::uint16_t kHeightAt = 7;
constexpr std::uint16_t kLightAt = 8;
constexpr std::uint16_t kDarkRowsAt = 10;

// A widened light row shifted by up to 7 bits takes width + 2 bytes of its
// 80-byte buffer; a wider shape is not drawn.
constexpr int kMaxWidth = 78;
constexpr int kViewRows = 190;
constexpr int kFirstColumn = 5;
constexpr int kLastColumn = 84;

enum class Member { upright, flipped, mirrored, rotated };

// Shape bytes wrap in 16 bits inside the shape's segment.
std::uint8_t shape_byte(FarRef s, std::uint32_t off) { return machine().read8(s.seg, static_cast<std::uint16_t>(off)); }
std::uint16_t shape_word(FarRef s, std::uint32_t off) { return machine().read16(s.seg, static_cast<std::uint16_t>(off)); }

// Shifts n bytes of buf right by s bits in place, the bits leaving each byte
// entering the next; with s not 0 they form one more byte. Gives the bytes
// the row now covers.
int shift_right(std::uint8_t* buf, int n, int s) {
    if (s == 0) return n;
    std::uint8_t carry = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t b = buf[i];
        buf[i] = static_cast<std::uint8_t>((b >> s) | carry);
        carry = static_cast<std::uint8_t>(b << (8 - s));
    }
    buf[n] = carry;
    return n + 1;
}

// The member is a template argument: each blitter gets its own loops,
// without the member's tests inside them.
template <Member member>
void blit(std::int16_t y, std::int16_t x, FarRef shape) {
    DisplayData& d = gs.display;
    if (shape_word(shape, shape.off) != kMagic) return;
    const auto x_offset = static_cast<std::int16_t>(shape_word(shape, shape.off + kXOffsetAt));
    const auto y_offset = static_cast<std::int16_t>(shape_word(shape, shape.off + kYOffsetAt));
    const int w = shape_byte(shape, shape.off + kWidthAt);
    const int h = shape_byte(shape, shape.off + kHeightAt);
    const std::uint16_t light = shape_word(shape, shape.off + kLightAt);
    if (w > kMaxWidth) return;

    // Placement in 16-bit arithmetic; the start column is taken as a byte.
    const int top = static_cast<std::int16_t>(y + y_offset);
    const auto p = static_cast<std::int16_t>(2 * x + x_offset);
    const int column = ((p >> 3) + 5) & 0xFF;
    const int s = p & 7;

    constexpr bool mirror = member == Member::mirrored || member == Member::rotated;
    constexpr bool bottom_up = member == Member::flipped || member == Member::rotated;
    // The upright blitter rejects the whole shape; the flipped one counts its
    // columns in 8 bits, so a shape starting left of the screen shows from
    // column 5.
    if (member == Member::upright && (top < 0 || top >= kViewRows || column > kLastColumn)) return;
    constexpr bool wrap_columns = member == Member::flipped;

    const int light_width = (w + 1) / 2;
    const int light_rows = (h + 1) / 2;
    const std::uint16_t back = herc::back_seg();
    std::uint8_t* page = herc::page(back);
    d.blit_start_column = static_cast<std::uint16_t>(column);

    for (int k = 0; k < h; ++k) {
        d.blit_rows_left = static_cast<std::uint16_t>(h - k);
        d.blit_light_phase = static_cast<std::uint16_t>(k & 1);
        const int src_row = bottom_up ? h - 1 - k : k;
        if (light != 0 && (k & 1) == 0) {
            // The next light row, widened two bytes per light byte through
            // the nibble tables (high nibble first), then shifted.
            const int lr = bottom_up ? light_rows - 1 - k / 2 : k / 2;
            const std::uint32_t from = light + static_cast<std::uint32_t>(lr * light_width);
            for (int j = 0; j < light_width; ++j) {
                const std::uint8_t b = shape_byte(shape, from + j);
                d.light_row_buffer[2 * j] = d.nibble_double_tables[1][b];
                d.light_row_buffer[2 * j + 1] = d.nibble_double_tables[0][b];
            }
            shift_right(d.light_row_buffer, 2 * light_width, s);
        }
        const std::uint32_t from = shape.off + kDarkRowsAt + static_cast<std::uint32_t>(src_row * w);
        for (int i = 0; i < w; ++i) d.dark_row_buffer[i] = shape_byte(shape, from + i);
        const int n = shift_right(d.dark_row_buffer, w, s);

        const int r = top + k;
        d.blit_row = static_cast<std::uint16_t>(r);
        if (r < 0 || r >= kViewRows) continue;  // prepared, not written
        const std::uint16_t row_at = d.row_offsets[r];
        for (int i = 0; i < n; ++i) {
            int col = column + i;
            if (wrap_columns) col &= 0xFF;
            if (col < kFirstColumn || col > kLastColumn) continue;
            const int from_byte = mirror ? n - 1 - i : i;
            std::uint8_t dark = d.dark_row_buffer[from_byte];
            std::uint8_t lit = d.light_row_buffer[from_byte];
            if (mirror) {
                dark = d.bit_reverse_table[dark];
                lit = d.bit_reverse_table[lit];
            }
            std::uint8_t& b = page[herc::in_page(static_cast<std::uint32_t>(row_at) + col)];
            if (light != 0)
                b = static_cast<std::uint8_t>((b | lit) & ~dark);
            else
                b = static_cast<std::uint8_t>(b & ~dark);
        }
    }
}

}  // namespace

void sprite_draw(std::int16_t y, std::int16_t x, FarRef shape) { blit<Member::upright>(y, x, shape); }
void sprite_draw_flipped(std::int16_t y, std::int16_t x, FarRef shape) { blit<Member::flipped>(y, x, shape); }
void sprite_draw_mirrored(std::int16_t y, std::int16_t x, FarRef shape) { blit<Member::mirrored>(y, x, shape); }
void sprite_draw_rotated(std::int16_t y, std::int16_t x, FarRef shape) { blit<Member::rotated>(y, x, shape); }

namespace herc {

// Entry b of the first nibble table doubles each bit of b's low nibble, of
// the second each bit of its high nibble; entry b of the reverse table is b
// with its bit order reversed.
void sprite_tables_build() {
    DisplayData& d = gs.display;
    for (int b = 0; b < 256; ++b) {
        int low = 0, high = 0, rev = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (b & (1 << bit)) low |= 3 << (2 * bit);
            if (b & (0x10 << bit)) high |= 3 << (2 * bit);
        }
        for (int bit = 0; bit < 8; ++bit)
            if (b & (1 << bit)) rev |= 0x80 >> bit;
        d.nibble_double_tables[0][b] = static_cast<std::uint8_t>(low);
        d.nibble_double_tables[1][b] = static_cast<std::uint8_t>(high);
        d.bit_reverse_table[b] = static_cast<std::uint8_t>(rev);
    }
}

}  // namespace herc
