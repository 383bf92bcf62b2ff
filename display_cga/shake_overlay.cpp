// The view shake and the canopy overlay with its roll marks.
#include <cstring>

#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display/shared_steps.h"
#include "display_cga/render_segment.h"
#include "display_cga/roll_marks.h"

void shake_update() {
    shake_phase_step();
}

namespace {

// target word := (target word AND mask word) OR picture word, over one bank;
// the target lies 5 bank lines early on a shaken frame.
// The banks lie well inside the segment, so the bytes are combined eight at a
// time (the same result as byte by byte).
void overlay_bank(std::uint16_t bank, const std::uint8_t* mask, const std::uint8_t* picture) {
    const std::uint16_t t = static_cast<std::uint16_t>(bank - (gs.display.shake_flag ? rs::kShakeMarginBytes : 0));
    static_assert(rs::kViewOdd + rs::kBankBytes <= 0x10000 && rs::kBankBytes % 8 == 0);
    std::uint8_t* out = render_segment.data() + t;
    for (int i = 0; i < rs::kBankBytes; i += 8) {
        std::uint64_t o, m, p;
        std::memcpy(&o, out + i, 8);
        std::memcpy(&m, mask + i, 8);
        std::memcpy(&p, picture + i, 8);
        o = (o & m) | p;
        std::memcpy(out + i, &o, 8);
    }
}

}  // namespace

void cockpit_overlay_apply() {
    const DisplayData& d = gs.display;
    overlay_bank(rs::kViewEven, d.overlay_mask, d.cockpit_picture);
    overlay_bank(rs::kViewOdd, d.overlay_mask + rs::kBankBytes, d.cockpit_picture + cga::kBankBytes);
    roll_marks_draw();
}

void roll_marks_draw() {
    const int step = (gs.flight.player_aircraft.roll >> 8) >> 3;
    for (int k = 0; k < 3; ++k) {
        const RollMarkEntry& e = roll_marks[(step + 8 * k) & 31];
        for (const RollMarkPixel& p : e.pixels) {
            const std::uint16_t at = (p.offset >= 0x2000)
                                         ? static_cast<std::uint16_t>(rs::kViewOdd + p.offset - 0x2000)
                                         : static_cast<std::uint16_t>(rs::kViewEven + p.offset);
            render_segment[at] &= p.mask;
        }
    }
}
