// The enemy missile (world object 13): one flight step homes it on the jet
// (or on a frozen decoy point), lets flares, chaff, the cloud layer and wing
// rocking defeat it, and ends the flight when it hits.
#include "core/core.h"
#include "core/game_state.h"
#include "world/axis_steer.h"
#include "world/world.h"

namespace {

using namespace axis_steer;

constexpr int kEnemyMissile = 13;
constexpr std::uint8_t kEndEnemyFire = 8;

enum Aim { kAimXLow, kAimXHigh, kAimZLow, kAimZHigh, kAimAltitude };

void missile_end() {
    ThreatState& t = gs.world.threat_state;
    t.evasion_count = 0;
    t.missile_decoyed = 0;
    t.enemy_missile_life = 0;
    t.missile_alert_timer = 0;
    t.sam_search_delay = 250;
    t.sam_launch_delay = 250;
}

// Four alternations of the two roll keys shake the missile off.
void wing_rocking() {
    ThreatState& t = gs.world.threat_state;
    const std::uint8_t key = (t.evasion_count & 1) == 0 ? kKeyZ : kKeyX;
    if (key_held(key)) t.evasion_count = static_cast<std::uint8_t>(t.evasion_count + 1);
    if (t.evasion_count == 8) t.missile_decoyed = 1;
}

}  // namespace

void enemy_missile_fly() {
    ThreatState& t = gs.world.threat_state;
    const PlayerAircraft& jet = gs.flight.player_aircraft;
    if (--t.enemy_missile_life == 0) return missile_end();
    if (t.enemy_missile_type == 1 && t.flare_out == 1) {
        t.missile_alert_timer = 0;
        t.missile_decoyed = 1;
    } else if (t.enemy_missile_type == 0 && t.chaff_out == 1) {
        return missile_end();
    }
    if (jet.altitude >= 10000 && jet.altitude <= 10999) return missile_end();
    if (t.missile_decoyed != 1) {
        t.missile_alert_timer = 20;
        t.enemy_missile_aim[kAimXLow] = low(jet.x);
        t.enemy_missile_aim[kAimXHigh] = high(jet.x);
        t.enemy_missile_aim[kAimZLow] = low(jet.z);
        t.enemy_missile_aim[kAimZHigh] = high(jet.z);
        t.enemy_missile_aim[kAimAltitude] = jet.altitude;
    }
    wing_rocking();
    enemy_missile_steer();

    const WorldObject& m = gs.world.world_area.world_objects[kEnemyMissile];
    const std::uint16_t* aim = t.enemy_missile_aim;
    const bool hit = close(m.x, aim[kAimXHigh], aim[kAimXLow], 650) && close(m.z, aim[kAimZHigh], aim[kAimZLow], 650) &&
                     distance(m.altitude, aim[kAimAltitude]) < 120;
    if (!hit) return;
    if (t.missile_decoyed == 1) return missile_end();  // reached the decoy point
    t.enemy_missile_life = 0;
    t.missile_decoyed = 0;
    gs.flight.end_reason = kEndEnemyFire;
}

void enemy_missile_steer() {
    const ThreatState& t = gs.world.threat_state;
    WorldObject& m = gs.world.world_area.world_objects[kEnemyMissile];
    const std::uint16_t* aim = t.enemy_missile_aim;
    m.x = axis(m.x, aim[kAimXHigh], aim[kAimXLow], 600, 600, 600);
    m.z = axis(m.z, aim[kAimZHigh], aim[kAimZLow], 600, 600, 600);
    if (distance(m.altitude, aim[kAimAltitude]) >= 100) m.altitude = toward(m.altitude, aim[kAimAltitude], 100);
}
