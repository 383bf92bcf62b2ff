// Two three-sided pyramids, repeated on a lattice of 4 x 65536 units around
// the jet, drawn as filled faces into the span lists over the horizon.
#include "view/mountains.h"

#include <utility>

#include "core/game_state.h"
#include "flight/mountain_collision.h"
#include "view/clip.h"
#include "view/render_area.h"
#include "view/span_lists.h"
#include "view/transform.h"
#include "view/view_inputs.h"

namespace {

// Places the two mountains near the jet and turns their faces into filled spans, then outputs the
// span lists that also carry the horizon. Each frame mountains_render moves the vertices to the
// current lattice cell, picks which mountain goes first and draws each in turn. Drawing one
// converts its four vertices to camera and screen points, sorts the three faces far to near, and
// passes each through the clip steps to the outline. These stages hand data on through gs.view, so
// their order is fixed.
struct VertexLow {
    std::uint16_t x, z, altitude;
};

// Low words of x and z and the altitude of each vertex (apex first).
constexpr VertexLow kMountains[2][4] = {
    {{0xA000, 0x8800, 1536}, {0x8800, 0x9800, 64}, {0xB800, 0x9800, 64}, {0xA000, 0x6800, 64}},
    {{0xD000, 0x7800, 1536}, {0xB800, 0x6800, 64}, {0xE800, 0x6800, 64}, {0xD000, 0x9800, 64}},
};

// World objects whose high words are moved along with the mountains.
constexpr int kApexRecordA = 43;
constexpr int kApexRecordB = 44;
// Halfway between the two apexes in x: (0xA000 + 0xD000) / 2.
constexpr std::uint16_t kDividingLow = 0xB800;

std::uint32_t with_high(std::uint32_t v, std::uint16_t high) {
    return (static_cast<std::uint32_t>(high) << 16) | (v & 0xFFFF);
}

// Copies the camera points and screen points in the same corner order, because the near clip tests
// the first and emits the second.
void face(int v0, int v1, int v2, std::uint16_t pattern) {
    auto& v = gs.view;
    const int idx[3] = {v0, v1, v2};
    for (int i = 0; i < 3; ++i) {
        v.face_vertices[i] = v.mountain_camera_points[idx[i]];
        v.face_points[i] = v.mountain_view_points[idx[i]];
    }
    span_pattern_set(pattern);
}

// Half of the sum of two magnitudes, formed in 32 bits and truncated once.
std::uint32_t half_sum(std::uint16_t a, std::uint16_t b) { return (static_cast<std::uint32_t>(a) + b) / 2u; }

// A rough distance of the edge's middle from the camera: the mean depth plus the mean sideways
// offset, both by magnitude with signs ignored.
std::uint32_t edge_key(int a, int b) {
    const auto& p = gs.view.mountain_camera_points;
    return half_sum(p[a].depth.mag, p[b].depth.mag) + half_sum(p[a].horizontal.mag, p[b].horizontal.mag);
}

// Transforms, orders and draws the faces of mountain m.
void mountain_draw(int m) {
    auto& v = gs.view;
    auto& L = v.lock_view_state;
    bool in_range = true;
    int behind = 0;
    for (int i = 0; i < 4; ++i) {
        const MountainVertex& mv = v.mountain_vertices[m][i];
        L.current_object.x = mv.x;
        L.current_object.z = mv.z;
        L.current_object.altitude = mv.altitude;
        L.current_object.spare = mv.spare;
        if (!vertex_relative_position()) in_range = false;
        if (!object_to_camera(false)) ++behind;
        v.mountain_camera_points[i] = L.camera_point;
        object_project(false);
        v.mountain_view_points[i] = ViewPoint{L.vertex_screen_x, L.vertex_screen_y};
    }
    // One vertex out of range drops the whole mountain, since its clamped position would distort
    // the shape; being behind drops it only when all four vertices are.
    if (!in_range || behind == 4) return;
    mountain_faces_order();
    const bool low = jet().altitude < 1536;
    // The first entry is the farthest face, and it is left out while the jet is below the apex
    // height of 1536.
    for (int f = low ? 1 : 0; f < 3; ++f) {
        // Set again for each face, as the clip steps leave the previous polygon's count here.
        v.clip_count = 3;
        switch (v.face_order[f]) {
            case 0: mountain_face_a(); break;
            case 1: mountain_face_b(); break;
            default: mountain_face_c(); break;
        }
        bool drop = false;
        void (*const stages[5])() = {clip_near_project, clip_left, clip_right, clip_top, clip_bottom};
        for (auto stage : stages) {
            stage();
            if (v.clip_count == 0 || v.clip_count >= 10) {
                drop = true;
                break;
            }
        }
        if (drop) continue;
        // Only a face that survives clipping takes a new tag, so drawn faces are numbered from 1
        // in drawing order.
        polygon_tag_set(static_cast<std::uint16_t>(polygon_tag() + 1));
        ++v.faces_drawn;
        polygon_outline();
    }
}

}  // namespace

// Rounds down to a multiple of 4, or up when toward is set: 6 gives 4 or 8, while 8 stays 8 either
// way. Near the top the sum wraps, so 0xFFFE rounds up to 0.
std::uint16_t lattice_high_word(std::uint16_t h, bool toward) {
    std::uint16_t g = static_cast<std::uint16_t>(h & ~3u);
    if (g != h && toward) g = static_cast<std::uint16_t>(g + 4);
    return g;
}

