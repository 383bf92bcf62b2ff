// Flight flags and controls at a new flight: on the ground, level, still.
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_tables.h"

// Sets on_ground with speed 0, so flight_model_step skips pitch and roll at the start of the
// take-off run. Position, altitude, fuel and hover_reverse keep their values; ground_flag_update
// later derives on_ground from the altitude each frame.
void flight_state_reset() {
    FlightFlags& f = gs.flight.flight_flags;
    PlayerAircraft& p = gs.flight.player_aircraft;
    f.on_ground = kFlagOn;
    f.inverted = 0;
    f.g_effect = 0;
    f.g_blackout = 0;
    f.step_x_negative = 0;
    f.step_z_negative = 0;
    p.last_step_x = 0;
    p.last_step_z = 0;
    p.throttle = 0;
    p.aileron = 0;
    p.stick_pitch = 0;
    p.nozzle = 0;
    p.pitch_key = 0;
    p.pitch_key_last = 0;
    p.speed_sixteenth = 0;
    p.pitch = 0;
    p.speed = 0;
    p.roll = 0;
    p.rudder = 0;
    p.heading = 0;
    p.pitch_quarter = 0;
    p.vertical_speed = 0;
}
