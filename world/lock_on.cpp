// Lock-on: a fighter held near the boresight counts lock_state down to a
// lock; a held lock shows the lock box on the target and is lost when the
// target leaves the lock window.
#include "core/build.h"
#include "core/game_state.h"
#include "display/display.h"
#include "world/combat_shapes.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kLocked = 0xFF;
constexpr std::uint16_t kLockCountStart = 10;
constexpr int kFirstFighter = 15;
constexpr int kLastFighter = 17;

// View centre line and the lowest line the lock box may stand on.
constexpr int kCentreY = kHerculesBuild ? 80 : 50;
constexpr int kLockMaxY = kHerculesBuild ? 159 : 79;
constexpr int kCentreX = 160;

bool in_boresight(const ScreenPoint& p) {
    const auto y = static_cast<std::uint16_t>(p.y + 10);
    const auto x = static_cast<std::uint16_t>(p.x + 10);
    return y >= 5 && y <= 14 && x >= 5 && x <= 14;
}

}  // namespace

void lock_on_update() {
    LockViewState& L = gs.view.lock_view_state;
    const PlayerAircraft& jet = gs.flight.player_aircraft;
    if (L.player_missile_life != 0 || jet.altitude < 10000 || jet.missiles == 0) return;
    if (L.lock_state == kLocked) {
        lock_box_draw();
        return;
    }
    for (int i = kFirstFighter; i <= kLastFighter; ++i) {
        if (!in_boresight(gs.view.screen_table[i])) continue;
        // An 8-bit count: after a launch (0) the first decrement gives FFh.
        L.lock_state = static_cast<std::uint8_t>(L.lock_state - 1);
        if (L.lock_state == 0) {
            L.target_acquired_timer = 35;
            L.lock_state = kLocked;
            L.lock_target = static_cast<std::uint16_t>(i);
            lock_box_draw();
            return;
        }
    }
}

void lock_box_draw() {
    LockViewState& L = gs.view.lock_view_state;
    ControlBlock& c = gs.core.controls;
    L.missile_target = L.lock_target;
    // A target index beyond the projected records (only a damaged saved game
    // holds one) has no screen position: the lock is lost.
    const bool known = L.lock_target < kViewObjects;
    const ScreenPoint p = known ? gs.view.screen_table[L.lock_target] : ScreenPoint{kOutOfRange, kOutOfRange};
    const int line = p.y + kCentreY;
    const int column = p.x + kCentreX;
    if (p.y == static_cast<std::int16_t>(kOutOfRange) || line < 10 || line > kLockMaxY || column < 120 ||
        column > 199) {
        c.missile_armed = 0;
        L.lock_state = kLockCountStart;
        return;
    }
    const int shape = c.missile_armed == 1 ? 3 : gs.world.blink_phase;
    sprite_draw(static_cast<std::int16_t>(line), static_cast<std::int16_t>(column), combat_shape(kSetLockBox, shape));
}
