// Report lines about this subsystem's state, for the headless runner.
#include "core/game_state.h"
#include "core/report.h"

// "message" is the MessageId on the message line (instruments/messages.h:
// 0 nothing printed yet, 1 blank, 2 MISS ... 14 TARGET AQUIRED), then every
// message timer in the order of the message scan.
void instruments_report(ReportLines& out) {
    const auto& in = gs.instruments;
    out.emplace_back("message", in.last_message);
    out.emplace_back("msg_miss", in.miss_msg_timer);
    out.emplace_back("msg_select_gs", in.select_gs_msg_timer);
    out.emplace_back("msg_block", gs.world.block_msg_timer);
    out.emplace_back("msg_foftrak_weak", in.foftrak_weak_timer);
    out.emplace_back("msg_chaff", in.chaff_msg_timer);
    out.emplace_back("msg_flares", in.flares_msg_timer);
    out.emplace_back("msg_too_slow", gs.flight.too_slow_timer);
    out.emplace_back("msg_too_fast", gs.flight.too_fast_timer);
    out.emplace_back("msg_enemy_radar", gs.world.threat_state.enemy_radar_timer);
    out.emplace_back("msg_missile_alert", gs.world.threat_state.missile_alert_timer);
    out.emplace_back("msg_collision", in.mountain_warning_timer);
    out.emplace_back("msg_over_gs", gs.world.weapons_state.over_gs_timer);
    out.emplace_back("msg_target_acquired", gs.view.lock_view_state.target_acquired_timer);
    out.emplace_back("msg_score", gs.frontend.score_display_timer);
    out.emplace_back("panel_dirty", gs.flight.player_aircraft.panel_dirty);
    out.emplace_back("stores_window", gs.flight.player_aircraft.stores_window);
}
