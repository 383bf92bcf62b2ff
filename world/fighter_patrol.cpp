// A fighter out of the fight flies to a circling point in the jet's block
// and circles there. Block x covers two high words of x; the circling point
// sits halfway up the block's z high word, at about three eighths or five
// eighths of its width, by which half of its own z unit the fighter is in.
#include "core/game_state.h"
#include "world/fighters.h"

namespace {

std::uint8_t hi8(std::uint32_t v) { return static_cast<std::uint8_t>(v >> 16); }
std::uint16_t lo16(std::uint32_t v) { return static_cast<std::uint16_t>(v); }

// A course byte, or -1 when the fighter is at the circling point's latitude
// and longitude (then only the arrival test runs).
int course_for(const WorldObject& o, std::uint8_t X, std::uint8_t Z) {
    const std::uint8_t xh = hi8(o.x), zh = hi8(o.z);
    const std::uint16_t xl = lo16(o.x), zl = lo16(o.z);
    const bool upper = zl >= 0x7FFF;
    const std::uint8_t target_x = upper ? static_cast<std::uint8_t>((X & 0xFE) + 1)
                                        : static_cast<std::uint8_t>(X & 0xFE);
    if (xh > target_x) return 0xC0;
    if (xh < target_x) return 0x40;
    if (zh > Z) return 0x80;
    if (zh < Z) return 0x00;
    if (upper) {
        if (xl < 0x3E80) return 0x40;
        if (xl <= 0x4267) return zl >= 0x831F ? 0x80 : -1;
        return 0xC0;
    }
    if (xl >= 0xC37F) return 0xC0;
    if (xl >= 0xBD97) return zl >= 0x7E0B ? -1 : 0x00;
    return 0x40;
}

void arrival_test(int fighter, const WorldObject& o, std::uint8_t X, std::uint8_t Z) {
    FighterState& f = gs.world.fighter_state;
    EnemyFighter& e = gs.world.world_area.enemy_fighters[fighter];
    if ((hi8(o.x) & 0xFE) == (X & 0xFE) && hi8(o.z) == Z) {
        f.fighter_patrol_arrived[fighter] = 1;
        e.speed = 70;
        e.climb_step = 0;
        e.speed_change = 0;
        e.turn_step = 2;  // circles
    } else {
        f.fighter_patrol_arrived[fighter] = 0;
    }
}

}  // namespace

void fighter_patrol(int fighter) {
    FighterState& f = gs.world.fighter_state;
    EnemyFighter& e = gs.world.world_area.enemy_fighters[fighter];
    WorldObject& o = gs.world.world_area.world_objects[kFirstFighterObject + fighter];
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const std::uint8_t X = hi8(p.x), Z = hi8(p.z);

    if (f.fighter_patrol_arrived[fighter] == 0) {
        // One high-word step a frame back toward the positive quadrant.
        if (o.x & 0x80000000u) o.x += 0x10000;
        if (o.z & 0x80000000u) o.z += 0x10000;
        const int h = course_for(o, X, Z);
        if (h >= 0) {
            f.fighter_patrol_arrived[fighter] = 0;
            e.speed = 180;
            e.climb_step = 0;
            e.speed_change = 0;
            e.heading = static_cast<std::uint8_t>(h);
            e.turn_step = 0;
            return;
        }
    }
    arrival_test(fighter, o, X, Z);
}
