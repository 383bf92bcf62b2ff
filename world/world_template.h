// The start state of the world: the image that `new_flight_setup` copies over
// `world_area` at every new flight (kWorldAreaSize bytes).
#pragma once

#include "world/world_state.h"

extern const WorldArea world_template;
