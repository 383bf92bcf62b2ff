// Shared set-up for the flight-model tests: a machine with the CGA build's
// data loaded and a zeroed data segment, and short names for the jet.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/game_state.h"
#include "flight/flight.h"
#include "support/game_machine.h"

namespace flight_test {

inline std::uint16_t hb(std::uint8_t v) { return static_cast<std::uint16_t>(v << 8); }
inline std::uint8_t speed_of(const PlayerAircraft& p) { return static_cast<std::uint8_t>(p.speed >> 8); }

class FlightTest : public ::testing::Test {
protected:
    vrk_test::GameMachine machine_;

    void SetUp() override {
        machine_.start(vrk_test::with_display_data());
        gs.frontend.game_options.skill_level = 1;  // COMMANDER
    }
    void TearDown() override { machine_.stop(); }

    PlayerAircraft& p() { return gs.flight.player_aircraft; }
    FlightFlags& f() { return gs.flight.flight_flags; }

    // In the air, level, nozzle 0, gear down, at the given speed and altitude.
    void airborne(std::uint8_t speed, std::uint16_t altitude) {
        flight_state_reset();
        f().on_ground = 0;
        p().speed = hb(speed);
        p().altitude = altitude;
    }
    // Standing on the ground at the home pad's place.
    void grounded() {
        flight_state_reset();
        p().altitude = 64;
        p().x = 0x3000;
        p().z = 0x9000;
    }
    void home_pad_only() {
        gs.world.world_area.gs_pads[0] = GsPad{0x3000, 0x9000};
        gs.world.world_area.gs_pads[1] = GsPad{0x3800, 0x23800};
        gs.world.world_area.gs_pads[2] = GsPad{0x23800, 0x3800};
        gs.world.world_area.gs_pads[3] = GsPad{0x23800, 0x23800};
    }
};

}  // namespace flight_test
