// Sign-magnitude 16.16 fixed point and 16-bit binary angles.
#pragma once

#include <cstdint>

// Bit 31 sign (1 = negative), bits 16-30 integer, bits 0-15 fraction.
// Held as one dword: fraction word low, high word high.
using SmFixed = std::uint32_t;
// 0x10000 is a full turn, 0x4000 a quarter turn.
using BinaryAngle = std::uint16_t;

inline constexpr SmFixed kSmSign = 0x80000000u;

constexpr SmFixed sm_make(bool negative, std::uint16_t integer, std::uint16_t fraction) {
    return (negative ? kSmSign : 0u) | (static_cast<std::uint32_t>(integer & 0x7FFF) << 16) | fraction;
}
constexpr std::uint16_t sm_fraction(SmFixed v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t sm_integer(SmFixed v) { return static_cast<std::uint16_t>((v >> 16) & 0x7FFF); }
constexpr bool sm_negative(SmFixed v) { return (v & kSmSign) != 0; }

SmFixed fx_sin(BinaryAngle a);
SmFixed fx_cos(BinaryAngle a);
// Defined for (a AND 0x7FFF) in 0..16375 and 16393..32767; inside the 17
// angles around a quarter turn the result saturates at the largest entry.
SmFixed fx_tan(BinaryAngle a);
// In the header: the view multiplies in its inner loops.
inline SmFixed fx_mul(SmFixed a, SmFixed b) {
    const std::uint64_t ma = a & 0x7FFFFFFFu;
    const std::uint64_t mb = b & 0x7FFFFFFFu;
    std::uint32_t m = static_cast<std::uint32_t>((ma * mb) >> 16);
    if ((a ^ b) & kSmSign) m |= kSmSign;
    return m;
}
SmFixed fx_add(SmFixed a, SmFixed b);
SmFixed fx_sub(SmFixed a, SmFixed b);
