// Report lines about the flight model's state, for the headless runner
// (position, attitude and controls are in the core's lines).
#include "core/game_state.h"
#include "core/report.h"

// Appends name and value pairs to the caller's list and changes no game state. speed_word is the
// whole 16-bit word, while fuel_gauge is the high byte of the fuel alone. The last_step values are
// kept as unsigned magnitudes with the sign in a separate flag, so the sign is put back here: 400
// with step_x_negative set is reported as -400.
void flight_report(ReportLines& out) {
    const FlightData& f = gs.flight;
    const PlayerAircraft& p = f.player_aircraft;
    out.emplace_back("stalled", f.stalled);
    out.emplace_back("overspeed", f.overspeed_warning);
    out.emplace_back("refuelling", f.refuelling);
    out.emplace_back("shake_request", f.shake_request);
    out.emplace_back("too_slow_timer", f.too_slow_timer);
    out.emplace_back("too_fast_timer", f.too_fast_timer);
    out.emplace_back("vertical_speed", p.vertical_speed);
    out.emplace_back("hover_drift", p.hover_drift);
    out.emplace_back("hover_reverse", f.flight_flags.hover_reverse);
    out.emplace_back("inverted", f.flight_flags.inverted);
    out.emplace_back("g_effect", f.flight_flags.g_effect);
    out.emplace_back("g_blackout", f.flight_flags.g_blackout);
    out.emplace_back("speed_word", p.speed);
    out.emplace_back("altitude_fraction", p.altitude_fraction);
    out.emplace_back("fuel_gauge", p.fuel.high);
    out.emplace_back("last_step_x", f.flight_flags.step_x_negative ? -p.last_step_x : p.last_step_x);
    out.emplace_back("last_step_z", f.flight_flags.step_z_negative ? -p.last_step_z : p.last_step_z);
}
