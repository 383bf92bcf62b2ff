// The player's air-to-air missile (world object 14): launched one step
// ahead of the jet, it homes on missile_target axis by axis and destroys it
// with one hit.
#include "core/game_state.h"
#include "frontend/frontend.h"
#include "world/axis_steer.h"
#include "world/world.h"

namespace {

using namespace axis_steer;

constexpr int kMissileRecord = 14;
constexpr int kBurstRecord = 40;

std::uint32_t signed_step(std::uint16_t magnitude, std::uint8_t negative) {
    return negative ? 0u - magnitude : magnitude;
}

}  // namespace

void player_missile_fly() {
    LockViewState& L = gs.view.lock_view_state;
    if (L.player_missile_life == 0) return;
    WorldObject* objects = gs.world.world_area.world_objects;
    WorldObject& m = objects[kMissileRecord];
    const PlayerAircraft& jet = gs.flight.player_aircraft;
    if (L.player_missile_life == 0xFF) {
        const FlightFlags& f = gs.flight.flight_flags;
        m.x = jet.x + signed_step(jet.last_step_x, f.step_x_negative);
        m.z = jet.z + signed_step(jet.last_step_z, f.step_z_negative);
        m.altitude = jet.altitude;
    }
    L.player_missile_life = static_cast<std::uint8_t>(L.player_missile_life - 1);
    if (L.player_missile_life == 1) return;

    // Only a damaged saved game can name a target outside the table; the
    // missile then flies on without one.
    if (L.missile_target >= kWorldObjectCount) return;
    const int target = L.missile_target;
    WorldObject& t = objects[target];

    m.x = axis(m.x, high(t.x), low(t.x), 1000, 1805, 1800);
    m.z = axis(m.z, high(t.z), low(t.z), 1800, 1805, 1800);
    if (distance(m.altitude, t.altitude) >= 400) m.altitude = toward(m.altitude, t.altitude, 300);

    const bool hit = close(m.x, high(t.x), low(t.x), 2000) && close(m.z, high(t.z), low(t.z), 2000) &&
                     distance(m.altitude, t.altitude) < 300;
    if (!hit) return;
    objects[kBurstRecord] = WorldObject{t.x, t.z, t.altitude, t.spare, 0x0D, 16};
    t.state = 0;
    gs.frontend.kills.aircraft = static_cast<std::uint16_t>(gs.frontend.kills.aircraft + 1);
    L.player_missile_life = 0;
    object_respawn(target);
    score_show();
}
