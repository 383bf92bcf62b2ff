// Span-list rasteriser: edge walking, span insertion and output.
#pragma once

#include <cstdint>

#include "view/render_area.h"

inline constexpr std::uint16_t pixels_left_of[8] = {0x0000, 0x00C0, 0x00F0, 0x00FC,
                                                   0x00FF, 0xC0FF, 0xF0FF, 0xFCFF};
inline constexpr std::uint16_t pixels_right_of[8] = {0xFF3F, 0xFF0F, 0xFF03, 0xFF00,
                                                    0x3F00, 0x0F00, 0x0300, 0x0000};

// Sentinel {none, 39, 0x5555, 0x5555}, every head at it, pool free, edge table clear.
void span_state_reset();
// Puts the span state back into shape when the work area was reloaded since
// (a sentinel that is not {none, 39} means zeroed heads and pool).
void span_state_check();
// After output: pool free and edge table clear (the output resets the heads).
void span_state_empty();
// Free pool nodes left; _at: with the pool's free reference at free_ref.
int span_nodes_free();
// Inline: asked once a view line by the horizon and before every span.
inline int span_nodes_free_at(std::uint16_t free_ref) {
    const int used = (free_ref - va::kSpanPool) / kSpanNodeBytes;
    if (used < 0 || used > kSpanPoolNodes) return 0;  // a damaged free reference hands out nothing
    return kSpanPoolNodes - used;
}
// Takes the next free pool node (the caller checked that one is free).
std::uint16_t span_node_take();

struct SpanPosition {
    std::uint16_t node;  // first node whose column is not below the given one
    std::uint16_t prev;  // the node whose next leads to it; kSpanNone: the head
    bool equal;          // its column equals the given one
};
SpanPosition span_position_find(std::uint8_t column, std::uint16_t start, std::uint16_t start_prev);

void span_insert(int line, int x);
void edge_walk(int x1, int y1, int x2, int y2);
void polygon_outline();
// Writes the lines of one bank (0 even, 1 odd; 55 lines, Hercules 95) and
// resets their heads to the first sentinel.
void span_lines_build(int bank);
