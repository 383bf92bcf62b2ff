// The steering line toward the called supply point, and "OVER GS" while the
// jet is above its pad.
#include "world/weapons.h"

namespace {

constexpr std::uint32_t kPadHalfWidth = 0xFC0;  // 4032

// centre - 4032 < pos <= centre + 4032, with the high word of pos equal to
// the high words of both bounds: a pad across a multiple of 65536 never
// counts.
bool over_pad_axis(std::uint32_t pos, std::uint32_t centre) {
    const std::uint32_t lo = centre - kPadHalfWidth;
    const std::uint32_t hi = centre + kPadHalfWidth;
    if ((pos >> 16) != (lo >> 16) || (pos >> 16) != (hi >> 16)) return false;
    return (pos & 0xFFFF) > (lo & 0xFFFF) && (pos & 0xFFFF) <= (hi & 0xFFFF);
}

}  // namespace

void gs_pointer_update() {
    const ScreenPoint& s = gs.view.screen_table[49];
    if (screen_point_hidden(s)) {
        weapons_line(160, 50, 160, 35);
    } else {
        int x = s.x + 160;
        if (x <= 90) x = 92;
        else if (x >= 230) x = 228;
        weapons_line(160, 50, x, 20);
    }
    WeaponsState& w = gs.world.weapons_state;
    const GsPad& pad = gs.world.world_area.gs_pads[w.gs_pointer_index & 3];
    const PlayerAircraft& p = gs.flight.player_aircraft;
    w.over_gs_timer = over_pad_axis(p.x, pad.x) && over_pad_axis(p.z, pad.z) ? 15 : 0;
}
