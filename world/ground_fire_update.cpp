// Below altitude 2000 the tanks fire at the jet. Each tank in range runs the
// shared shot clock down; a shot bursts beside the jet, and one shot in
// twenty (then one in five) is a hit. The fourth hit ends the flight.
#include "core/game_state.h"
#include "core/random.h"
#include "display/display.h"
#include "flight/end_reason.h"
#include "world/ambient.h"

namespace {

constexpr int kFirstTank = 28;
constexpr int kLastTank = 39;
constexpr int kBurst = 40;

// random_in_range takes its bounds from shared state that other callers also set, so both are
// written just before the draw.
std::uint16_t draw(std::uint16_t low, std::uint16_t high) {
    gs.core.random_low = low;
    gs.core.random_high = high;
    return random_in_range(random_next());
}

// With nozzle at 0 the reach grows with height: none below 564, then 17 * (altitude - 500), which
// is 1088 at 564 and 25483 at 1999. Any other nozzle value gives a fixed reach of 5000.
bool tank_in_range(const CameraVector& c) {
    if (c.depth_sign == kOutOfRange) return false;
    const PlayerAircraft& p = gs.flight.player_aircraft;
    if (p.altitude >= 2000) return false;
    if (p.nozzle == 0) {
        if (p.altitude < 564) return false;
        const std::uint16_t r = static_cast<std::uint16_t>(17 * (p.altitude - 500));
        return c.depth < r && c.horizontal < r;
    }
    return c.depth < 5000 && c.horizontal < 5000;
}

void damage_mark(std::uint16_t hits) {
    LampRect& r = gs.display.lamp_rect;
    r.lamp_rect_lines = 8;
    r.lamp_rect_width = 4;
    r.lamp_rect_x = static_cast<std::uint16_t>(484 + 32 * (hits - 1));
    panel_rect_swap_colours(191);
}

// The step is a magnitude and its sign sits in a separate flag, so the result lies four of the
// jet's last steps further along its path.
std::uint32_t stepped(std::uint32_t v, std::uint16_t step, std::uint8_t negative) {
    const std::uint32_t d = 4u * step;
    return negative == 0xFF ? v - d : v + d;
}

void flak_burst() {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const FlightFlags& fl = gs.flight.flight_flags;
    WorldObject& b = gs.world.world_area.world_objects[kBurst];
    std::uint32_t x = stepped(p.x, p.last_step_x, fl.step_x_negative);
    const std::uint16_t c = draw(0, 1500);
    // A draw of 600 puts the burst 600 lower in x, a draw of 1200 puts it 200 higher.
    x = c <= 750 ? x - c : x + c - 1000u;
    b.x = x;
    b.z = stepped(p.z, p.last_step_z, fl.step_z_negative);
    b.altitude = p.altitude;
    if (p.nozzle != 0) {
        const std::uint16_t a = draw(0, 100);
        b.altitude = static_cast<std::uint16_t>(a < 50 ? b.altitude - a : b.altitude + a);
    }
    b.type = 0x0D;
    b.state = 16;  // frames shown
}

}  // namespace

void ground_fire_update() {
    WorldData& w = gs.world;
    for (int k = kFirstTank; k <= kLastTank; ++k) {
        if (!tank_in_range(gs.view.camera_table[k])) continue;
        // Every tank in range takes one off the same clock, so three of them bring a shot every 10
        // frames instead of every 30.
        if (--w.ground_fire_clock != 0) continue;
        w.ground_fire_clock = 30;
        if (--w.ground_fire_rounds == 0) {
            ++w.hits_taken;
            // Missile hits raise the same counter, so the four may be of either kind.
            if (w.hits_taken == 4) gs.flight.end_reason = end_code(EndReason::enemy_fire);
            damage_mark(w.hits_taken);
            w.ground_fire_rounds = 5;
        } else {
            flak_burst();
        }
    }
}
