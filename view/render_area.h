// The span lists in the view area (display/view_area.h): node pool and
// sentinel, list heads and edge table. Node references are 16-bit offsets in
// the view area's segment; 0 means none.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "display/view_area.h"

inline constexpr int kViewLines = va::kViewLines;
inline constexpr int kBankLines = va::kBankLines;
inline constexpr int kSpanPoolNodes = 2000;
inline constexpr std::uint16_t kSpanNodeBytes = 8;
inline constexpr std::uint16_t kSpanNone = 0;

// SpanNode: next (u16), column (u8), spare byte, run (u16), edge (u16).
inline constexpr std::uint16_t kNodeNext = 0, kNodeColumn = 2, kNodeRun = 4, kNodeEdge = 6;
static_assert(kSpanPoolNodes * kSpanNodeBytes == va::kSpanPoolBytes);

// EdgeEntry: crossing (u16), polygon tag (u8), done tag (u8).
inline constexpr std::uint16_t kEdgeCrossing = 0, kEdgePolygonTag = 2, kEdgeDoneTag = 3;

// Further span rasteriser state after the sentinel.
inline constexpr std::uint16_t kSpanPattern = va::kSpanState + 0;
inline constexpr std::uint16_t kPolygonTag = va::kSpanState + 2;
// Hercules build: the second sentinel node {none, 39}, where the odd lines
// of a uniform ground end (its own cloud pattern).
inline constexpr std::uint16_t kSpanSentinel2 = va::kSpanState + 8;

inline std::uint16_t node_next(std::uint16_t n) { return va_read16(static_cast<std::uint16_t>(n + kNodeNext)); }
inline std::uint8_t node_column(std::uint16_t n) { return va_read8(static_cast<std::uint16_t>(n + kNodeColumn)); }
inline std::uint16_t node_run(std::uint16_t n) { return va_read16(static_cast<std::uint16_t>(n + kNodeRun)); }
inline std::uint16_t node_edge(std::uint16_t n) { return va_read16(static_cast<std::uint16_t>(n + kNodeEdge)); }
// A whole node at once, for the output that reads every field of each node.
struct SpanNode {
    std::uint16_t next;
    std::uint8_t column;
    std::uint16_t run, edge;
};
inline SpanNode node_read(std::uint16_t n) {
    if (std::endian::native == std::endian::little && n <= 0x10000 - kSpanNodeBytes) {
        std::uint64_t v;
        std::memcpy(&v, view_area_segment() + n, kSpanNodeBytes);
        return {static_cast<std::uint16_t>(v), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint16_t>(v >> 32),
                static_cast<std::uint16_t>(v >> 48)};
    }
    return {node_next(n), node_column(n), node_run(n), node_edge(n)};
}
inline void node_set(std::uint16_t n, std::uint16_t next, std::uint8_t column, std::uint16_t run,
                     std::uint16_t edge) {
    // The whole node inside the segment: one store, the fields in their
    // little-endian places.
    if (std::endian::native == std::endian::little && n <= 0x10000 - kSpanNodeBytes) {
        const std::uint64_t v = next | (std::uint64_t{column} << 16) | (std::uint64_t{run} << 32) |
                                (std::uint64_t{edge} << 48);
        std::memcpy(view_area_segment() + n, &v, kSpanNodeBytes);
        return;
    }
    va_write16(static_cast<std::uint16_t>(n + kNodeNext), next);
    va_write8(static_cast<std::uint16_t>(n + kNodeColumn), column);
    va_write8(static_cast<std::uint16_t>(n + kNodeColumn + 1), 0);
    va_write16(static_cast<std::uint16_t>(n + kNodeRun), run);
    va_write16(static_cast<std::uint16_t>(n + kNodeEdge), edge);
}
inline void node_set_next(std::uint16_t n, std::uint16_t next) {
    va_write16(static_cast<std::uint16_t>(n + kNodeNext), next);
}

inline std::uint16_t head_offset(int line) { return static_cast<std::uint16_t>(va::kSpanHeads + 2 * line); }
inline std::uint16_t span_head(int line) { return va_read16(head_offset(line)); }
inline void span_head_set(int line, std::uint16_t n) { va_write16(head_offset(line), n); }

inline std::uint16_t edge_offset(int line) { return static_cast<std::uint16_t>(va::kEdgeTable + 4 * line); }

inline std::uint16_t span_pattern() { return va_read16(kSpanPattern); }
inline void span_pattern_set(std::uint16_t p) { va_write16(kSpanPattern, p); }
inline std::uint16_t polygon_tag() { return va_read16(kPolygonTag); }
inline void polygon_tag_set(std::uint16_t t) { va_write16(kPolygonTag, t); }

// Sentinel words (run and edge), set by the uniform and white views.
inline void span_sentinel_set(std::uint16_t w) {
    va_write16(static_cast<std::uint16_t>(va::kSpanSentinel + kNodeRun), w);
    va_write16(static_cast<std::uint16_t>(va::kSpanSentinel + kNodeEdge), w);
}
inline void span_sentinel2_set(std::uint16_t w) {
    va_write16(static_cast<std::uint16_t>(kSpanSentinel2 + kNodeRun), w);
    va_write16(static_cast<std::uint16_t>(kSpanSentinel2 + kNodeEdge), w);
}

