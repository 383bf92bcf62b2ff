// The fighters' launch step: one shared count-down; at 0 the current
// fighter fires the enemy missile if it has one left. A live missile is
// flown one step instead.
#include "core/game_state.h"
#include "core/random.h"
#include "world/fighters.h"
#include "world/world.h"

namespace {

constexpr int kPracticeChoice = 5;
constexpr int kEnemyMissileObject = 13;

}  // namespace

void fighter_missile_countdown() {
    if (gs.frontend.game_options.simulation_choice[kPracticeChoice] == 0xFF) return;
    FighterState& f = gs.world.fighter_state;
    ThreatState& t = gs.world.threat_state;
    if (t.enemy_missile_life != 0) {
        f.fighter_launch_countdown = 300;
        enemy_missile_fly();
        return;
    }
    if (--f.fighter_launch_countdown != 0) return;

    const int i = f.current_fighter;
    if (f.fighter_missiles_left[i] == 0) {
        f.fighter_launch_countdown = 2000;
        return;
    }
    --f.fighter_missiles_left[i];
    t.enemy_missile_life = 0xFF;
    WorldObject* objs = gs.world.world_area.world_objects;
    objs[kEnemyMissileObject].x = objs[kFirstFighterObject + i].x;
    objs[kEnemyMissileObject].z = objs[kFirstFighterObject + i].z;
    t.enemy_missile_type = static_cast<std::uint8_t>(random_next() & 1);
    f.fighter_launch_countdown = 300;
    enemy_missile_fly();
}
