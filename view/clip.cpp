// Sutherland-Hodgman clipping with alternating lists: near (face to list a),
// left (a to b), right (b to a), top (a to b), bottom (b to a).
#include "view/clip.h"

#include <cstdint>

#include "core/game_state.h"
#include "view/transform.h"
#include "view/view_geometry.h"

namespace {

// Cuts a triangular face down to the part that can be seen, first by depth and then against each
// edge of the view. The near step compares camera-space corners but emits screen points, so the
// four edge steps work on plain 2D lists. The steps share clip_count, which each reads as its
// input length and replaces with its output length. They must therefore run in the fixed order
// near, left, right, top, bottom, and the finished polygon ends up in list a.
constexpr int kListMax = 30;
constexpr int kNearDepth = 150;

using InFn = bool (*)(const ViewPoint&);
using CutFn = ViewPoint (*)(const ViewPoint&, const ViewPoint&);

// Cut of the segment a-b with a vertical boundary x = bx; wider than 16 bits.
ViewPoint cut_x(const ViewPoint& a, const ViewPoint& b, int bx) {
    // The ends must differ in x, which holds because clip_one cuts only edges with exactly one end
    // inside. The order of the ends matters through the truncation: from (0,0) to (10,5) at x = 3
    // the cut is (3,1), but taken from the other end it is (3,2).
    const std::int64_t num = static_cast<std::int64_t>(bx - a.x) * (b.y - a.y);
    const std::int64_t q = num / (b.x - a.x);  // truncates toward zero
    return ViewPoint{static_cast<std::int16_t>(bx), static_cast<std::int16_t>(a.y + q)};
}
ViewPoint cut_y(const ViewPoint& a, const ViewPoint& b, int by) {
    const std::int64_t num = static_cast<std::int64_t>(by - a.y) * (b.x - a.x);
    const std::int64_t q = num / (b.y - a.y);
    return ViewPoint{static_cast<std::int16_t>(a.x + q), static_cast<std::int16_t>(by)};
}

using namespace view_geometry;
// All four edge tests are inclusive, so a point exactly on the boundary is kept and needs no cut.
bool in_left(const ViewPoint& p) { return p.x >= kClipLeft; }
bool in_right(const ViewPoint& p) { return p.x <= kClipRight; }
bool in_top(const ViewPoint& p) { return p.y >= kClipTop; }
bool in_bottom(const ViewPoint& p) { return p.y <= kClipBottom; }
ViewPoint cut_left(const ViewPoint& a, const ViewPoint& b) { return cut_x(a, b, kClipLeft); }
ViewPoint cut_right(const ViewPoint& a, const ViewPoint& b) { return cut_x(a, b, kClipRight); }
ViewPoint cut_top(const ViewPoint& a, const ViewPoint& b) { return cut_y(a, b, kClipTop); }
ViewPoint cut_bottom(const ViewPoint& a, const ViewPoint& b) { return cut_y(a, b, kClipBottom); }

// Walks the edges in order and closes with the one from the last point to the first. With only the
// second corner of a triangle outside, the output is corner 0, cut 0-1, cut 1-2, corner 2: four
// points. A count of 0 or above kListMax yields an empty polygon.
void clip_one(const ViewPoint* src, ViewPoint* dst, InFn in, CutFn cut) {
    auto& v = gs.view;
    const int n = v.clip_count;
    int count = 0;
    auto emit = [&](const ViewPoint& p) {
        if (count < kListMax) dst[count++] = p;
    };
    if (n > 0 && n <= kListMax) {
        if (in(src[0])) emit(src[0]);
        for (int i = 1; i < n; ++i) {
            const bool a = in(src[i - 1]), b = in(src[i]);
            if (a != b) emit(cut(src[i - 1], src[i]));
            if (b) emit(src[i]);
        }
        if (in(src[n - 1]) != in(src[0])) emit(cut(src[n - 1], src[0]));
    }
    v.clip_count = static_cast<std::uint16_t>(count);
}

// A magnitude can reach 65535, so the signed value needs 32 bits.
std::int32_t to_signed(const SignedMag& s) {
    return s.sign & 0x8000 ? -static_cast<std::int32_t>(s.mag) : static_cast<std::int32_t>(s.mag);
}

// Magnitudes above 0xFFFF saturate instead of wrapping, and zero gets the positive sign.
SignedMag to_signmag(std::int32_t v) {
    const std::int32_t m = v < 0 ? -v : v;
    return SignedMag{static_cast<std::uint16_t>(m > 0xFFFF ? 0xFFFF : m),
                     static_cast<std::uint16_t>(v < 0 ? 0x8000 : 0)};
}

bool near_inside(const CameraPoint& p) {
    return (p.depth.sign & 0x8000) == 0 && p.depth.mag >= kNearDepth;
}

}  // namespace

