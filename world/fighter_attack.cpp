// An engaged fighter (behind the jet, in the air war) turns onto the jet's
// heading and altitude; one that flies exactly the jet's heading far enough
// from home latches onto its tail until the nozzles swing down.
#include "core/game_state.h"
#include "world/fighters.h"

namespace {

constexpr std::uint32_t kTailDistance = 0x3200;  // 12800

// Puts the fighter 12800 units behind the jet, by the jet's heading quarter.
void sit_on_tail(WorldObject& o) {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    o.altitude = p.altitude;
    o.x = p.x;
    o.z = p.z;
    switch ((static_cast<std::uint16_t>(p.heading + 0x2000) >> 14) & 3) {
        case 0: o.z -= kTailDistance; break;
        case 1: o.x -= kTailDistance; break;
        case 2: o.z += kTailDistance; break;
        default: o.x += kTailDistance; break;
    }
}

}  // namespace

bool fighter_attack(int fighter) {
    FighterState& f = gs.world.fighter_state;
    EnemyFighter& e = gs.world.world_area.enemy_fighters[fighter];
    WorldObject& o = gs.world.world_area.world_objects[kFirstFighterObject + fighter];
    const PlayerAircraft& p = gs.flight.player_aircraft;
    f.current_fighter = static_cast<std::uint16_t>(fighter);

    if (f.fighter_ready[fighter] == 1) {
        if (p.nozzle == 90 || p.nozzle == 45) {
            f.fighter_ready[fighter] = 0;  // shaken off
        } else {
            sit_on_tail(o);
            fighter_missile_countdown();
            fighter_missile_countdown();
            return false;
        }
    }

    const std::uint8_t jet_heading = static_cast<std::uint8_t>(p.heading >> 8);
    const std::uint8_t d = static_cast<std::uint8_t>(e.heading - jet_heading);
    if (d == 0) {
        // PILOT 3, COMMANDER 2, ACE 1: blocks this far out (x + z) let it latch.
        const std::uint8_t t = static_cast<std::uint8_t>((gs.frontend.game_options.skill_level & 3) ^ 3);
        const BlockPos& b = gs.world.current_block;
        if (t < static_cast<std::uint8_t>(b.x + b.z)) f.fighter_ready[fighter] = 1;
    } else if (d <= 0xDF) {
        e.heading = jet_heading;
    } else {
        e.turn_step = -3;
    }

    e.climb_step = (o.altitude >> 8) < (p.altitude >> 8) ? 0x20 : -0x20;
    e.speed_change = 2;
    fighter_missile_countdown();
    return true;
}
