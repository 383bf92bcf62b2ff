// One frame of the jet's dynamics, in fixed order: attitude from the
// controls, then speed and climb (or the hover), altitude and position.
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "flight/flight_steps.h"
#include "flight/flight_tables.h"

void flight_model_step() {
    FlightFlags& f = gs.flight.flight_flags;
    PlayerAircraft& p = gs.flight.player_aircraft;
    f.g_effect = 0;
    f.g_blackout = 0;

    // Standing or rolling slowly, neither pitch nor roll changes.
    if (!(f.on_ground == kFlagOn && high_byte(p.speed) < 15)) {
        pitch_step();
        ground_nose_and_fold();
        roll_step();
    }
    heading_step();
    attitude_matrix_build();
    p.pitch_quarter = static_cast<std::int16_t>(p.pitch >> 2);

    const int climb = p.nozzle == kNozzle90 ? hover_step() : normal_speed_and_climb();
    altitude_step(climb);
    position_step();
    ground_flag_update();
}
