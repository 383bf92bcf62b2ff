// The span lists: one sorted list of word-column nodes per view line, all in
// the view area and addressed by 16-bit offsets.
#include "view/span_lists.h"

#include "core/game_state.h"
#include "view/view_geometry.h"

namespace {

// Polygons become picture words by way of one sorted list per view line, where a node holds the
// word that fills the columns before it and the word at its own column. polygon_outline walks the
// clipped edges, edge_walk pairs two crossings of a line through the edge table, and span_insert
// splices that span into the line's list, covering what was there. span_lines_build then writes
// the lists out bank by bank, and the pool may be emptied once both banks are done.
void link_from(int line, std::uint16_t prev, std::uint16_t to) {
    if (prev == kSpanNone)
        span_head_set(line, to);
    else
        node_set_next(prev, to);
}

std::uint16_t pool_free() { return va_read16(va::kSpanPoolFree); }

}  // namespace

// Nodes are given back all at once by rewinding the free reference, so no head may still lead into
// the pool: later insertions overwrite the old nodes.
void span_state_empty() {
    va_write16(va::kSpanPoolFree, va::kSpanPool);
    for (std::uint16_t i = 0; i < kViewLines * 4; ++i)
        va_write8(static_cast<std::uint16_t>(va::kEdgeTable + i), va::kEdgeEmpty);
}

void span_state_reset() {
    node_set(va::kSpanSentinel, kSpanNone, 39, 0x5555, 0x5555);
    if constexpr (kHerculesBuild) node_set(kSpanSentinel2, kSpanNone, 39, 0x5555, 0x5555);
    for (int l = 0; l < kViewLines; ++l) span_head_set(l, va::kSpanSentinel);
    span_pattern_set(0);
    polygon_tag_set(0);
    span_state_empty();
}

void span_state_check() {
    // The run and edge words are not tested, because span_sentinel_set changes them in normal use.
    bool ok = node_column(va::kSpanSentinel) == 39 && node_next(va::kSpanSentinel) == kSpanNone;
    if constexpr (kHerculesBuild)
        ok = ok && node_column(kSpanSentinel2) == 39 && node_next(kSpanSentinel2) == kSpanNone;
    if (!ok) span_state_reset();
}

int span_nodes_free() { return span_nodes_free_at(pool_free()); }

// span_insert asks for one or two free nodes before it changes anything, so a full pool drops the
// span and leaves the list whole.
std::uint16_t span_node_take() {
    const std::uint16_t n = pool_free();
    va_write16(va::kSpanPoolFree, static_cast<std::uint16_t>(n + kSpanNodeBytes));
    return n;
}

// The walk never moves past column 39, so prev is not the sentinel that the lines share, and
// relinking prev cannot disturb another line.
SpanPosition span_position_find(std::uint8_t column, std::uint16_t start, std::uint16_t start_prev) {
    SpanPosition p{start, start_prev, false};
    // Every list ends at a node of column 39, so the walk stops there at the latest.
    for (int guard = 0; guard < 41; ++guard) {
        const std::uint8_t c = node_column(p.node);
        if (c >= column || c >= 39) break;
        const std::uint16_t next = node_next(p.node);
        if (next == kSpanNone) break;
        p.prev = p.node;
        p.node = next;
    }
    p.equal = node_column(p.node) == column;
    return p;
}

void span_insert(int line, int x) {
    const int e = va_read16(static_cast<std::uint16_t>(edge_offset(line) + kEdgeCrossing));
    const int xa = e < x ? e : x;
    const int xb = e < x ? x : e;
    if (xa < 0 || xb > 319) return;  // crossings lie inside the view after clipping
    const std::uint8_t ca = static_cast<std::uint8_t>(xa >> 3), cb = static_cast<std::uint8_t>(xb >> 3);
    const int ra = xa & 7, rb = xb & 7;
    const std::uint16_t P = span_pattern();

    if (ca == cb) {
        if (span_nodes_free() < 1) return;
        const SpanPosition f = span_position_find(ca, span_head(line), kSpanNone);
        const std::uint16_t B = f.equal ? node_edge(f.node) : node_run(f.node);
        const std::uint16_t n = span_node_take();
        // The two crossing pixels are in neither mask and become 0, which outlines the polygon.
        // Crossings 10 and 13 give ra 2 and rb 5: the pattern keeps mask 0xC003 (pixels 3 and 4)
        // and the background 0x0FF0 (pixels 0, 1, 6 and 7).
        const std::uint16_t edge = static_cast<std::uint16_t>(
            (P & pixels_right_of[ra] & pixels_left_of[rb]) | (B & (pixels_left_of[ra] | pixels_right_of[rb])));
        node_set(n, f.equal ? node_next(f.node) : f.node, ca, node_run(f.node), edge);
        link_from(line, f.prev, n);
        return;
    }

    if (span_nodes_free() < 2) return;
    const SpanPosition f1 = span_position_find(ca, span_head(line), kSpanNone);
    const std::uint16_t B1 = f1.equal ? node_edge(f1.node) : node_run(f1.node);
    const std::uint16_t n1 = span_node_take();
    const std::uint16_t n2 = span_node_take();
    const std::uint16_t edge1 =
        static_cast<std::uint16_t>((P & pixels_right_of[ra]) | (B1 & pixels_left_of[ra]));
    node_set(n1, n2, ca, node_run(f1.node), edge1);
    // Nodes passed on the way to cb lie inside the span and drop out.
    const std::uint16_t from = f1.equal ? node_next(f1.node) : f1.node;
    // This search still follows the old links; n2 then takes over the rest of the list behind the
    // span.
    const SpanPosition f2 = span_position_find(cb, from, n1);
    const std::uint16_t B2 = f2.equal ? node_edge(f2.node) : node_run(f2.node);
    const std::uint16_t edge2 =
        static_cast<std::uint16_t>((P & pixels_left_of[rb]) | (B2 & pixels_right_of[rb]));
    node_set(n2, f2.equal ? node_next(f2.node) : f2.node, cb, P, edge2);
    link_from(line, f1.prev, n1);
}

