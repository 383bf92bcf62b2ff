// The player's weapons and supply-point services: the steps that the weapons
// tick runs, and small helpers they share.
#pragma once

#include <cstdint>

#include "core/game_state.h"

// cannon
void cannon_update();
void tracer_draw();
void cannon_hit_resolve();
// bombs and decoys
void bomb_update();
void bomb_marker_draw();
void bomb_impact_resolve();
void decoys_release();
// supply points
void gs_request_serve();
void gs_show_pad();
void gs_pointer_update();

// Hit points of a world object: bits 0-14 of its state word (bit 15 only
// says whether the object is hidden in this altitude band).
inline std::uint16_t hit_points(const WorldObject& o) {
    return static_cast<std::uint16_t>(o.state & ~kHiddenBit);
}

// A screen_table entry of an object that is not visible this frame.
inline bool screen_point_hidden(const ScreenPoint& p) {
    return static_cast<std::uint16_t>(p.y) == kOutOfRange && static_cast<std::uint16_t>(p.x) == kOutOfRange;
}

// A dark line in the view, from (x0, y0) to (x1, y1), view coordinates.
void weapons_line(int x0, int y0, int x1, int y1);

// Kill accounting shared by the cannon and the bombs for a destroyed ground
// target: tanks and SAM sites are counted and the score shown, the enemy
// base completes the mission. False for any other index.
bool ground_target_destroyed(int index);

// Burst record 40 on the position of world object `index`.
void burst_at(int index, std::uint16_t frames);
