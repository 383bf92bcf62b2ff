// The game's pseudo-random generator (state: gs.core.random_seed).
#pragma once

#include <cstdint>

std::uint16_t random_next();
// A value in [random_low, random_high) from r (normally random_next()).
std::uint16_t random_in_range(std::uint16_t r);
// The generator's step, shared with the noise generator of the sound.
constexpr std::uint16_t random_step(std::uint16_t seed) {
    const std::uint16_t s = static_cast<std::uint16_t>(seed + 0x9248);
    return static_cast<std::uint16_t>((s >> 3) | (s << 13));
}
