// The fighters' counters at a new flight; the generator restarts with them.
#include <cstring>

#include "core/game_state.h"
#include "world/world.h"

void fighters_reset() {
    FighterState& f = gs.world.fighter_state;
    std::memset(&f, 0, sizeof f);
    gs.core.random_seed = 0;
    gs.core.random_low = 0;
    gs.core.random_high = 0;
    for (std::uint8_t& m : f.fighter_missiles_left) m = 2;
    f.fighter_launch_countdown = 300;
    f.fighter_max_speed = 100;
}
