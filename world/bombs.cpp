// Bombs: the predicted impact point, the fall and explosion counters, and
// the impact that destroys the first live object near the point.
#include "core/fixed_point.h"
#include "world/weapons.h"

namespace {

constexpr std::uint16_t kDamageHalfWidth = 3000;

// Offset of the impact point along one axis: the integer part of R times
// the magnitude of the sine or cosine, with that sine's or cosine's sign.
std::int32_t axis_offset(SmFixed range, SmFixed trig) {
    const std::int32_t off = sm_integer(fx_mul(range, trig & ~kSmSign));
    return sm_negative(trig) ? -off : off;
}

// A bomb released now: where it would land.
void bomb_aim() {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const SmFixed* att = gs.flight.attitude.entries;
    const SmFixed sin_p = att[0];
    const SmFixed sin_h = att[4];
    const SmFixed cos_h = att[5];
    const std::uint32_t v = p.speed >> 8;

    const std::int32_t fall = sm_integer(fx_mul(sin_p & ~kSmSign, sm_make(false, static_cast<std::uint16_t>(8 * v), 0)));
    std::int32_t h = sm_negative(sin_p) ? p.altitude + fall : p.altitude - fall;
    // Below the fall term (a steep dive close to the ground) the bomb lands
    // under the jet; a range beyond the 15-bit integer part is held at its
    // largest value.
    if (h < 0) h = 0;
    std::uint64_t range = (static_cast<std::uint64_t>(h) * v) << 13;  // (h / 8) v, 16.16
    if (range > 0x7FFFFFFFu) range = 0x7FFFFFFFu;
    const auto r = static_cast<SmFixed>(range);

    const std::uint32_t x = p.x + static_cast<std::uint32_t>(axis_offset(r, sin_h));
    const std::uint32_t z = p.z + static_cast<std::uint32_t>(axis_offset(r, cos_h));
    WeaponsState& w = gs.world.weapons_state;
    w.bomb_impact[0] = static_cast<std::uint16_t>(x >> 16);
    w.bomb_impact[1] = static_cast<std::uint16_t>(x);
    w.bomb_impact[2] = static_cast<std::uint16_t>(z >> 16);
    w.bomb_impact[3] = static_cast<std::uint16_t>(z);
    WorldObject& scratch = gs.world.world_area.world_objects[49];
    scratch.x = x;
    scratch.z = z;
    w.bomb_sight_valid = 1;
}

// The low word lies in [centre - 3000, centre + 3000), both bounds taken
// modulo 65536: a window that wraps holds nothing.
bool in_damage_window(std::uint32_t pos, std::uint16_t high, std::uint16_t low) {
    if (static_cast<std::uint16_t>(pos >> 16) != high) return false;
    const auto lo = static_cast<std::uint16_t>(low - kDamageHalfWidth);
    const auto hi = static_cast<std::uint16_t>(low + kDamageHalfWidth);
    const auto at = static_cast<std::uint16_t>(pos);
    return at >= lo && at < hi;
}

}  // namespace

void bomb_update() {
    WeaponsState& w = gs.world.weapons_state;
    std::uint8_t& fall = gs.world.bomb_fall_counter;
    if (w.explosion_countdown != 0) {
        w.explosion_countdown = static_cast<std::uint8_t>(w.explosion_countdown - 1);
        if (w.explosion_countdown == 0) bomb_impact_resolve();
        return;
    }
    if (fall != 0) {
        fall = static_cast<std::uint8_t>(fall - 1);
        if (fall == 3) w.explosion_countdown = 8;
        return;
    }
    const std::uint8_t roll = static_cast<std::uint8_t>(gs.flight.player_aircraft.roll >> 8);
    if (roll < 0x3F || roll >= 0xC0) bomb_aim();
}

void bomb_marker_draw() {
    const ScreenPoint& s = gs.view.screen_table[49];
    if (screen_point_hidden(s)) {
        weapons_line(160, 50, 160, 35);
        weapons_line(155, 35, 165, 35);
        return;
    }
    int x = s.x + 160;
    int y = s.y + 50;
    if (x <= 90) x = 92;
    else if (x >= 230) x = 228;
    if (y >= 96) y = 94;
    else if (y <= 0) y = 2;
    weapons_line(160, 50, x, y);
    weapons_line(x - 5, y, x + 5, y);
}

void bomb_impact_resolve() {
    const std::uint16_t* at = gs.world.weapons_state.bomb_impact;
    WorldObject* objs = gs.world.world_area.world_objects;
    for (int i = 12; i <= 39; ++i) {
        WorldObject& o = objs[i];
        if (hit_points(o) == 0) continue;
        if (!in_damage_window(o.x, at[0], at[1]) || !in_damage_window(o.z, at[2], at[3])) continue;
        o.state = 0;
        ground_target_destroyed(i);
        return;
    }
    gs.instruments.miss_msg_timer = 15;
}
