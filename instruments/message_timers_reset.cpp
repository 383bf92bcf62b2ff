// New flight: the message timers this reset owns, the bar-gauge scratch, the
// icon blit arguments and the supply-point arrival count-down. The other
// timers are reset by their owners' new-flight routines.
#include "core/game_state.h"
#include "instruments/instruments.h"

void message_timers_reset() {
    auto& in = gs.instruments;
    in.miss_msg_timer = 0;
    in.foftrak_weak_timer = 0;
    in.select_gs_msg_timer = 0;
    in.chaff_msg_timer = 0;
    in.flares_msg_timer = 0;
    gs.world.threat_state.missile_alert_timer = 0;
    in.mountain_warning_timer = 0;
    gs.flight.too_fast_timer = 0;
    gs.flight.too_slow_timer = 0;
    gs.display.bar_gauge_scratch[0] = 0;
    gs.display.bar_gauge_scratch[1] = 0;
    gs.display.icon_blit.icon_offset = 0;
    gs.display.icon_blit.icon_width = 0;
    gs.display.icon_blit.icon_end_line = 0;
    gs.world.rearm_countdown = 0;
}
