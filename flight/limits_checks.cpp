// The jet's limits once a frame: stall and overspeed warnings with the view
// shake, ground contact and its crash reasons, and the engine cut when the
// tank is empty.
#include "core/game_state.h"
#include "flight/end_reason.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "flight/flight_tables.h"

// Turns speed, altitude and attitude into warnings and an end_reason, once a frame through
// flight_limits_check. The stalled flag set here feeds back into the flight model, where it halves
// the thrust. The ground test runs after the overspeed test, so a crash reason found there
// replaces wings_ripped_off from the same frame. Each timer is set to 10 while its warning holds
// and to 0 otherwise.
void stall_warning_check() {
    FlightData& fd = gs.flight;
    const PlayerAircraft& p = fd.player_aircraft;
    if (fd.flight_flags.on_ground == kFlagOn || p.nozzle == kNozzle90) {
        fd.too_slow_timer = 0;
        return;
    }
    const std::uint8_t stall_speed = p.nozzle == kNozzle45 ? 15 : (p.flaps != 0 ? 25 : 20);
    if (high_byte(p.speed) < stall_speed) {
        fd.stalled = 1;
        fd.too_slow_timer = 10;
    } else {
        fd.stalled = 0;
        fd.too_slow_timer = 0;
    }
}

void overspeed_check() {
    FlightData& fd = gs.flight;
    const PlayerAircraft& p = fd.player_aircraft;
    const std::uint8_t S = high_byte(p.speed);
    if (p.nozzle == kNozzle90) {
        if (S >= 50) {
            fd.overspeed_warning = 1;
        } else {
            fd.shake_request = 0;
            fd.overspeed_warning = 0;
        }
    } else if (p.gear_up == 0) {
        // With the gear down the warning starts at 50 and the view shake only at 70.
        fd.shake_request = S >= 70 ? 0xFFFF : 0;
        fd.overspeed_warning = S >= 50 ? 1 : 0;
    } else {
        fd.shake_request = 0;
        if (S >= 180) fd.end_reason = end_code(EndReason::wings_ripped_off);
        if (S >= 160) {
            fd.overspeed_warning = 1;
        } else if (high_byte(p.throttle) >= 0xF0) {
            fd.shake_request = 0xFFFF;
            fd.overspeed_warning = 1;
        } else {
            fd.overspeed_warning = 0;
        }
    }
    fd.too_fast_timer = fd.overspeed_warning == 1 ? 10 : 0;
}

void ground_contact_check() {
    FlightData& fd = gs.flight;
    const PlayerAircraft& p = fd.player_aircraft;
    // A descent past zero wraps the unsigned altitude to a value near 65535, so 50000 and above
    // also counts as contact.
    if (!(fd.flight_flags.on_ground == kFlagOn || p.altitude < 64 || p.altitude >= 50000)) return;
    const std::int16_t roll = static_cast<std::int16_t>(p.roll);
    // The first match gives the reason, and the pads are looked at only when none applies.
    // vertical_speed is the high byte of the climb value: -256 gives -1 and passes, -257 gives -2
    // and is a crash.
    if (p.vertical_speed <= -2) fd.end_reason = end_code(EndReason::rate_of_descent);
    else if (p.gear_up != 0) fd.end_reason = end_code(EndReason::undercarriage_up);
    else if (roll >= 540 || roll < -541) fd.end_reason = end_code(EndReason::bank_angle);
    else if (gs.instruments.foftrak_weak_timer != 0) fd.end_reason = end_code(EndReason::boggy_ground);
    else gs_pad_check();
}

void flight_limits_check() {
    stall_warning_check();
    overspeed_check();
    ground_contact_check();
    PlayerAircraft& p = gs.flight.player_aircraft;
    if (p.fuel.high == 0) set_high_byte(p.throttle, 0);
}
