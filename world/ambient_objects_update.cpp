// Every second call: one of the ambient records 0..6 that has dropped behind
// the jet or out of view range is moved to a point a little way ahead, so
// there is always scenery (or, in the air war, something to fly past); then
// the ground fire.
#include "core/game_state.h"
#include "core/random.h"
#include "world/ambient.h"
#include "world/world.h"

namespace {

constexpr int kLastAmbient = 6;
constexpr int kPracticeChoice = 5;

std::uint16_t draw(std::uint16_t low, std::uint16_t high) {
    gs.core.random_low = low;
    gs.core.random_high = high;
    return random_in_range(random_next());
}

// The point spread by up to 2500 units either way.
std::uint32_t spread(std::uint32_t v) {
    const std::uint16_t c = draw(0, 5000);
    return c < 2500 ? v - c : v + (c - 2500u);
}

std::int32_t offset(std::uint16_t magnitude, std::uint8_t negative, std::uint16_t altitude) {
    const std::int32_t m = negative == 0xFF ? -static_cast<std::int32_t>(magnitude) : magnitude;
    return m * (altitude < 10500 ? 64 : 4);
}

bool in_range(std::uint16_t v, std::uint16_t lo, std::uint16_t hi) { return v >= lo && v <= hi; }

void replace(WorldObject& o) {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const FlightFlags& fl = gs.flight.flight_flags;
    const bool slow = p.last_step_x < 50;

    std::uint32_t x = p.x + static_cast<std::uint32_t>(offset(p.last_step_x, fl.step_x_negative, p.altitude));
    x = spread(x);
    const bool in_mountain_x = ((x >> 16) & 1) == 0 && in_range(static_cast<std::uint16_t>(x), 0x8000, 0xEFFF);

    std::uint16_t mz = p.last_step_z;
    if (slow && mz < 50) mz = 50;
    std::uint32_t z = p.z + static_cast<std::uint32_t>(offset(mz, fl.step_z_negative, p.altitude));
    z = spread(z);

    // Keep clear of the rectangle that holds the two mountains' bases.
    const std::uint16_t zl = static_cast<std::uint16_t>(z);
    if (in_mountain_x && ((z >> 16) & 1) == 0 && in_range(zl, 0x6000, 0x9FFF))
        z = (z & 0xFFFF0000u) | (0x4000u + (zl & 0x0FFFu));

    o.x = x;
    o.z = z;
    if (p.altitude >= 10000) {
        o.altitude = static_cast<std::uint16_t>(p.altitude + draw(1, 100));
        o.type = 0x0E;
    } else {
        o.state = 1;  // type and altitude follow from the band this frame
    }
}

}  // namespace

void ambient_objects_update() {
    WorldData& w = gs.world;
    const std::uint16_t old = w.ambient_call_count++;
    if ((old & 1) == 0) return;

    // A loaded image may hold any index: only records 0..6 are ambient.
    const int i = w.ambient_next <= kLastAmbient ? w.ambient_next : 0;
    if (gs.view.camera_table[i].depth_sign != 0) replace(w.world_area.world_objects[i]);
    w.ambient_next = static_cast<std::uint16_t>(i >= kLastAmbient ? 0 : i + 1);

    if (gs.frontend.game_options.simulation_choice[kPracticeChoice] != 0xFF) ground_fire_update();
}
