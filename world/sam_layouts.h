// The eight layouts of the seven SAM sites inside a block.
#pragma once

#include "world/world_state.h"

inline constexpr int kSamLayoutCount = 8;
inline constexpr int kSamLayoutSlots = 8;  // the last slot of each layout is empty
inline constexpr int kSamSiteCount = 7;
inline constexpr int kFirstSamSite = 21;

extern const WorldObject sam_layouts[kSamLayoutCount][kSamLayoutSlots];
