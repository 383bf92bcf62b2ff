// Processor time of the frame loop's steps on the original class of machine.
// The machine charges it as the pass runs, so that what happens between the
// steps takes simulated time where it did: the two sound decisions of a pass
// lie a flight-model's work apart, not at one instant, and a steady tone set
// by one and cleared by the other sounds as long as it did. Together the
// costs make up the 55 ms that a pass of work took; the pacing pads the rest.
#pragma once

#include "platform/machine.h"

namespace step_cost {
inline constexpr pc::Nanos controls = 1 * pc::kMilli;          // keys, stick, demo
inline constexpr pc::Nanos launches_and_missiles = 2 * pc::kMilli;  // SAMs, player's missile
inline constexpr pc::Nanos map = 3 * pc::kMilli;               // block-map tick
inline constexpr pc::Nanos flight = 6 * pc::kMilli;            // dynamics and attitude matrix
inline constexpr pc::Nanos enemy_missile = 1 * pc::kMilli;
inline constexpr pc::Nanos air_and_ground = 4 * pc::kMilli;    // fighters, ambient, bands
inline constexpr pc::Nanos view = 30 * pc::kMilli;             // the out-of-window scene
inline constexpr pc::Nanos instruments = 5 * pc::kMilli;       // panel, head-up, messages
inline constexpr pc::Nanos present = 3 * pc::kMilli;           // view copy to the screen
}  // namespace step_cost
