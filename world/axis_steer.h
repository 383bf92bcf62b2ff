// Axis-by-axis homing shared by the guided missiles: positions are 32-bit,
// compared by high word first, then moved within the low word.
#pragma once

#include <cstdint>

namespace axis_steer {

inline std::uint16_t high(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
inline std::uint16_t low(std::uint32_t v) { return static_cast<std::uint16_t>(v); }

inline std::uint16_t distance(std::uint16_t a, std::uint16_t b) {
    return static_cast<std::uint16_t>(a > b ? a - b : b - a);
}

// Moves v by `step` toward `to`, 16-bit.
inline std::uint16_t toward(std::uint16_t v, std::uint16_t to, std::uint16_t step) {
    return static_cast<std::uint16_t>(v > to ? v - step : v + step);
}

// One axis toward the target word pair (t_high, t_low): `far_step` (32-bit)
// while on different high words (downward when the target's high word is
// negative or not above the missile's), else the low word moves `near_step`
// when the low words are `near_limit` or more apart.
inline std::uint32_t axis(std::uint32_t m, std::uint16_t t_high, std::uint16_t t_low, std::uint32_t far_step,
                          std::uint16_t near_limit, std::uint16_t near_step) {
    if (high(m) != t_high) {
        if ((t_high & 0x8000) != 0 || high(m) >= t_high) return m - far_step;
        return m + far_step;
    }
    if (distance(low(m), t_low) < near_limit) return m;
    return (m & 0xFFFF0000u) | toward(low(m), t_low, near_step);
}

// Equal high words and low words less than `limit` apart.
inline bool close(std::uint32_t m, std::uint16_t t_high, std::uint16_t t_low, std::uint16_t limit) {
    return high(m) == t_high && distance(low(m), t_low) < limit;
}

}  // namespace axis_steer
