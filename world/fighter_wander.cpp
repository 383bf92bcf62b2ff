// A cruising fighter now and then changes its climb, speed or turn by one
// step (two in the thin air from 20064 up).
#include "core/game_state.h"
#include "core/random.h"
#include "world/fighters.h"

void fighter_wander(int fighter) {
    FighterState& f = gs.world.fighter_state;
    EnemyFighter& e = gs.world.world_area.enemy_fighters[fighter];
    const std::uint8_t c = ++f.fighter_wander_clock;
    std::int8_t* field = nullptr;
    if (c % 64 == 0) field = &e.climb_step;
    else if (c % 32 == 0) field = &e.speed_change;
    else if (c % 16 == 0) field = &e.turn_step;
    if (!field) return;

    gs.core.random_low = 0;
    gs.core.random_high = 3;
    int v = 1 - random_in_range(random_next());
    if (gs.flight.player_aircraft.altitude >= 20064) {
        v *= 2;
        f.fighter_max_speed = 150;
    }
    *field = static_cast<std::int8_t>(v);
}
