// The mountain hit test: the jet's position against each mountain's
// footprint, a triangle that shrinks with altitude.
#pragma once

#include <cstdint>

struct MountainProfileRow {
    std::uint16_t x_min, x_max, z_min, z_max;
};

// One row per 64 units of altitude, bands 0..23.
constexpr MountainProfileRow mountain_profile_row(int i) {
    return MountainProfileRow{static_cast<std::uint16_t>(192 * i), static_cast<std::uint16_t>(0x3000 - 192 * i),
                              static_cast<std::uint16_t>(128 * i), static_cast<std::uint16_t>(0x3000 - 256 * i)};
}

inline constexpr std::uint8_t kEndHitMountain = 10;

// Mountain A (footprint mirrored in z) and mountain B, by apex position.
// Both return true when the jet hit the mountain (end_reason is then 10).
bool mountain_check_mirrored(std::uint32_t apex_x, std::uint32_t apex_z);
bool mountain_check(std::uint32_t apex_x, std::uint32_t apex_z);
