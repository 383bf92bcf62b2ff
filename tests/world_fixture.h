// A simulated PC with the back-end's data loaded and a new flight set up,
// for tests that call the world routines directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/core.h"
#include "core/game_state.h"
#include "display_cga/cga.h"
#include "support/game_machine.h"

class WorldFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start(vrk_test::with_display_data());
        core_handlers_register();
        new_flight_setup();
    }
    void TearDown() override { m_.stop(); }

    WorldData& w() { return gs.world; }
    WorldObject& obj(int i) { return gs.world.world_area.world_objects[i]; }
    PlayerAircraft& jet() { return gs.flight.player_aircraft; }

    // Colour of a map-window pixel at map position (x half-pixels, y lines).
    static int map_pixel(int x, int y) {
        const int sx = 0xC0 + x;
        const std::uint8_t b = cga::screen_byte(cga::screen_offset(0x79 + y, sx >> 3));
        return (b >> (6 - (sx & 7))) & 3;
    }
    // Whether any byte of a screen box (x in half-pixels, lines) is not 0.
    static bool box_lit(int x, int top, int width_bytes, int end_line) {
        for (int line = top; line < end_line; ++line)
            for (int c = 0; c < width_bytes; ++c)
                if (cga::screen_byte(cga::screen_offset(line, (x >> 3) + c)) != 0) return true;
        return false;
    }
    static void map_black() {
        for (int line = 121; line < 186; ++line)
            for (int c = 24; c < 56; ++c) cga::screen_byte(cga::screen_offset(line, c)) = 0;
    }

    vrk_test::GameMachine m_;
};