void clip_left() { clip_one(gs.view.clip_list_a, gs.view.clip_list_b, in_left, cut_left); }
void clip_right() { clip_one(gs.view.clip_list_b, gs.view.clip_list_a, in_right, cut_right); }
void clip_top() { clip_one(gs.view.clip_list_a, gs.view.clip_list_b, in_top, cut_top); }
void clip_bottom() { clip_one(gs.view.clip_list_b, gs.view.clip_list_a, in_bottom, cut_bottom); }

// Halves the segment until a midpoint's depth falls in 150..154, moving all three coordinates
// together. From depths 1000 and 0 the midpoints are 500, 250, 125, 187, 156, 140, 148 and 152,
// which is accepted. The first argument must be the end that passes near_inside, since the loop
// replaces ends by that rule.
CameraPoint near_clip_bisect(const CameraPoint& inside, const CameraPoint& outside) {
    std::int32_t in[3] = {to_signed(inside.horizontal), to_signed(inside.depth), to_signed(inside.vertical)};
    std::int32_t out[3] = {to_signed(outside.horizontal), to_signed(outside.depth), to_signed(outside.vertical)};
    std::int32_t result[3] = {in[0], in[1], in[2]};
    for (int step = 0; step < 19; ++step) {
        std::int32_t m[3];
        for (int c = 0; c < 3; ++c) m[c] = (in[c] + out[c]) >> 1;  // rounds toward minus infinity
        const std::int32_t d = m[1];
        if (d >= kNearDepth && d <= kNearDepth + 4) {
            for (int c = 0; c < 3; ++c) result[c] = m[c];
            break;
        }
        std::int32_t* replaced = d < kNearDepth ? out : in;
        for (int c = 0; c < 3; ++c) {
            // This serves when no midpoint is accepted: with the inside end at 150 and the other
            // at 100, the midpoints climb to 149 and stay there for the remaining steps.
            result[c] = replaced[c];  // the end this midpoint replaces, as it was
            replaced[c] = m[c];
        }
    }
    return CameraPoint{to_signmag(result[0]), to_signmag(result[1]), to_signmag(result[2])};
}

// Corners that pass keep the screen points already in face_points, so those must be filled to
// match face_vertices beforehand; only the new cut points are projected here.
void clip_near_project() {
    auto& v = gs.view;
    const int n = v.clip_count < 3 ? v.clip_count : 3;
    int count = 0;
    auto emit = [&](const ViewPoint& p) {
        if (count < kListMax) v.clip_list_a[count++] = p;
    };
    auto cut = [&](int a, int b) {
        const bool a_in = near_inside(v.face_vertices[a]);
        const CameraPoint p = a_in ? near_clip_bisect(v.face_vertices[a], v.face_vertices[b])
                                   : near_clip_bisect(v.face_vertices[b], v.face_vertices[a]);
        point_project(p);
        // point_project leaves its result in the shared view state, so it is copied out before the
        // next cut overwrites it.
        emit(ViewPoint{v.lock_view_state.vertex_screen_x, v.lock_view_state.vertex_screen_y});
    };
    if (n > 0) {
        if (near_inside(v.face_vertices[0])) emit(v.face_points[0]);
        for (int i = 1; i < n; ++i) {
            const bool a = near_inside(v.face_vertices[i - 1]), b = near_inside(v.face_vertices[i]);
            if (a != b) cut(i - 1, i);
            if (b) emit(v.face_points[i]);
        }
        if (near_inside(v.face_vertices[n - 1]) != near_inside(v.face_vertices[0])) cut(n - 1, 0);
    }
    v.clip_count = static_cast<std::uint16_t>(count);
}
