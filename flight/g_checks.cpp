// Black-out and red-out at skill ACE: the first test that fires in a frame
// decides which.
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_tables.h"

namespace {
bool ace() { return gs.frontend.game_options.skill_level == kSkillAce; }
}  // namespace

void positive_g_check() {
    FlightFlags& f = gs.flight.flight_flags;
    if (ace() && f.g_effect != kFlagOn) {
        f.g_blackout = kFlagOn;
        f.g_effect = kFlagOn;
    }
}

void negative_g_check() {
    FlightFlags& f = gs.flight.flight_flags;
    if (ace() && f.g_effect != kFlagOn) f.g_effect = kFlagOn;
}
