// Serving a supply-point call: in the air the pad is marked and the pointer
// steers to it; on the ground the supply point travels to the jet.
#include "display/display.h"
#include "world/weapons.h"

namespace {

constexpr std::uint32_t kPadHalfWidth = 0xFC0;  // 4032

// The four corner markers (objects 8 to 11) around a pad centre.
void corner_markers_place(std::uint32_t x, std::uint32_t z) {
    WorldObject* objs = gs.world.world_area.world_objects;
    objs[8].x = x - kPadHalfWidth;
    objs[8].z = z - kPadHalfWidth;
    objs[9].x = x - kPadHalfWidth;
    objs[9].z = z + kPadHalfWidth;
    objs[10].x = x + kPadHalfWidth;
    objs[10].z = z + kPadHalfWidth;
    objs[11].x = x + kPadHalfWidth;
    objs[11].z = z - kPadHalfWidth;
}

std::uint32_t distance(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

}  // namespace

void gs_show_pad() {
    const int n = gs.core.controls.gs_request & 3;
    const GsPad& pad = gs.world.world_area.gs_pads[n];
    WorldObject& target = gs.world.world_area.world_objects[49];
    target.x = pad.x;
    target.z = pad.z;
    gs.world.weapons_state.gs_pointer_index = static_cast<std::uint16_t>(n);
    corner_markers_place(pad.x, pad.z);
}

void gs_request_serve() {
    std::uint8_t& request = gs.core.controls.gs_request;
    if (gs.flight.flight_flags.on_ground != 0xFF) {
        gs_show_pad();
        gs.world.weapons_state.gs_pointer_on = 1;
    } else {
        const PlayerAircraft& p = gs.flight.player_aircraft;
        GsPad& pad = gs.world.world_area.gs_pads[request & 3];
        const std::uint32_t travel = distance(p.x, pad.x) + distance(p.z, pad.z);
        gs.world.rearm_countdown = static_cast<std::uint16_t>(travel / 256);
        pad.x = p.x;
        pad.z = p.z;
        map_window_clear();
        corner_markers_place(p.x, p.z);
    }
    request = static_cast<std::uint8_t>(request + 10);
}
