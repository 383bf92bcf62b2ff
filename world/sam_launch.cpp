// SAM launches: between altitude 2000 and 10000 the SAM sites near the jet
// count a search delay and then a launch delay down; the site that ends the
// launch delay launches the enemy missile (world object 13).
#include "core/game_state.h"
#include "world/world.h"

namespace {

constexpr int kFirstSam = 21;
constexpr int kLastSam = 27;
constexpr int kEnemyMissile = 13;
constexpr int kPracticeChoice = 5;

}  // namespace

void sam_launch_check() {
    if (gs.frontend.game_options.simulation_choice[kPracticeChoice] == 0xFF) return;
    const std::uint16_t altitude = gs.flight.player_aircraft.altitude;
    if (altitude >= 10000) return;
    ThreatState& t = gs.world.threat_state;
    if (t.enemy_missile_life != 0) {
        // Below the air war every enemy missile counts as radar-guided.
        t.enemy_missile_type = 0;
        enemy_missile_fly();
        return;
    }
    if (altitude < 2000) return;
    const std::uint16_t range = static_cast<std::uint16_t>(3 * altitude);
    WorldObject* objects = gs.world.world_area.world_objects;
    for (int i = kFirstSam; i <= kLastSam; ++i) {
        t.sam_index = static_cast<std::uint16_t>(i);
        const CameraVector& v = gs.view.camera_table[i];
        if (v.depth_sign == kOutOfRange || v.depth > range || v.horizontal > range) continue;
        if (--t.sam_search_delay != 0) continue;
        t.enemy_radar_timer = 15;
        if (--t.sam_launch_delay != 0) {
            t.sam_search_delay = 1;
            continue;
        }
        objects[kEnemyMissile].x = objects[i].x;
        objects[kEnemyMissile].z = objects[i].z;
        t.enemy_missile_life = 255;
        t.enemy_missile_type = 0;
        enemy_missile_fly();
        return;
    }
}
