// Where the view is built: the work area of the span rasteriser (node pool,
// free reference, edge table, list heads, sentinel and the rest of its state)
// and the lines that the finished spans are written to. Both back-ends
// provide it: the CGA build keeps it in its work area render_segment and
// builds the view in view_buffer there; the Hercules build keeps it in its
// block of the data segment and writes the view lines straight into the back
// page. Everything is addressed by 16-bit offsets inside a 64 KB segment, so
// no access can reach outside it: an offset past 0xFFFF wraps to 0.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/build.h"
#include "core/game_state.h"

namespace va {

#if VRK_BUILD_HERCULES
inline constexpr int kViewLines = 190;
// The span state lies in DisplayData::span_area of the data segment.
inline constexpr std::uint16_t kBase =
    static_cast<std::uint16_t>(offsetof(GameState, display) + offsetof(DisplayData, span_area));
inline constexpr std::uint16_t kSpanPool = kBase + 0;
inline constexpr std::uint16_t kSpanPoolBytes = 16000;
inline constexpr std::uint16_t kSpanPoolFree = kSpanPool + kSpanPoolBytes;
inline constexpr std::uint16_t kEdgeTable = kSpanPoolFree + 2;
inline constexpr std::uint16_t kSpanHeads = kEdgeTable + 4 * kViewLines;
inline constexpr std::uint16_t kSpanSentinel = kSpanHeads + 2 * kViewLines;
inline constexpr std::uint16_t kSpanState = kSpanSentinel + 8;
inline constexpr std::uint16_t kSpanStateBytes = 16;
static_assert(kSpanState + kSpanStateBytes - kBase == sizeof(DisplayData::span_area));
#else
inline constexpr int kViewLines = 110;
// The span state lies in render_segment (display_cga/render_segment.h).
inline constexpr std::uint16_t kSpanPool = 0xB9F0;
inline constexpr std::uint16_t kSpanPoolBytes = 16000;
inline constexpr std::uint16_t kSpanPoolFree = 0xF870;
inline constexpr std::uint16_t kEdgeTable = 0xF972;
inline constexpr std::uint16_t kSpanHeads = 0xFB2A;
inline constexpr std::uint16_t kSpanSentinel = 0xFC06;
inline constexpr std::uint16_t kSpanState = 0xFC0E;
#endif

inline constexpr int kBankLines = kViewLines / 2;
// Byte value of an empty edge-table entry (never a tag in use).
inline constexpr std::uint8_t kEdgeEmpty = kHerculesBuild ? 0xFF : 0x00;

}  // namespace va

// The 64 KB segment that holds the span state; defined by the back-end.
extern std::uint8_t* const view_area_seg;
inline std::uint8_t* view_area_segment() { return view_area_seg; }

inline std::uint8_t va_read8(std::uint16_t off) { return view_area_segment()[off]; }
inline void va_write8(std::uint16_t off, std::uint8_t v) { view_area_segment()[off] = v; }
// Words are little-endian; a word at 0xFFFF takes its high byte from 0x0000.
// Any other word is one access on a little-endian host.
inline std::uint16_t va_read16(std::uint16_t off) {
    const std::uint8_t* s = view_area_segment();
    if (std::endian::native == std::endian::little && off != 0xFFFF) {
        std::uint16_t v;
        std::memcpy(&v, s + off, 2);
        return v;
    }
    return static_cast<std::uint16_t>(s[off] | (s[static_cast<std::uint16_t>(off + 1)] << 8));
}
inline void va_write16(std::uint16_t off, std::uint16_t v) {
    std::uint8_t* s = view_area_segment();
    if (std::endian::native == std::endian::little && off != 0xFFFF) {
        std::memcpy(s + off, &v, 2);
        return;
    }
    s[off] = static_cast<std::uint8_t>(v);
    s[static_cast<std::uint16_t>(off + 1)] = static_cast<std::uint8_t>(v >> 8);
}

// The 80 bytes (40 little-endian pattern words, one per 8 view pixels) of
// view line `line` (0 .. va::kViewLines - 1) where this frame's view is
// built: CGA view_buffer, or the Hercules back page at the line's row (byte
// columns 5 to 84). Valid until the next display operation.
std::uint8_t* view_line_bytes(int line);

inline void view_line_word_put(std::uint8_t* line, int col, std::uint16_t w) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(line + 2 * col, &w, 2);
    } else {
        line[2 * col] = static_cast<std::uint8_t>(w);
        line[2 * col + 1] = static_cast<std::uint8_t>(w >> 8);
    }
}

// Word columns [from, to) of a view line all get the word w. On a
// little-endian host in stores of 16, 8 or 4 bytes, the last one ending at
// the run's end and overlapping the one before it: every store starts at an
// even byte, so the overlap writes the same bytes again.
inline void view_line_words_fill(std::uint8_t* line, int from, int to, std::uint16_t w) {
    int b = 2 * from;
    const int e = 2 * to;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t four = w * 0x0001000100010001ULL;
        const int n = e - b;
        if (n >= 16) {
            // A whole line is 80 bytes: one 64-byte store group covers most of it.
            const std::uint64_t eight[8] = {four, four, four, four, four, four, four, four};
            for (; e - b > 64; b += 64) std::memcpy(line + b, eight, 64);
            for (; e - b > 16; b += 16) std::memcpy(line + b, eight, 16);
            std::memcpy(line + e - 16, eight, 16);
            return;
        }
        if (n >= 8) {
            std::memcpy(line + b, &four, 8);
            std::memcpy(line + e - 8, &four, 8);
            return;
        }
        if (n >= 4) {
            const auto two = static_cast<std::uint32_t>(four);
            std::memcpy(line + b, &two, 4);
            std::memcpy(line + e - 4, &two, 4);
            return;
        }
    }
    for (; b < e; b += 2) view_line_word_put(line, b / 2, w);
}
