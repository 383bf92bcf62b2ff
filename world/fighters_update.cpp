// Once a frame: each fighter's state from the last view pass, then its
// behaviour: patrol (below the air war or out of range), wander (in front of
// the jet) or attack (behind it).
#include "core/game_state.h"
#include "world/fighters.h"
#include "world/world.h"

namespace {

std::uint8_t state_from_view(int object) {
    const std::uint16_t sign = gs.view.camera_table[object].depth_sign;
    if (sign == kOutOfRange) return 0;
    return sign == 0 ? 1 : 0xFF;
}

// A cruising fighter more than about a quarter turn off the jet's heading
// takes the jet's heading.
void heading_snap(EnemyFighter& e) {
    const std::uint8_t p = static_cast<std::uint8_t>(gs.flight.player_aircraft.heading >> 8);
    const std::uint8_t f = e.heading;
    const bool stays = f > p ? static_cast<std::uint8_t>(p + 0x40) >= f
                             : static_cast<std::uint8_t>(p - 0x40) < f;
    if (!stays) e.heading = p;
}

}  // namespace

void fighters_update() {
    EnemyFighter* fighters = gs.world.world_area.enemy_fighters;
    for (int i = 2; i >= 0; --i) fighters[i].state = state_from_view(kFirstFighterObject + i);
    gs.world.fighter_state.fighter_max_speed = 100;
    const bool ground_war = gs.flight.player_aircraft.altitude < 10000;
    for (int i = 2; i >= 0; --i) {
        const std::uint8_t s = fighters[i].state;
        if (ground_war || s == 0) {
            fighter_patrol(i);
            fighter_move(i);
        } else if (s == 1) {
            fighter_wander(i);
            heading_snap(fighters[i]);
            fighter_move(i);
        } else if (fighter_attack(i)) {
            fighter_move(i);
        }
    }
}
