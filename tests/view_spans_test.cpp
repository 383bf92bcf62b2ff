// Span insertion, edge walking and output into the view buffer.
#include "view_fixture.h"
#include "view/render_area.h"
#include "view/span_lists.h"

using view_test::ViewTest;
using view_test::view_pixel;

namespace {

// Builds spans on one view line, or walks polygon edges over many, then turns them into pixels and
// compares colours. Lines hold lists of nodes taken from a shared pool and end in a common
// sentinel, whose pattern fills what the nodes leave open. Patterns and polygon tag must be set
// before inserting or walking, and span_lines_build runs once for each parity of line. That output
// also empties the lists.
constexpr int kLine = 20;

class SpanTest : public ViewTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the sentinel and the node below are changes to the
        // state it leaves.
        ViewTest::SetUp();
        span_sentinel_set(0x0000);  // background colour 0 everywhere
        // Line kLine: colour 1 everywhere (one node of column 39).
        const std::uint16_t n = span_node_take();
        node_set(n, kSpanNone, 39, 0x5555, 0x5555);
        span_head_set(kLine, n);
        span_pattern_set(0xFFFF);  // colour 3
    }
    // Does by hand what a polygon does: the first crossing waits in the line's edge entry, and the
    // second closes the span.
    static void span(int xa, int xb) {
        rs_write16(edge_offset(kLine), static_cast<std::uint16_t>(xa));
        span_insert(kLine, xb);
    }
    static void output() {
        span_lines_build(0);
        span_lines_build(1);
    }
};

// Both ends lie in column 1, pixels 8 to 15, so one node carries the whole mix. The end pixels 10
// and 13 are black and only 11 and 12 get the colour.
TEST_F(SpanTest, OneColumnSpan) {
    span(10, 13);
    output();
    const int expect[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3, 3, 0, 1, 1};
    for (int x = 0; x < 16; ++x) EXPECT_EQ(view_pixel(x, kLine), expect[x]) << x;
}

TEST_F(SpanTest, TwoColumnSpanDropsCoveredNodes) {
    span(17, 18);  // a node in column 2 that the next span covers
    span(5, 30);
    output();
    for (int x = 0; x < 5; ++x) EXPECT_EQ(view_pixel(x, kLine), 1) << x;
    EXPECT_EQ(view_pixel(5, kLine), 0);
    for (int x = 6; x < 30; ++x) EXPECT_EQ(view_pixel(x, kLine), 3) << x;
    EXPECT_EQ(view_pixel(30, kLine), 0);
    EXPECT_EQ(view_pixel(31, kLine), 1);
    EXPECT_EQ(view_pixel(32, kLine), 1);
    EXPECT_EQ(view_pixel(319, kLine), 1);
}

// The later span hides the first one's black end at 60, but its own left end at 40 cuts into the
// first.
TEST_F(SpanTest, OverlappingSpansLaterOnTop) {
    span(20, 60);
    span_pattern_set(0xAAAA);
    span(40, 100);
    output();
    EXPECT_EQ(view_pixel(30, kLine), 3);
    EXPECT_EQ(view_pixel(40, kLine), 0);
    EXPECT_EQ(view_pixel(50, kLine), 2);
    EXPECT_EQ(view_pixel(60, kLine), 2);
    EXPECT_EQ(view_pixel(100, kLine), 0);
    EXPECT_EQ(view_pixel(101, kLine), 1);
}

// Ends in two different columns need two nodes. With one left the span is given up whole, so the
// line keeps its old colour.
TEST_F(SpanTest, PoolOneShortInsertsNothing) {
    rs_write16(rs::kSpanPoolFree, static_cast<std::uint16_t>(rs::kSpanPool + (kSpanPoolNodes - 1) * kSpanNodeBytes));
    EXPECT_EQ(span_nodes_free(), 1);
    span(5, 30);
    output();
    for (int x = 0; x < 40; ++x) EXPECT_EQ(view_pixel(x, kLine), 1) << x;
}

TEST_F(SpanTest, SentinelAfterOutput) {
    output();
    for (int l = 0; l < kViewLines; ++l) EXPECT_EQ(span_head(l), rs::kSpanSentinel);
    span_sentinel_set(0xFFFF);
    output();
    for (int y : {0, 1, 20, 109}) EXPECT_EQ(view_pixel(200, y), 3);
    EXPECT_EQ(node_column(rs::kSpanSentinel), 39);
    EXPECT_EQ(node_next(rs::kSpanSentinel), kSpanNone);
}

TEST_F(ViewTest, EdgeWalkLines) {
    polygon_tag_set(1);
    edge_walk(100, 20, 50, 30);  // walked from (50, 30) up to line 20
    int marked = 0;
    for (int l = 0; l < kViewLines; ++l)
        marked += rs_read8(static_cast<std::uint16_t>(edge_offset(l) + kEdgePolygonTag)) == 1;
    EXPECT_EQ(marked, 11);
    EXPECT_EQ(rs_read16(edge_offset(30)), 50);
    EXPECT_EQ(rs_read16(edge_offset(20)), 100);
    span_state_empty();
    polygon_tag_set(2);
    // Now the left end is on top and the walk goes down, leaving out its last line: 20 to 29 are
    // marked.
    edge_walk(50, 20, 100, 30);
    marked = 0;
    for (int l = 0; l < kViewLines; ++l)
        marked += rs_read8(static_cast<std::uint16_t>(edge_offset(l) + kEdgePolygonTag)) == 2;
    EXPECT_EQ(marked, 10);
    EXPECT_EQ(rs_read8(static_cast<std::uint16_t>(edge_offset(30) + kEdgePolygonTag)), 0);
}

TEST_F(ViewTest, SharedVertexAndThirdCrossing) {
    span_sentinel_set(0x5555);
    span_pattern_set(0xFFFF);
    polygon_tag_set(1);
    // Triangle (100,10) (140,30) (60,30): line 10 is crossed twice at x 100.
    edge_walk(100, 10, 140, 30);
    edge_walk(140, 30, 60, 30);
    edge_walk(60, 30, 100, 10);
    span_lines_build(0);
    span_lines_build(1);
    EXPECT_EQ(view_pixel(100, 10), 1);  // nothing at the shared vertex
    EXPECT_EQ(view_pixel(100, 20), 3);  // the span between the two edges
    EXPECT_EQ(view_pixel(80, 20), 0);  // black outline at both ends
    EXPECT_EQ(view_pixel(120, 20), 0);
    EXPECT_EQ(view_pixel(79, 20), 1);
    EXPECT_EQ(view_pixel(121, 20), 1);
}

}  // namespace
