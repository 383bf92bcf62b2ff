// The per-frame dispatcher of the player's weapons and supply-point
// services, and the weapon state of a new flight.
#include <cstddef>
#include <cstring>

#include "flight/flight.h"
#include "world/weapons.h"
#include "world/world.h"

void weapons_reset() {
    WeaponsState& w = gs.world.weapons_state;
    std::memset(&w, 0, offsetof(WeaponsState, chaff_count));
    w.chaff_count = 9;
    w.flare_count = 9;
}

namespace {

// A supply point called to the grounded jet has arrived: fuel and full stores.
void rearm_by_called_gs() {
    refuel_step();
    PlayerAircraft& p = gs.flight.player_aircraft;
    WeaponsState& w = gs.world.weapons_state;
    p.missiles = 2;
    p.bombs = 3;
    p.gun_ammo = 0xF8;
    w.chaff_count = 9;
    w.flare_count = 9;
    p.panel_dirty = 0xFF;
}

// Bomb mode, else a pending supply-point call, else the steering pointer.
// While a called supply point is on its way only the pointer runs.
void services_step() {
    WorldData& wd = gs.world;
    WeaponsState& w = wd.weapons_state;
    if (wd.rearm_countdown == 1) rearm_by_called_gs();
    if (wd.rearm_countdown != 0) {
        wd.rearm_countdown = static_cast<std::uint16_t>(wd.rearm_countdown - 1);
    } else if (w.bomb_mode == 1) {
        if (w.bomb_sight_valid == 1) bomb_marker_draw();
        bomb_update();
        return;
    } else {
        // 0..3 is a call not yet served; a served call reads 10..13. Any
        // other value (a damaged saved game) names no supply point.
        const auto request = static_cast<std::int8_t>(gs.core.controls.gs_request);
        if (request < 4) {
            if (request >= 0) gs_request_serve();
            return;
        }
    }
    if (w.gs_pointer_on == 1) gs_pointer_update();
}

}  // namespace

void weapons_tick() {
    services_step();
    cannon_update();
    decoys_release();
    if (gs.world.bomb_fall_counter == 0 && gs.flight.player_aircraft.bombs == 0)
        gs.world.weapons_state.bomb_mode = 0;
}
