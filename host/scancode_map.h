// Host keys to the bytes a PC/XT keyboard (scan-code set 1) sends: SDL
// scancodes (physical key positions) to make and break codes, with the E0h
// prefix for the grey keys of the enhanced keyboard.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace host {

struct PcKey {
    std::uint8_t scan = 0;    // make code without prefix
    std::uint8_t prefix = 0;  // 0, 0xE0 (grey key) or 0xE1 (Pause)
    friend bool operator==(const PcKey&, const PcKey&) = default;
};

std::optional<PcKey> pc_key_for(SDL_Scancode sc);

// The bytes sent for a press (make, also each typematic repeat) or a
// release (break = make | 80h). Pause sends its whole sequence on press and
// nothing on release; Print Screen sends its fake-shift pairs.
std::vector<std::uint8_t> scan_bytes(PcKey k, bool down);

}  // namespace host
