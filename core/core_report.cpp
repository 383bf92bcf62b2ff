// Report lines about the game's state for the headless runner: the flight,
// controls and stores of the jet, the end of the flight and the core's own.
#include "core/game_state.h"
#include "core/report.h"

namespace {
// Takes the high byte as a signed number and drops the low one: 0x0280 gives 2, 0xFF00 gives -1.
long long hi_signed(std::uint16_t w) { return static_cast<std::int8_t>(w >> 8); }
}  // namespace

// Appends name and value pairs to out in a fixed order, without clearing what it already holds.
// The state is only read, so a report can be taken between frames without disturbing the flight.
void core_report(ReportLines& out) {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const auto& fe = gs.frontend;
    out.emplace_back("frame_counter", gs.core.frame_counter);
    out.emplace_back("end_reason", gs.flight.end_reason);
    out.emplace_back("in_menus", gs.core.in_menus);
    out.emplace_back("mission_complete", fe.game_options.mission_complete);
    out.emplace_back("altitude", p.altitude);
    // The low eight bits are dropped: a stored 0x0180 is reported as 1.
    out.emplace_back("speed", p.speed >> 8);
    out.emplace_back("heading", p.heading);
    out.emplace_back("pitch", p.pitch);
    out.emplace_back("roll", p.roll);
    out.emplace_back("x", p.x);
    out.emplace_back("z", p.z);
    // Joins the two fuel words into one number. The high word is widened before the shift so that
    // its top bit cannot reach a sign bit: high 1 and low 2 give 65538.
    out.emplace_back("fuel", (static_cast<long long>(p.fuel.high) << 16) | p.fuel.low);
    out.emplace_back("on_ground", gs.flight.flight_flags.on_ground);
    out.emplace_back("throttle", p.throttle >> 8);
    out.emplace_back("nozzle", p.nozzle);
    out.emplace_back("stick", hi_signed(p.stick_pitch));
    out.emplace_back("aileron", hi_signed(p.aileron));
    out.emplace_back("rudder", p.rudder);
    out.emplace_back("flaps", p.flaps);
    out.emplace_back("gear", p.gear_up);
    out.emplace_back("brakes", p.brakes);
    out.emplace_back("bombs", p.bombs);
    out.emplace_back("missiles", p.missiles);
    out.emplace_back("gun_ammo", p.gun_ammo);
    out.emplace_back("kills_aircraft", fe.kills.aircraft);
    out.emplace_back("kills_sam", fe.kills.sam_sites);
    out.emplace_back("kills_tanks", fe.kills.tanks);
    out.emplace_back("score", fe.score);
    out.emplace_back("sound_off", gs.core.controls.sound_off);
    out.emplace_back("joystick_on", gs.core.joystick_on);
    out.emplace_back("random_seed", gs.core.random_seed);
}
