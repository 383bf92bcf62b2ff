// One refuel: up to ten steps of two gauge units, the fuel bar redrawn at
// each; while the tank is not full the engine is held at idle.
#include "core/game_state.h"
#include "display/display.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "flight/flight_tables.h"
#include "instruments/instruments.h"

void refuel_step() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    for (int i = 0; i < 10; ++i) {
        if (p.fuel.high >= kFullTank) {
            p.fuel.high = kFullTank;
            gs.flight.refuelling = 0;
            return;
        }
        p.fuel.high = static_cast<std::uint8_t>(p.fuel.high + 2);
        if (p.stores_window != 1) bar_gauge_32(166, 18, fuel_bar_value());
    }
    gs.flight.refuelling = 1;
    set_high_byte(p.throttle, 0);
}
