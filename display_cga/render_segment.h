// render_segment: the 64 KB work area of the CGA build, a data area of its
// own (not the data segment). It holds the sprite expansion tables, the view
// buffer with its margins, the span-list state of the view rasteriser and the
// sprite column clip table. Everything in it is addressed by 16-bit offsets,
// so no access can reach outside it: an offset past 0xFFFF wraps to 0, as a
// segment does.
//
// Layout (offsets in the segment):
//   0x0000  sprite_expansion_tables     32768 bytes
//   0x8000  blitter working variables      32 bytes
//   0x8020  margin, 25 bank lines        2000 bytes (last 400: even shake margin)
//   0x87F0  view_buffer even bank        4400 bytes (view lines 0, 2 .. 108)
//   0x9920  margin, 50 bank lines        4000 bytes (last 400: odd shake margin)
//   0xA8C0  view_buffer odd bank         4400 bytes (view lines 1, 3 .. 109)
//   0xB9F0  span pool                   16000 bytes (2000 nodes of up to 8 bytes)
//   0xF870  span pool free reference        2 bytes
//   0xF872  sprite set bases (4 x u16)      8 bytes
//   0xF87A  clip variables                  8 bytes
//   0xF882  sprite_column_clip            240 bytes
//   0xF972  edge table (110 x 4 bytes)    440 bytes
//   0xFB2A  span heads (110 x u16)        220 bytes
//   0xFC06  span sentinel                   8 bytes
//   0xFC0E  rest of the span rasteriser's state, to the end (1010 bytes)
// Sprite rows above or below the view fall into the margins; the rows below
// the odd bank (18 bank lines at most) fall into the span pool, which is
// empty while sprites draw.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace rs {

inline constexpr std::uint16_t kExpansionTables = 0x0000;
inline constexpr std::uint16_t kBlitterVars = 0x8000;
inline constexpr std::uint16_t kMarginAbove = 0x8020;
inline constexpr std::uint16_t kViewEven = 0x87F0;
inline constexpr std::uint16_t kMarginBetween = 0x9920;
inline constexpr std::uint16_t kViewOdd = 0xA8C0;
inline constexpr std::uint16_t kSpanPool = 0xB9F0;
inline constexpr std::uint16_t kSpanPoolBytes = 16000;
inline constexpr std::uint16_t kSpanPoolFree = 0xF870;
inline constexpr std::uint16_t kSetBases = 0xF872;
inline constexpr std::uint16_t kClipVars = 0xF87A;
inline constexpr std::uint16_t kColumnClip = 0xF882;
inline constexpr std::uint16_t kEdgeTable = 0xF972;
inline constexpr std::uint16_t kSpanHeads = 0xFB2A;
inline constexpr std::uint16_t kSpanSentinel = 0xFC06;
inline constexpr std::uint16_t kSpanState = 0xFC0E;
inline constexpr std::uint32_t kSpanStateBytes = 0x10000 - kSpanState;

inline constexpr std::uint16_t kBankLineBytes = 80;
inline constexpr std::uint16_t kBankLines = 55;
inline constexpr std::uint16_t kBankBytes = kBankLines * kBankLineBytes;  // 4400
inline constexpr std::uint16_t kShakeMarginBytes = 5 * kBankLineBytes;     // 400

static_assert(kViewEven == kMarginAbove + 25 * 80);
static_assert(kMarginBetween == kViewEven + kBankBytes);
static_assert(kViewOdd == kMarginBetween + 50 * 80);
static_assert(kSpanPool == kViewOdd + kBankBytes);
static_assert(kSpanPoolBytes >= 18 * 80);
static_assert(kSpanPoolFree == kSpanPool + kSpanPoolBytes);
static_assert(kColumnClip + 240 == kEdgeTable);
static_assert(kEdgeTable + 110 * 4 == kSpanHeads);
static_assert(kSpanHeads + 110 * 2 == kSpanSentinel);
static_assert(kSpanSentinel + 8 == kSpanState);

// Offset of view line y (0..109, or beyond into the margins) and byte
// column c (0..79) in the segment.
constexpr std::uint16_t view_offset(int y, int c) {
    const int bank = (y & 1) ? kViewOdd : kViewEven;
    return static_cast<std::uint16_t>(bank + (y >> 1) * kBankLineBytes + c);
}

}  // namespace rs

// The segment itself. Index it only with a std::uint16_t.
extern std::array<std::uint8_t, 0x10000> render_segment;

inline std::uint8_t rs_read8(std::uint16_t off) { return render_segment[off]; }
inline void rs_write8(std::uint16_t off, std::uint8_t v) { render_segment[off] = v; }
// Words are little-endian; a word at 0xFFFF takes its high byte from 0x0000.
// On a little-endian host every other word is one load or store.
inline std::uint16_t rs_read16(std::uint16_t off) {
    if constexpr (std::endian::native == std::endian::little) {
        if (off != 0xFFFF) [[likely]] {
            std::uint16_t v;
            std::memcpy(&v, render_segment.data() + off, 2);
            return v;
        }
    }
    return static_cast<std::uint16_t>(
        render_segment[off] | (render_segment[static_cast<std::uint16_t>(off + 1)] << 8));
}
inline void rs_write16(std::uint16_t off, std::uint16_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        if (off != 0xFFFF) [[likely]] {
            std::memcpy(render_segment.data() + off, &v, 2);
            return;
        }
    }
    render_segment[off] = static_cast<std::uint8_t>(v);
    render_segment[static_cast<std::uint16_t>(off + 1)] = static_cast<std::uint8_t>(v >> 8);
}

// Puts the segment back into its load-time state: expansion tables, set bases
// and column clip table filled, everything else zero.
void render_segment_reset();
