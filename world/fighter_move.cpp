// One frame of a fighter's flight: speed, altitude limits, turn, then a step
// from the movement table along its heading.
#include "core/game_state.h"
#include "world/fighters.h"

namespace {

constexpr std::uint16_t kCeiling = 0x7800;  // 30720
constexpr std::uint16_t kFloorTest = 0x2850;
constexpr std::uint16_t kFloor = 0x284F;

void speed_step(EnemyFighter& e, std::uint8_t max_speed) {
    if (e.speed_change >= 0) {
        if (e.speed < max_speed) e.speed = static_cast<std::uint8_t>(e.speed + e.speed_change);
        else e.speed = max_speed;
    } else if (e.speed >= 80) {
        e.speed = static_cast<std::uint8_t>(e.speed + e.speed_change);
    }
}

}  // namespace

void fighter_move(int fighter) {
    EnemyFighter& e = gs.world.world_area.enemy_fighters[fighter];
    WorldObject& o = gs.world.world_area.world_objects[kFirstFighterObject + fighter];

    speed_step(e, gs.world.fighter_state.fighter_max_speed);

    // The spare word is the high word of the fighter's altitude.
    if (o.spare != 0 || o.altitude >= kCeiling) {
        o.altitude = kCeiling;
        o.spare = 0;
    } else if (o.altitude < kFloorTest) {
        o.altitude = kFloor;
    }

    e.heading = static_cast<std::uint8_t>(e.heading + e.turn_step);

    // Speeds below 32 have no row of their own (play never gets there; only
    // a loaded image can): they move like the slowest row.
    const int row = e.speed < 32 ? 0 : (e.speed >> 5) - 1;
    const std::uint8_t step = fighter_step_table[row][(e.heading >> 2) & 0x0F];
    const int a = step & 0x0F;
    const int b = step >> 4;
    int dx = 0, dz = 0;
    switch (e.heading >> 6) {
        case 0: dx = a; dz = b; break;
        case 1: dx = b; dz = -a; break;
        case 2: dx = -a; dz = -b; break;
        default: dx = -b; dz = a; break;
    }
    o.x = static_cast<std::uint32_t>(o.x + static_cast<std::uint32_t>(48 * dx));
    o.z = static_cast<std::uint32_t>(o.z + static_cast<std::uint32_t>(48 * dz));
    const std::uint32_t alt = (static_cast<std::uint32_t>(o.spare) << 16) | o.altitude;
    const std::uint32_t climbed = alt + static_cast<std::uint32_t>(12 * e.climb_step);
    o.altitude = static_cast<std::uint16_t>(climbed);
    o.spare = static_cast<std::uint16_t>(climbed >> 16);
}
