// The landing pads: a jet standing still on one with the engine at idle is
// refuelled, re-armed and repaired; on open ground it must not roll fast.
#include "core/game_state.h"
#include "display/display.h"
#include "flight/end_reason.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "frontend/frontend.h"

namespace {

constexpr std::uint32_t kPadHalf = 0xFC0;

// lo < v <= hi on the low words, with both limits in v's 64K block: a pad
// straddling a block boundary holds nothing on that axis.
bool inside_axis(std::uint32_t v, std::uint32_t centre) {
    const std::uint32_t lo = centre - kPadHalf;
    const std::uint32_t hi = centre + kPadHalf;
    if ((lo >> 16) != (v >> 16) || (hi >> 16) != (v >> 16)) return false;
    const std::uint16_t lv = static_cast<std::uint16_t>(v);
    return static_cast<std::uint16_t>(lo) < lv && lv <= static_cast<std::uint16_t>(hi);
}

// The damage marks are boxes of 4 bytes from byte 60 of the last panel
// lines; only marks 1 to 5 lie on the screen line.
constexpr std::uint16_t kLastMarkOnLine = 5;

void damage_marks_remove() {
    LampRect& r = gs.display.lamp_rect;
    std::uint16_t m = gs.world.hits_taken;
    if (m > kLastMarkOnLine) m = kLastMarkOnLine;
    for (; m >= 1; --m) {
        r.lamp_rect_lines = 8;
        r.lamp_rect_width = 4;
        r.lamp_rect_x = static_cast<std::uint16_t>(484 + 32 * (m - 1));
        panel_rect_swap_colours(191);
    }
}

void pad_service() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    refuel_step();
    p.missiles = 2;
    p.bombs = 3;
    p.gun_ammo = 0xFE;
    gs.world.weapons_state.chaff_count = 9;
    gs.world.weapons_state.flare_count = 9;
    damage_marks_remove();
    gs.world.hits_taken = 0;
    gs.frontend.game_options.landed_on_pad = 1;
    mission_goal_check();
}

}  // namespace

void gs_pad_check() {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const std::uint8_t S = high_byte(p.speed);
    for (const GsPad& pad : gs.world.world_area.gs_pads) {
        if (!(inside_axis(p.x, pad.x) && inside_axis(p.z, pad.z))) {
            gs.frontend.game_options.landed_on_pad = 0;
            continue;
        }
        if (S != 0) return;  // rolling on a pad: neither served nor judged
        if (gs.flight.refuelling == 1 || (high_byte(p.throttle) == 0 && gs.world.rearm_countdown == 0)) pad_service();
        return;
    }
    gs.frontend.game_options.landed_on_pad = 0;
    if (S > 10) gs.flight.end_reason = end_code(EndReason::unprepared_ground);
}
