// Near a mountain the jet gets the proximity warning; inside its cross
// section at the jet's altitude the flight ends.
#include "flight/mountain_collision.h"

#include "core/game_state.h"

namespace {

// Both checks move the jet into a square of side kSquare around the apex, where unsigned wrap lets
// one comparison reject either side. The mirrored check flips z, so footprint_test needs only one
// triangle.
constexpr std::uint32_t kSquare = 0x3000;

bool footprint_test(std::uint32_t rx, std::uint32_t rz) {
    const auto& j = gs.flight.player_aircraft;
    // Keeps the profile row within bands 0 to 23.
    if (j.altitude >= 0x600) return false;
    if (gs.instruments.mountain_warning_timer == 0) gs.instruments.mountain_warning_timer = 15;
    const MountainProfileRow row = mountain_profile_row(j.altitude >> 6);
    if (rx < row.x_min || rx >= row.x_max || rz < row.z_min || rz >= row.z_max) return false;
    const std::uint32_t xm = rx < 0x1800 ? rx : kSquare - rx;
    // Folding x at the middle lets one slanted edge serve both sides. In band 0, x 0x2000 folds to
    // 0x1000 and hits for z up to 0x2000.
    if (2 * (static_cast<std::int32_t>(xm) - row.x_min) >= static_cast<std::int32_t>(rz) - row.z_min) {
        gs.flight.end_reason = kEndHitMountain;
        return true;
    }
    return false;
}

}  // namespace

bool mountain_check_mirrored(std::uint32_t apex_x, std::uint32_t apex_z) {
    const auto& j = gs.flight.player_aircraft;
    const std::uint32_t rx = j.x - apex_x + 0x1800;
    const std::uint32_t rz1 = j.z - apex_z + 0x2000;
    if (rx >= kSquare || rz1 >= kSquare) return false;
    return footprint_test(rx, kSquare - rz1);
}

bool mountain_check(std::uint32_t apex_x, std::uint32_t apex_z) {
    const auto& j = gs.flight.player_aircraft;
    const std::uint32_t rx = j.x - apex_x + 0x1800;
    const std::uint32_t rz = j.z - apex_z + 0x1000;
    if (rx >= kSquare || rz >= kSquare) return false;
    return footprint_test(rx, rz);
}
