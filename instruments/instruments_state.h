// Data-segment block of the cockpit instruments: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

struct InstrumentsData {
    std::uint8_t reserved_;  // placeholder until the first real field
};
