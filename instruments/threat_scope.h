// Placement of the threat radar scope on the build's panel, in map-window
// coordinates (x half-pixels, y lines from the map origin).
#pragma once

#include <cstdint>

#include "core/build.h"
#include "world/world_state.h"

struct ScopeGeometry {
    ScopePoint fighter_home;  // fighter blip here = no blip drawn
    ScopePoint missile_home;  // missile blip here = no blip drawn
    std::uint16_t fighter_column;
    std::uint16_t missile_column;
    std::uint16_t centre_line;
    int clear_dots;          // dots cleared on each side of the centre line
    int fighter_offset_max;  // largest sideways offset of the fighter blip
};

inline constexpr ScopeGeometry kCgaScope{{0x15C, 0x2C}, {0x15C, 0x2A}, 0x186, 0x132, 0x29, 16, 36};
inline constexpr ScopeGeometry kHerculesScope{{0x217, 0xF0}, {0x217, 0xF0}, 0x23A, 0x1F7, 0xF0, 22, 22};
inline constexpr const ScopeGeometry& kScope = kHerculesBuild ? kHerculesScope : kCgaScope;
