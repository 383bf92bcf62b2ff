// Showing the finished frame: the view buffer copied to screen lines 0..109
// after the vertical retrace, or the whole screen blanked by g.
#include <cstring>

#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display_cga/render_segment.h"

namespace {

constexpr std::uint16_t kCgaStatus = 0x3DA;
constexpr std::uint8_t kVerticalRetrace = 0x08;
// The pause of 1500 turns of an empty counting loop after the retrace.
constexpr pc::Nanos kRetracePauseNs = 1500 * 3500;
// A working adapter shows a retrace every frame; a card that never does must
// not hold the game for ever.
constexpr long kMaxStatusReads = 1000000;

// Status reads until the retrace bit reads `set` (at most kMaxStatusReads).
void wait_for_retrace_bit(bool set) {
    machine().in8_until(kCgaStatus, kVerticalRetrace, set ? kVerticalRetrace : 0, kMaxStatusReads);
}

void wait_while_retrace() { wait_for_retrace_bit(false); }

void copy_bank(std::uint16_t bank, std::uint32_t screen_off) {
    const std::uint16_t src = static_cast<std::uint16_t>(bank - (gs.display.shake_flag ? rs::kShakeMarginBytes : 0));
    std::memcpy(cga::screen() + screen_off, render_segment.data() + src, rs::kBankBytes);
}

}  // namespace

void retrace_end_wait() {
    wait_for_retrace_bit(true);
    wait_while_retrace();
}

void frame_present() {
    DisplayData& d = gs.display;
    const FlightFlags& f = gs.flight.flight_flags;
    if (f.g_effect == 0xFF) {
        if (f.g_blackout == 0xFF)
            screen_fill_colour0();
        else
            screen_fill_colour2();
        d.screen_blanked = 0xFF;
        return;
    }
    if (d.screen_blanked == 0xFF) {
        d.screen_blanked = 0;
        gs.flight.player_aircraft.panel_dirty = 0xFF;
        cockpit_picture_show();
    }
    retrace_end_wait();
    machine().busy_wait(kRetracePauseNs);
    copy_bank(rs::kViewEven, 0);
    wait_while_retrace();
    machine().busy_wait(kRetracePauseNs);
    copy_bank(rs::kViewOdd, cga::kOddBank);
}
