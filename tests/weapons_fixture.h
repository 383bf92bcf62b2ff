// Shared set-up for the weapons and supply-point tests: a machine with the
// CGA build's data loaded, the world restored from its template, every
// object off the screen, and helpers to place objects in the view and read
// the view's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/game_state.h"
#include "display/display.h"
#include "display_cga/render_segment.h"
#include "flight/flight.h"
#include "support/game_machine.h"
#include "world/weapons.h"
#include "world/world.h"
#include "world/world_template.h"

namespace weapons_test {

class WeaponsTest : public ::testing::Test {
protected:
    vrk_test::GameMachine machine_;

    void SetUp() override {
        machine_.start(vrk_test::with_display_data());
        std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
        weapons_reset();
        effect_state_reset();
        gs.core.controls.gs_request = 10;
        PlayerAircraft& j = p();
        j.altitude = 5000;
        j.x = 0x3000;
        j.z = 0x9000;
        j.gun_ammo = 0xF0;
        j.bombs = 3;
        j.missiles = 2;
        j.fuel.high = 0xF8;
        attitude_matrix_build();
        all_off_screen();
        view_buffer_fill(3);
    }
    void TearDown() override { machine_.stop(); }

    PlayerAircraft& p() { return gs.flight.player_aircraft; }
    WeaponsState& w() { return gs.world.weapons_state; }
    TracerState& tracer() { return gs.world.tracer_state; }
    WorldObject& obj(int i) { return gs.world.world_area.world_objects[i]; }

    void all_off_screen() {
        for (int i = 0; i < kViewObjects; ++i) {
            gs.view.screen_table[i] = ScreenPoint{static_cast<std::int16_t>(kOutOfRange),
                                                  static_cast<std::int16_t>(kOutOfRange)};
            gs.view.camera_table[i] = CameraVector{0, kOutOfRange, 0, kOutOfRange, 0, kOutOfRange};
        }
    }
    // Object i seen at (x, y) from the view centre at the given depth.
    void in_view(int i, int x, int y, std::uint16_t depth) {
        gs.view.screen_table[i] = ScreenPoint{static_cast<std::int16_t>(y), static_cast<std::int16_t>(x)};
        gs.view.camera_table[i] = CameraVector{depth, 0, 0, 0, 0, 0};
    }

    // Colour of view pixel (x, y), 0..3.
    static int pixel(int x, int y) {
        const std::uint8_t b = render_segment[rs::view_offset(y, x >> 2)];
        return (b >> (6 - 2 * (x & 3))) & 3;
    }
    // Pixels of the view drawn dark since the fill with colour 3.
    static int dark_pixels() {
        int n = 0;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 320; ++x) n += pixel(x, y) == 0;
        return n;
    }
};

}  // namespace weapons_test