void mountains_follow_grid() {
    const auto& j = jet();
    const std::uint16_t h = j.heading;
    // The heading picks the lattice point on the side the jet faces: larger x for the first half
    // turn, larger z within a quarter turn of heading 0.
    const std::uint16_t gx = lattice_high_word(static_cast<std::uint16_t>(j.x >> 16), h < 0x8000);
    const std::uint16_t gz = lattice_high_word(static_cast<std::uint16_t>(j.z >> 16), h < 0x4000 || h >= 0xC000);
    for (int m = 0; m < 2; ++m) {
        for (int i = 0; i < 4; ++i) {
            MountainVertex& mv = gs.view.mountain_vertices[m][i];
            // The low words and altitudes are fixed; they are written with the
            // high words so that they hold from the first frame on.
            mv.x = with_high(kMountains[m][i].x, gx);
            mv.z = with_high(kMountains[m][i].z, gz);
            mv.altitude = kMountains[m][i].altitude;
        }
    }
    for (int r : {kApexRecordA, kApexRecordB}) {
        WorldObject& o = world_object(r);
        o.x = with_high(o.x, gx);
        o.z = with_high(o.z, gz);
    }
}

void mountains_order() {
    auto& v = gs.view;
    const MountainVertex& a = v.mountain_vertices[0][0];
    const MountainVertex& b = v.mountain_vertices[1][0];
    mountain_check_mirrored(a.x, a.z);
    mountain_check(b.x, b.z);
    const std::uint32_t line = with_high(kDividingLow, static_cast<std::uint16_t>(a.x >> 16)) & 0x7FFFFFFF;
    // The mountain on the far side of the dividing line is drawn first, so the nearer one covers
    // it. Both positions are compared without their top bit.
    if (line < (jet().x & 0x7FFFFFFF)) {
        v.mountain_draw_order[0] = 0;
        v.mountain_draw_order[1] = 1;
    } else {
        v.mountain_draw_order[0] = 1;
        v.mountain_draw_order[1] = 0;
    }
}

bool vertex_relative_position() {
    auto& L = gs.view.lock_view_state;
    const WorldObject& o = L.current_object;
    const auto& j = jet();
    bool ok = true;
    auto diff = [&](std::uint32_t a, std::uint32_t b) {
        // Positions are quartered before subtracting so the result fits 15 bits: 0x8000 units
        // apart becomes 0x2000, stored in the high half. From 131068 units the value is clamped
        // and the vertex reported out of range.
        const std::int64_t d = static_cast<std::int64_t>(a >> 2) - static_cast<std::int64_t>(b >> 2);
        std::uint64_t m = static_cast<std::uint64_t>(d < 0 ? -d : d);
        if (m >= 32767) {
            ok = false;
            m = 0x7FFF;
        }
        return (d < 0 ? kSmSign : 0u) | (static_cast<std::uint32_t>(m) << 16);
    };
    L.relative_vector[1] = diff(o.z, j.z);
    L.relative_vector[0] = diff(o.x, j.x);
    // The altitude difference is not quartered, and clamping it does not make the vertex out of
    // range.
    const std::int32_t dy = static_cast<std::int32_t>(o.altitude) - j.altitude;
    std::uint32_t my = static_cast<std::uint32_t>(dy < 0 ? -dy : dy);
    if (my > 0x7FFF) my = 0x7FFF;
    L.relative_vector[2] = (dy < 0 ? kSmSign : 0u) | (my << 16);
    return ok;
}

// Three compare-and-swap steps sort the keys in descending order; keys 5, 9, 7 give the face order
// 1, 2, 0. Equal keys keep their order. The edges listed are the base edges of faces a, b and c,
// so an index here is also the face number used in mountain_draw.
void mountain_faces_order() {
    auto& v = gs.view;
    std::uint32_t key[3] = {edge_key(1, 2), edge_key(2, 3), edge_key(3, 1)};
    std::uint16_t order[3] = {0, 1, 2};
    auto cx = [&](int i, int k) {
        if (key[i] < key[k]) {
            std::swap(key[i], key[k]);
            std::swap(order[i], order[k]);
        }
    };
    cx(0, 1);
    cx(1, 2);
    cx(0, 1);
    for (int i = 0; i < 3; ++i) v.face_order[i] = order[i];
}

void mountain_face_a() { face(0, 1, 2, 0xBBBB); }
void mountain_face_b() { face(0, 2, 3, 0x8888); }
void mountain_face_c() { face(0, 1, 3, 0xAAAA); }

void mountains_render() {
    auto& v = gs.view;
    v.faces_drawn = 0;
    const bool high = jet().altitude >= 10000;
    // The CGA build leaves the whole step out up there (the horizon filled
    // the view directly); the Hercules build's spans carry the horizon, so
    // they are output at every altitude and the mountains keep following.
    if (kCgaBuild && high) return;
    mountains_follow_grid();
    // On flash frames, or with the mountains switched off, only the faces are skipped; the lines
    // below still output the horizon.
    if (!high && (explosion_countdown() & 1) == 0 && mountains_off() != 0xFF) {
        mountains_order();
        polygon_tag_set(0);
        for (int i = 0; i < 2; ++i) mountain_draw(v.mountain_draw_order[i] & 1);
    }
    span_lines_build(0);
    span_lines_build(1);
    // Must come after both banks are output, as it clears the spans they read.
    span_state_empty();
}
