// One frame's fuel at the present throttle; the tank stops at empty.
#include "core/build.h"
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "flight/flight_tables.h"

void fuel_burn() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    const unsigned T = high_byte(p.throttle);
    if (T == 0) return;
    const bool pilot = gs.frontend.game_options.skill_level == kSkillPilot;
    // CGA build: half the burn at skill PILOT; the Hercules build burns alike at every skill.
    const unsigned d = (kCgaBuild && pilot) ? T * 8 + 2 : T * 16 + 2;
    const bool borrow = p.fuel.low < d;
    p.fuel.low = static_cast<std::uint16_t>(p.fuel.low - d);
    if (borrow) {
        p.panel_dirty |= kDirtyFuelBar;
        if (p.fuel.high != 0) --p.fuel.high;  // an empty tank stays empty
    }
}
