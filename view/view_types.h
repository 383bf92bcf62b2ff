// Small record types of the view shared by its state block and routines.
#pragma once

#include <cstdint>

#include "core/fixed_point.h"
#include "world/world_state.h"

using ViewObject = WorldObject;

// A magnitude with its sign word (0 or 0x8000).
struct SignedMag {
    std::uint16_t mag;
    std::uint16_t sign;
};

// A point in camera space, in the order horizontal, depth, vertical.
struct CameraPoint {
    SignedMag horizontal;
    SignedMag depth;
    SignedMag vertical;
};

// A 2-D point as offsets from the view centre.
struct ViewPoint {
    std::int16_t x;
    std::int16_t y;
};