void edge_walk(int x1, int y1, int x2, int y2) {
    // Polygons drawn between two clearings of the edge table need tags that differ in the low
    // byte, and none may equal kEdgeEmpty, or their lines would look done already.
    const std::uint8_t t = static_cast<std::uint8_t>(polygon_tag());
    if (x2 < x1) {
        const int tx = x1, ty = y1;
        x1 = x2; y1 = y2; x2 = tx; y2 = ty;
    }
    const int dy = y2 - y1;
    if (dy == 0) return;
    const int ady = dy < 0 ? -dy : dy;
    // Going down leaves out the last line, going up takes both ends: y 10 to 13 visits 10, 11, 12,
    // but 13 to 10 visits 13, 12, 11, 10.
    const int lines = dy > 0 ? dy : ady + 1;
    const int dir = dy > 0 ? 1 : -1;
    const int dx = x2 - x1;  // >= 0
    // 16.16 fixed point: dx 10 over 4 lines steps by 2.5, so from x1 = 0 the crossings are 0, 2,
    // 5, 7.
    const std::int64_t step = (static_cast<std::int64_t>(dx / ady) << 16) +
                              (static_cast<std::int64_t>(dx % ady) << 16) / ady;
    std::int64_t xf = static_cast<std::int64_t>(x1) * 65536;
    int L = y1;
    for (int i = 0; i < lines; ++i) {
        if (L < 0 || L >= kViewLines) break;
        const std::uint16_t e = edge_offset(L);
        const int x = static_cast<int>(xf >> 16);
        if (va_read8(static_cast<std::uint16_t>(e + kEdgeDoneTag)) == t) {
            // this polygon has its span on L already
        } else if (va_read8(static_cast<std::uint16_t>(e + kEdgePolygonTag)) == t) {
            // Edges meeting at a vertex can give the same x twice; the line then waits for a
            // different crossing. Once that closes the span, further crossings are ignored.
            if (x != va_read16(static_cast<std::uint16_t>(e + kEdgeCrossing))) {
                va_write8(static_cast<std::uint16_t>(e + kEdgeDoneTag), t);
                span_insert(L, x);
            }
        } else {
            va_write16(static_cast<std::uint16_t>(e + kEdgeCrossing), static_cast<std::uint16_t>(x));
            va_write8(static_cast<std::uint16_t>(e + kEdgePolygonTag), t);
        }
        xf += step;
        L += dir;
    }
}

void polygon_outline() {
    const auto& v = gs.view;
    const int n = v.clip_count;
    if (n < 2 || n > 30) return;
    auto X = [&](int i) { return v.clip_list_a[i].x + view_geometry::kCentreX; };
    // The Hercules top clip limit lets two lines above the view through;
    // they are folded onto line 0.
    auto Y = [&](int i) {
        const int y = v.clip_list_a[i].y + view_geometry::kCentreY;
        return kHerculesBuild && y < 0 ? 0 : y;
    };
    for (int i = 1; i < n; ++i) edge_walk(X(i - 1), Y(i - 1), X(i), Y(i));
    // With two points this repeats the first edge, so the crossings coincide and no span results.
    edge_walk(X(n - 1), Y(n - 1), X(0), Y(0));
}

void span_lines_build(int bank) {
    for (int k = 0; k < kBankLines; ++k) {
        const int line = 2 * k + bank;
        // A view line is 80 bytes in one place: its 40 words are written
        // through one pointer.
        std::uint8_t* out = view_line_bytes(line);
        int col = 0;
        std::uint16_t n = span_head(line);
        // A list ends at its column-39 node; the guard keeps a damaged list
        // from writing past the line.
        for (int guard = 0; guard < 40 && col <= 39; ++guard) {
            const SpanNode node = node_read(n);
            const int c = node.column > 39 ? 39 : node.column;
            // A node at column 5 fills words 0..4 with its run and puts its edge word at 5; the
            // next node's run starts at 6.
            if (col < c) {
                view_line_words_fill(out, col, c, node.run);
                col = c;
            }
            if (col == c) {
                view_line_word_put(out, col, node.edge);
                ++col;
            }
            if (c >= 39) break;
            n = node.next;
            if (n == kSpanNone) break;
        }
        span_head_set(line, va::kSpanSentinel);
    }
}
