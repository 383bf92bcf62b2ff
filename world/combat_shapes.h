// Far references to the cockpit shapes of the combat routines (lock box,
// launch and incoming-missile frames), looked up through sprite_set_pointers.
#pragma once

#include <cstdint>

#include "display/display.h"

inline constexpr int kSetIncomingMissile = 57;
inline constexpr int kSetLockBox = 58;
inline constexpr int kSetLaunch = 59;

// Shape `index` (0..15) of the set behind sprite_set_pointers[set].
FarRef combat_shape(int set, int index);
