// Every frame, world records 0..49 are moved into the jet's frame, rotated by
// the attitude matrix and projected; visible ones go to the sprite choice.
#include "view/transform.h"

#include <cstdint>

#include "core/game_state.h"
#include "view/sprites.h"
#include "view/view_geometry.h"
#include "view/view_inputs.h"

namespace {

constexpr std::uint32_t kFarLimit = 32767;  // a difference this large is out of range
// Projected offsets are kept well inside 16 bits so that the absolute view
// position (offset plus the centre) cannot wrap either.
constexpr std::int32_t kOffsetLimit = 32000;

SmFixed sm_of(bool negative, std::uint32_t mag) {
    return (negative ? kSmSign : 0u) | (static_cast<std::uint32_t>(mag & 0x7FFF) << 16);
}

// Integer part of an SmFixed product, with its sign.
std::int32_t product_int(SmFixed factor, SmFixed value) {
    const SmFixed p = fx_mul(factor, value);
    const std::int32_t i = sm_integer(p);
    return sm_negative(p) ? -i : i;
}

SignedMag signmag(std::int32_t v) {
    const std::int32_t m = v < 0 ? -v : v;
    return SignedMag{static_cast<std::uint16_t>(m > 0xFFFF ? 0xFFFF : m),
                     static_cast<std::uint16_t>(v < 0 ? 0x8000 : 0)};
}

std::int32_t clamp_offset(std::int32_t v) {
    return v > kOffsetLimit ? kOffsetLimit : (v < -kOffsetLimit ? -kOffsetLimit : v);
}

}  // namespace

bool object_relative_position() {
    auto& L = gs.view.lock_view_state;
    const WorldObject& o = L.current_object;
    const auto& j = jet();

    const std::int64_t dz = static_cast<std::int64_t>(o.z) - j.z;
    std::uint64_t mz = static_cast<std::uint64_t>(dz < 0 ? -dz : dz);
    if (mz >= 32768) {
        mz >>= 2;
        L.far_flag = 0xFF;
    }
    if (mz >= kFarLimit) return false;
    L.relative_vector[1] = sm_of(dz < 0, static_cast<std::uint32_t>(mz));

    const std::int64_t dx = static_cast<std::int64_t>(o.x) - j.x;
    std::uint64_t mx = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    if (L.far_flag || mx >= 32768) {
        mx >>= 2;
        if (!L.far_flag) {
            L.far_flag = 0xFF;
            const SmFixed z = L.relative_vector[1];
            L.relative_vector[1] = sm_of(sm_negative(z), sm_integer(z) >> 2);
        }
    }
    if (mx >= kFarLimit) return false;
    L.relative_vector[0] = sm_of(dx < 0, static_cast<std::uint32_t>(mx));

    // One unit of altitude is four units of X or Z. The product is formed in
    // 32 bits and clamped to the 15-bit magnitude the rotation takes, so an
    // object 8192 or more altitude units away keeps its side (above or below)
    // instead of wrapping to a wrong height.
    const std::int32_t dy = static_cast<std::int32_t>(o.altitude) - j.altitude;
    std::uint32_t my = static_cast<std::uint32_t>(dy < 0 ? -dy : dy);
    if (!L.far_flag) my *= 4;
    if (my > 0x7FFF) my = 0x7FFF;
    L.relative_vector[2] = sm_of(dy < 0, my);

    if (j.altitude >= 8000 && j.altitude < 10000) L.far_flag = 0xFF;
    return true;
}

bool object_to_camera(bool to_table) {
    auto& L = gs.view.lock_view_state;
    const SmFixed dX = L.relative_vector[0], dZ = L.relative_vector[1], dY = L.relative_vector[2];
    auto row = [&](int first) {
        return product_int(attitude_entry(first), dZ) + product_int(attitude_entry(first + 1), dX) +
               product_int(attitude_entry(first + 2), dY);
    };
    const SignedMag depth = signmag(row(11));
    const SignedMag horizontal = signmag(row(14));
    const SignedMag vertical = signmag(row(17));
    L.camera_point = CameraPoint{horizontal, depth, vertical};
    if (to_table && L.camera_cursor < kViewObjects) {
        CameraVector& c = gs.view.camera_table[L.camera_cursor];
        c = CameraVector{depth.mag, depth.sign, horizontal.mag, horizontal.sign, vertical.mag, vertical.sign};
    }
    return depth.sign == 0;
}

namespace {

bool project(bool to_table) {
    auto& L = gs.view.lock_view_state;
    const CameraPoint& p = L.camera_point;
    const std::uint16_t n = p.depth.mag >> 7;
    if (n == 0) return false;
    const std::int32_t qv = p.vertical.mag / n;
    const std::int32_t qh = p.horizontal.mag / n;
    // A quotient above 32767 (a point almost abeam, closer than depth 256)
    // would not fit a signed word: it is clamped, keeping its side.
    const std::int32_t y = clamp_offset(p.vertical.sign ? qv : -qv);
    const std::int32_t x = clamp_offset(p.horizontal.sign ? -qh : qh);
    if (to_table && L.screen_cursor < kViewObjects) {
        gs.view.screen_table[L.screen_cursor] = ScreenPoint{static_cast<std::int16_t>(y), static_cast<std::int16_t>(x)};
        ++L.screen_cursor;
    }
    L.vertex_screen_y = static_cast<std::int16_t>(y);
    L.vertex_screen_x = static_cast<std::int16_t>(x);
    L.object_view_y = static_cast<std::int16_t>(y + view_geometry::kCentreY);
    L.object_view_x = static_cast<std::int16_t>(x + view_geometry::kCentreX);
    return true;
}

}  // namespace

bool object_project(bool to_table) { return project(to_table); }

bool point_project(const CameraPoint& p) {
    gs.view.lock_view_state.camera_point = p;
    return project(false);
}

void objects_render() {
    auto& v = gs.view;
    auto& L = v.lock_view_state;
    L.camera_cursor = 0;
    L.screen_cursor = 0;
    v.objects_visible = 0;
    v.sprites_queued = 0;
    for (int i = 0; i < kViewObjects; ++i) {
        L.far_flag = 0;
        L.object_index = static_cast<std::uint16_t>(i);
        L.side_view = 0;
        L.side_b = 0;
        CameraVector& c = v.camera_table[i];
        c.depth_sign = c.horizontal_sign = c.vertical_sign = kOutOfRange;
        L.current_object = world_object(i);
        const bool visible = object_relative_position() && object_to_camera() && object_project();
        if (visible) {
            ++v.objects_visible;
            object_sprite_queue();
        } else {
            v.screen_table[i] = ScreenPoint{static_cast<std::int16_t>(kOutOfRange), static_cast<std::int16_t>(kOutOfRange)};
        }
        L.camera_cursor = static_cast<std::uint16_t>(i + 1);
        L.screen_cursor = static_cast<std::uint16_t>(i + 1);
    }
    if ((explosion_countdown() & 1) == 0) display_list_draw();
}
