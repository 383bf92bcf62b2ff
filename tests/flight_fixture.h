// Shared set-up for the flight-model tests: a machine with the CGA build's
// data loaded and a zeroed data segment, and short names for the jet.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/game_state.h"
#include "core/pc_access.h"
#include "display_cga/display.h"
#include "flight/flight.h"
#include "platform/machine.h"

namespace flight_test {

inline pc::Machine::Config machine_config() {
    pc::Machine::Config c;
    c.min_timed_section_ns = 0;
    return c;
}

inline std::uint16_t hb(std::uint8_t v) { return static_cast<std::uint16_t>(v << 8); }
inline std::uint8_t speed_of(const PlayerAircraft& p) { return static_cast<std::uint8_t>(p.speed >> 8); }

class FlightTest : public ::testing::Test {
protected:
    pc::Machine machine_{machine_config()};

    void SetUp() override {
        machine_attach(&machine_);
        std::memset(&data_segment, 0, sizeof data_segment);
        display_data_load();
        gs.frontend.game_options.skill_level = 1;  // COMMANDER
    }
    void TearDown() override { machine_attach(nullptr); }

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
