// The cannon: a burst's tracer converging on the view centre over five
// frames, and the hit test when it arrives.
#include "frontend/frontend.h"
#include "world/weapons.h"
#include "world/world.h"

void effect_state_reset() {
    gs.world.tracer_state = TracerState{0, 0, 0, 0, 0};
}

void tracer_draw() {
    const TracerState& t = gs.world.tracer_state;
    const int q = static_cast<std::uint16_t>(t.tracer_step) >> 2;
    const int sx = t.tracer_start_x;
    const int sy = t.tracer_start_y;
    // Two dashes from the lower left and their mirror images from the
    // lower right, about the view's vertical centre line.
    weapons_line(sx, sy, sx + q, sy - q);
    weapons_line(320 - sx, sy, 320 - (sx + q), sy - q);
    weapons_line(sx + 2 * q, sy - 2 * q, sx + 3 * q, sy - 3 * q);
    weapons_line(320 - (sx + 2 * q), sy - 2 * q, 320 - (sx + 3 * q), sy - 3 * q);
}

void cannon_update() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    TracerState& t = gs.world.tracer_state;
    if (p.gun_ammo == 6) return;
    if (t.tracer_start_x != 0) {
        t.tracer_start_x = t.tracer_end_x;
        t.tracer_start_y = t.tracer_end_y;
        t.tracer_end_x = static_cast<std::int16_t>(t.tracer_end_x + t.tracer_step);
        t.tracer_end_y = static_cast<std::int16_t>(t.tracer_end_y - t.tracer_step);
        tracer_draw();
        t.tracer_step = static_cast<std::int16_t>(static_cast<std::uint16_t>(t.tracer_step) >> 1);
        if (t.tracer_end_y > 50) return;
        t.tracer_start_x = 0;
        p.fire_latch = 0;
        cannon_hit_resolve();
        return;
    }
    if (p.gun_fired == 1) {
        t = TracerState{120, 142, 90, 68, 22};
        tracer_draw();
        gs.world.weapons_state.noise_counter = 8;
        t.tracer_step = 10;
        p.gun_fired = 0;
    }
}

void cannon_hit_resolve() {
    WorldObject* objs = gs.world.world_area.world_objects;
    const std::uint16_t range = gs.flight.player_aircraft.altitude >= 10000 ? 20000 : 12000;
    for (int i = 1; i <= 39; ++i) {
        const ScreenPoint& s = gs.view.screen_table[i];
        if (static_cast<std::uint16_t>(s.y + 10) >= 20 || static_cast<std::uint16_t>(s.x + 10) >= 20) continue;
        if (gs.view.camera_table[i].depth >= range) break;
        WorldObject& o = objs[i];
        if (hit_points(o) == 0) continue;
        // One hit point; the hidden bit stays as it is.
        o.state = static_cast<std::uint16_t>(o.state - 1);
        burst_at(i, 2);
        if (hit_points(o) != 0) return;
        burst_at(i, 8);
        if (ground_target_destroyed(i)) return;
        if (i >= 15 && i <= 17) {
            Kills& k = gs.frontend.kills;
            k.aircraft = static_cast<std::uint16_t>(k.aircraft + 1);
            score_show();
            object_respawn(i);
        }
        return;
    }
    gs.instruments.miss_msg_timer = 15;
}
