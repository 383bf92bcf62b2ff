/*
 * Steps the seed held in the game state and scales draws to a range.
 */
#include "core/random.h"

#include "core/game_state.h"

std::uint16_t random_next() {
    gs.core.random_seed = random_step(gs.core.random_seed);
    return gs.core.random_seed;
}

std::uint16_t random_in_range(std::uint16_t r) {
    const std::uint16_t span = static_cast<std::uint16_t>(gs.core.random_high - gs.core.random_low);
    const std::uint32_t p = static_cast<std::uint32_t>(span) * r;
    // With low 10, high 20 and r 0x8000, p is 327680 and the result 10 + 5 = 15.
    return static_cast<std::uint16_t>(gs.core.random_low + (p >> 16));
}
