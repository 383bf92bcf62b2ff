// Clipping of a face against the near plane and the view edges.
#include "view_fixture.h"
#include "view/clip.h"

using view_test::ViewTest;

namespace {

// Loads a face into list A, where clip_left and clip_top read their input, and sets the count to
// match.
void set_list(std::initializer_list<ViewPoint> pts) {
    int i = 0;
    for (const auto& p : pts) gs.view.clip_list_a[i++] = p;
    gs.view.clip_count = static_cast<std::uint16_t>(i);
}

// The order matters because the steps pass the face between two lists: left reads A and writes B,
// right goes back to A, top to B and bottom to A. The result is therefore in list A.
void all_edges() {
    clip_left();
    clip_right();
    clip_top();
    clip_bottom();
}

// Takes horizontal, depth and vertical in that order and stores each as magnitude and sign: -100
// becomes magnitude 100 with sign 0x8000, and zero gets sign 0.
CameraPoint cam(int h, int d, int v) {
    auto sm = [](int x) {
        return SignedMag{static_cast<std::uint16_t>(x < 0 ? -x : x), static_cast<std::uint16_t>(x < 0 ? 0x8000 : 0)};
    };
    return CameraPoint{sm(h), sm(d), sm(v)};
}

int depth_of(const CameraPoint& p) { return p.depth.sign ? -p.depth.mag : p.depth.mag; }

TEST_F(ViewTest, TriangleInsidePassesUnchanged) {
    set_list({{-10, -10}, {40, 20}, {0, 30}});
    all_edges();
    ASSERT_EQ(gs.view.clip_count, 3);
    EXPECT_EQ(gs.view.clip_list_a[0].x, -10);
    EXPECT_EQ(gs.view.clip_list_a[1].x, 40);
    EXPECT_EQ(gs.view.clip_list_a[2].y, 30);
}

TEST_F(ViewTest, CornerLeftOfTheView) {
    set_list({{-200, 0}, {0, -20}, {0, 20}});
    clip_left();
    // One corner lies outside, so it is replaced by the cuts of its two edges: 3 - 1 + 2 = 4
    // points.
    ASSERT_EQ(gs.view.clip_count, 4);
    int on_edge = 0;
    for (int i = 0; i < 4; ++i) on_edge += gs.view.clip_list_b[i].x == -160;
    EXPECT_EQ(on_edge, 2);
    // The cut of (-200,0)-(0,-20) at x = -160: y = 0 + 40 * -20 / 200 = -4.
    EXPECT_EQ(gs.view.clip_list_b[0].y, -4);
}

// The last coordinates inside are x -160 and 159, y -50 and 59. Each face is one point repeated
// three times, so it is either kept or dropped as a whole.
TEST_F(ViewTest, EdgeLimits) {
    const struct {
        void (*clip)();
        ViewPoint in, out;
        bool from_a;
    } cases[] = {
        {clip_right, {159, 0}, {160, 0}, false},
        {clip_left, {-160, 0}, {-161, 0}, true},
        {clip_top, {0, -50}, {0, -51}, true},
        {clip_bottom, {0, 59}, {0, 60}, false},
    };
    for (const auto& c : cases) {
        ViewPoint* src = c.from_a ? gs.view.clip_list_a : gs.view.clip_list_b;
        ViewPoint* dst = c.from_a ? gs.view.clip_list_b : gs.view.clip_list_a;
        src[0] = c.in;
        src[1] = c.in;
        src[2] = c.in;
        gs.view.clip_count = 3;
        c.clip();
        EXPECT_EQ(gs.view.clip_count, 3);
        src[0] = c.out;
        src[1] = c.out;
        src[2] = c.out;
        // The count is both input and output of a clip step, so it is set again before the second
        // call.
        gs.view.clip_count = 3;
        c.clip();
        EXPECT_EQ(gs.view.clip_count, 0);
        (void)dst;
    }
    // A point below the view is cut on line 59.
    gs.view.clip_list_b[0] = {0, 0};
    gs.view.clip_list_b[1] = {10, 100};
    gs.view.clip_list_b[2] = {-10, 100};
    gs.view.clip_count = 3;
    clip_bottom();
    // The inside point stays, its two edges give one cut each, and the edge between the two
    // outside points gives none.
    ASSERT_EQ(gs.view.clip_count, 3);
    EXPECT_EQ(gs.view.clip_list_a[1].y, 59);
    EXPECT_EQ(gs.view.clip_list_a[2].y, 59);
}

TEST_F(ViewTest, NearClip) {
    auto& v = gs.view;
    // All three behind the near plane.
    v.face_vertices[0] = cam(0, 149, 0);
    v.face_vertices[1] = cam(10, 100, 0);
    v.face_vertices[2] = cam(0, -50, 10);
    v.clip_count = 3;
    clip_near_project();
    EXPECT_EQ(v.clip_count, 0);
    // Depth 150 is inside; one vertex behind gives four points.
    v.face_vertices[0] = cam(0, 150, 0);
    v.face_vertices[1] = cam(1000, 1000, 0);
    v.face_vertices[2] = cam(-1000, -100, 0);
    // Only the two vertices in front of the plane get projected points here; vertex 2, at depth
    // -100, has none.
    v.face_points[0] = {0, 0};
    v.face_points[1] = {125, 0};
    v.clip_count = 3;
    clip_near_project();
    EXPECT_EQ(v.clip_count, 4);
}

TEST_F(ViewTest, BisectLandsInTheBand) {
    // The midpoint of depths 400 and -100 is 150, already within the accepted 150 to 154.
    const CameraPoint r = near_clip_bisect(cam(100, 400, 50), cam(-300, -100, 0));
    EXPECT_GE(depth_of(r), 150);
    EXPECT_LE(depth_of(r), 154);
    // From exactly 150 the midpoints never reach the band: the limit ends the search.
    const CameraPoint e = near_clip_bisect(cam(0, 150, 0), cam(0, -5000, 0));
    // Halving the gap of 5150 gives depths of 150 - 2575, then about 150 - 1287, and so on,
    // creeping up to 150 from below without reaching it.
    EXPECT_GE(depth_of(e), 148);
    EXPECT_LE(depth_of(e), 149);
}

}  // namespace
