// Data-segment block of the out-of-window view: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

struct ViewData {
    std::uint8_t reserved_;  // placeholder until the first real field
};
