// The incoming-missile attack: every 1400 frames in the air war a missile is
// shown coming at the cockpit; unless the roll keys dodged it, it costs one
// hit, and the fourth hit ends the flight.
#include "core/core.h"
#include "core/game_state.h"
#include "display/display.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kAttackInterval = 1400;
constexpr std::uint16_t kNotDodged = 0xA0;
constexpr std::uint8_t kEndEnemyFire = 8;

// The hit's damage mark on the panel: one lamp box of the row on line BFh.
void damage_mark(std::uint16_t hits) {
    LampRect& r = gs.display.lamp_rect;
    r.lamp_rect_lines = 8;
    r.lamp_rect_width = 4;
    r.lamp_rect_x = static_cast<std::uint16_t>(0x1E4 + 32 * (hits - 1));
    panel_rect_swap_colours(0xBF);
}

}  // namespace

void enemy_missile_attack() {
    LockViewState& L = gs.view.lock_view_state;
    WorldData& w = gs.world;
    if (L.incoming_missile_step == 0) {
        if (--w.incoming_attack_countdown == 0) {
            if (gs.flight.player_aircraft.altitude >= 10000) L.incoming_missile_step = 1;
            w.incoming_attack_countdown = kAttackInterval;
        }
    }
    if (L.incoming_missile_step == 13) w.weapons_state.noise_counter = 16;
    if (L.incoming_missile_step == 16 && L.incoming_missile_x == kNotDodged) {
        w.hits_taken = static_cast<std::uint16_t>(w.hits_taken + 1);
        if (w.hits_taken == 4) gs.flight.end_reason = kEndEnemyFire;
        damage_mark(w.hits_taken);
        hit_noise();
    }
}
