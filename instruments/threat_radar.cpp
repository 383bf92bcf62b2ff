// The threat radar scope: one blip for the chosen enemy fighter and one for
// the enemy missile, at their bearing and range, each with a bar of its
// relative altitude beside the scope. Blips and bar tips are XOR dots,
// erased by drawing them again at the remembered place.
#include "core/build.h"
#include "core/game_state.h"
#include "display/display.h"
#include "instruments/instruments.h"
#include "instruments/threat_scope.h"

namespace {

constexpr int kBarDots = 16;
constexpr int kMissileOffsetMax = 36;
constexpr int kFirstFighter = 15;
constexpr int kLastFighter = 17;
constexpr int kEnemyMissile = 13;

bool at(const ScopePoint& a, const ScopePoint& b) { return a.x == b.x && a.y == b.y; }

void cursor(int x, int y) {
    gs.display.map_cursor.map_cursor_x = static_cast<std::uint16_t>(x);
    gs.display.map_cursor.map_cursor_y = static_cast<std::uint16_t>(y);
}

void clear_dot(int x, int y) {
    gs.display.map_erase_dot.map_erase_x = static_cast<std::uint16_t>(x);
    gs.display.map_erase_dot.map_erase_y = static_cast<std::uint16_t>(y);
    scope_clear_pixel();
}

void xor_dot(int x, int y, int colour) {
    cursor(x, y);
    if (colour == 2) scope_plot_xor2();
    else scope_plot_xor1();
}

void or_dot(int x, int y, int colour) {
    cursor(x, y);
    if (colour == 2) scope_plot_or2();
    else scope_plot_or1();
}

void fighter_blip_xor(const ScopePoint& p) {
    xor_dot(p.x, p.y, 2);
    xor_dot(p.x - 2, p.y + 1, 2);
    xor_dot(p.x, p.y + 1, 2);
    xor_dot(p.x + 2, p.y + 1, 2);
}

// Clears `count` dots of a bar column from `first` on, one line a dot in
// direction `dir` (-1 up, +1 down).
void clear_run(int column, int first, int count, int dir) {
    for (int i = 0; i < count; ++i) clear_dot(column, first + dir * i);
}

int above_start() { return kScope.centre_line - 1; }
int below_start() { return kScope.centre_line + 1; }

void clear_bar(int column) {
    clear_run(column, above_start(), kScope.clear_dots, -1);
    clear_run(column, below_start(), kScope.clear_dots, +1);
}

// Bar length in steps of 512 units of altitude difference, 8 at most.
int bar_steps(std::uint16_t target, std::uint16_t jet) {
    const int d = target > jet ? target - jet : jet - target;
    return d >= 4096 ? 8 : d >> 9;
}

// A bar of `dots` dots from the centre in direction `dir`, its tip at
// `tip_x` beside the last dot drawn (the centre line for no dots). The other
// side is cleared first; after the bar, the rest of its side up to the
// bar's full length `full` (and the scope's wider clearing margin, if any).
void bar_draw(int column, int colour, int dir, int dots, int full, std::uint16_t tip_x, ScopePoint& tip) {
    const int first = dir < 0 ? above_start() : below_start();
    clear_run(column, dir < 0 ? below_start() : above_start(), kScope.clear_dots, -dir);
    xor_dot(tip.x, tip.y, colour);
    int last = kScope.centre_line;
    for (int i = 0; i < dots; ++i) {
        last = first + dir * i;
        or_dot(column, last, colour);
    }
    tip = ScopePoint{tip_x, static_cast<std::uint16_t>(last)};
    xor_dot(tip.x, tip.y, colour);
    clear_run(column, first + dir * dots, full - dots + (kScope.clear_dots - kBarDots), dir);
}

// The blip's place: sideways by 4 per 2048 units of horizontal distance
// (limited), up by 1 per 2048 units ahead, down as much behind.
ScopePoint blip_place(const ScopePoint& home, const CameraVector& v, int offset_max) {
    int dx = 4 * (v.horizontal >> 11);
    if (dx > offset_max) dx = offset_max;
    const int dy = v.depth >> 11;
    const int x = v.horizontal_sign == 0 ? home.x + dx : home.x - dx;
    const int y = v.depth_sign == 0 ? home.y - dy : home.y + dy;
    return ScopePoint{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
}

void fighter_part() {
    ScopePoint& blip = gs.world.fighter_blip;
    if (!at(blip, kScope.fighter_home)) {
        fighter_blip_xor(blip);
        blip = kScope.fighter_home;
    }
    const std::uint16_t altitude = gs.flight.player_aircraft.altitude;
    if (altitude < 10000 || altitude >= 32000) return;
    int winner = kFirstFighter;
    std::uint32_t best = 0;
    for (int i = kFirstFighter; i <= kLastFighter; ++i) {
        const CameraVector& v = gs.view.camera_table[i];
        const std::uint32_t value = v.depth_sign == kOutOfRange ? 0u : std::uint32_t{v.depth} + v.horizontal;
        if (value > best) {
            best = value;
            winner = i;
        }
    }
    if (best == 0) {
        clear_bar(kScope.fighter_column);
        return;
    }
    radar_altitude_bar_fighter(winner);
    blip = blip_place(kScope.fighter_home, gs.view.camera_table[winner], kScope.fighter_offset_max);
    fighter_blip_xor(blip);
}

void missile_part() {
    ThreatState& t = gs.world.threat_state;
    if (!at(t.missile_blip, kScope.missile_home)) {
        xor_dot(t.missile_blip.x, t.missile_blip.y, 1);
        t.missile_blip = kScope.missile_home;
    }
    if (t.enemy_missile_life == 0) {
        clear_bar(kScope.missile_column);
        return;
    }
    radar_altitude_bar_missile();
    t.missile_blip = blip_place(kScope.missile_home, gs.view.camera_table[kEnemyMissile], kMissileOffsetMax);
    xor_dot(t.missile_blip.x, t.missile_blip.y, 1);
}

}  // namespace

void threat_radar_update() {
    // From two hits on, the fighter part stays as last drawn.
    if (gs.world.hits_taken < 2) fighter_part();
    missile_part();
}

void radar_altitude_bar_fighter(int object) {
    const std::uint16_t jet = gs.flight.player_aircraft.altitude;
    const std::uint16_t target = gs.world.world_area.world_objects[object].altitude;
    const int steps = bar_steps(target, jet);
    const int dir = target > jet ? -1 : +1;
    bar_draw(kScope.fighter_column, 2, dir, 2 * steps, kBarDots, static_cast<std::uint16_t>(kScope.fighter_column + 2),
             gs.world.threat_state.fighter_bar_tip);
}

void radar_altitude_bar_missile() {
    const std::uint16_t jet = gs.flight.player_aircraft.altitude;
    const std::uint16_t target = gs.world.world_area.world_objects[kEnemyMissile].altitude;
    const int steps = bar_steps(target, jet);
    const std::uint16_t tip_x = static_cast<std::uint16_t>(kScope.missile_column - 2);
    ScopePoint& tip = gs.world.threat_state.missile_bar_tip;
    // Above the jet the bar points down, at most 8 dots; else up, as the fighter's.
    if (target > jet) bar_draw(kScope.missile_column, 1, +1, steps, kBarDots / 2, tip_x, tip);
    else bar_draw(kScope.missile_column, 1, -1, 2 * steps, kBarDots, tip_x, tip);
}
