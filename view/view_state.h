// Data-segment block of the out-of-window view: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

#include "core/build.h"
#include "view/view_types.h"

inline constexpr int kViewObjects = 50;        // world records 0..49 are transformed
inline constexpr int kDisplayNodes = 40;       // display list pool
inline constexpr std::uint16_t kOutOfRange = 0x7530;  // sign-word / screen marker
// Line pairs of the view: one horizon crossing per pair and bank.
inline constexpr int kHorizonPairs = kHerculesBuild ? 95 : 55;

// One entry of camera_table: depth, horizontal, vertical as magnitude/sign.
struct CameraVector {
    std::uint16_t depth, depth_sign;
    std::uint16_t horizontal, horizontal_sign;
    std::uint16_t vertical, vertical_sign;
};

// One entry of screen_table: offsets from the view centre.
struct ScreenPoint {
    std::int16_t y;
    std::int16_t x;
};

// Sprite operations a display node can name (index, never a host pointer).
enum BlitterIndex : std::uint16_t {
    kBlitUpright = 0,
    kBlitMirrored = 1,
    kBlitRotated = 2,
    kBlitFlipped = 3,
};

// Node references are pool index + 1; 0 means none (so a zeroed list is empty).
struct DisplayNode {
    std::uint16_t next;      // next node reference, 0 at the end
    std::int16_t y;
    std::int16_t x;
    std::uint16_t shape_seg;
    std::uint16_t shape_off;
    std::int16_t depth_key;
    std::uint16_t draw_op;   // BlitterIndex
};

struct DisplayList {
    std::uint16_t head;  // first node reference, 0 when empty
    std::uint16_t free;  // nodes in use (0..40); the next free one is pool[free]
    DisplayNode pool[kDisplayNodes];
};

// Transform, sprite-choice, lock-on and missile-animation working state:
// the block that view_reset clears.
struct LockViewState {
    ViewObject current_object;
    std::uint16_t object_index;
    std::uint8_t far_flag;
    std::uint8_t pad0_;
    SmFixed relative_vector[3];  // X, Z, altitude differences
    CameraPoint camera_point;
    std::int16_t object_view_x, object_view_y;
    std::int16_t vertex_screen_x, vertex_screen_y;
    std::uint16_t camera_cursor;  // index into camera_table
    std::uint16_t screen_cursor;  // index into screen_table
    // lock-on and missile state
    std::uint16_t incoming_missile_x;
    std::uint16_t target_acquired_timer;
    std::uint16_t lock_state;
    std::uint16_t player_missile_life;
    std::uint16_t lock_target;
    std::uint16_t missile_target;
    std::uint16_t incoming_missile_step;
    std::uint16_t launch_animation_step;
    // sprite choice flags
    std::uint16_t blitter_choice;
    std::uint16_t side_view;
    std::uint16_t side_b;
    std::uint16_t is_fighter;
};

struct MountainVertex {
    std::uint32_t x;
    std::uint32_t z;
    std::uint16_t altitude;
    std::uint16_t spare;
};

struct ViewData {
    CameraVector camera_table[kViewObjects];
    ScreenPoint screen_table[kViewObjects];
    LockViewState lock_view_state;
    DisplayList display_list;

    // horizon
    std::uint16_t horizon_rows[2][kHorizonPairs];  // even lines, odd lines
    std::uint16_t cloud_pattern[2];
    std::uint16_t horizon_swap;
    std::uint16_t inverted_word;

    // clipping scratch
    CameraPoint face_vertices[3];
    ViewPoint face_points[3];
    ViewPoint clip_list_a[30];
    ViewPoint clip_list_b[30];
    std::uint16_t clip_count;

    // mountains
    MountainVertex mountain_vertices[2][4];
    CameraPoint mountain_camera_points[4];
    ViewPoint mountain_view_points[4];
    std::uint16_t mountain_draw_order[2];
    std::uint16_t face_order[3];

    // per-frame counters for the report
    std::uint16_t objects_visible;
    std::uint16_t sprites_queued;
    std::uint16_t sprites_drawn;
    std::uint16_t faces_drawn;
};
