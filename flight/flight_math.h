// Integer helpers of the flight model: byte views of words and scaling of a
// value by a sine or cosine.
#pragma once

#include <cstdint>

#include "core/fixed_point.h"

inline std::uint8_t high_byte(std::uint16_t w) { return static_cast<std::uint8_t>(w >> 8); }
inline std::uint8_t low_byte(std::uint16_t w) { return static_cast<std::uint8_t>(w & 0xFF); }
inline void set_high_byte(std::uint16_t& w, std::uint8_t b) {
    w = static_cast<std::uint16_t>((w & 0x00FF) | (b << 8));
}

// Magnitude of v scaled by c: v itself when c is +1 or -1, else the high word
// of v times the fraction of c. The sign of c is the caller's.
inline std::uint16_t scale_magnitude(std::uint16_t v, SmFixed c) {
    if (sm_integer(c) == 1) return v;
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(v) * sm_fraction(c)) >> 16);
}

// A signed value scaled by c: the magnitude scaled, truncated toward zero,
// with the sign of the value combined with the sign of c.
inline int scale_signed(int v, SmFixed c) {
    const bool negative = (v < 0) != sm_negative(c);
    const int m = scale_magnitude(static_cast<std::uint16_t>(v < 0 ? -v : v), c);
    return negative ? -m : m;
}

// |pitch| as the unsigned angle the sine and cosine tables take.
inline BinaryAngle pitch_angle(std::int16_t pitch) {
    const int a = pitch < 0 ? -pitch : pitch;
    return static_cast<BinaryAngle>(a << 6);
}
