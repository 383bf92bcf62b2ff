// Data-segment block of the cockpit instruments: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

// Frames for which a message still wants the message line; 0 = not wanted.
using MessageTimer = std::uint8_t;

struct InstrumentsData {
    // 2 in every pass in which the jet is outside the block grid, else 0
    // ("FOFTRAK WEAK"; also read by the ground-contact check and the score).
    MessageTimer foftrak_weak_timer;
    MessageTimer miss_msg_timer;          // "MISS": cannon and bombs
    MessageTimer select_gs_msg_timer;     // "SELECT GS": key 8
    MessageTimer chaff_msg_timer;         // "CHAFF" and the chaff count
    MessageTimer flares_msg_timer;        // "FLARES" and the flare count
    MessageTimer mountain_warning_timer;  // "COLLISION PREDICTED"
    // The text printed last on the message line, as a MessageId
    // (instruments/messages.h); 0 = nothing printed yet. Never reset.
    std::uint16_t last_message;
};
