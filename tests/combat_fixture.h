// Shared set-up for the missile, lock-on and threat-scope tests: a machine
// with the CGA build's data loaded and a new flight set up, plus readers of
// the view and of the scope's dots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/core.h"
#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display_cga/render_segment.h"
#include "support/game_machine.h"

namespace combat_test {

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start(vrk_test::with_display_data());
        core_handlers_register();
        new_flight_setup();
        for (CameraVector& c : gs.view.camera_table) c = CameraVector{0, kOutOfRange, 0, kOutOfRange, 0, kOutOfRange};
        for (ScreenPoint& p : gs.view.screen_table) p = ScreenPoint{0x7530, 0x7530};
    }
    void TearDown() override { m_.stop(); }

    static WorldObject& obj(int i) { return gs.world.world_area.world_objects[i]; }
    static PlayerAircraft& jet() { return gs.flight.player_aircraft; }
    static LockViewState& lock() { return gs.view.lock_view_state; }
    static ThreatState& threat() { return gs.world.threat_state; }
    static void key(std::uint8_t k, bool held) { key_store(k, held ? kKeyHeld : 0); }

    vrk_test::GameMachine m_;
};

// --- the view ---------------------------------------------------------------
// The view filled with colour 3, so that shapes of every other colour show.
inline constexpr std::uint8_t kViewFill = 0xFF;

inline void view_clear() {
    for (int y = 0; y < 110; ++y)
        for (int c = 0; c < 80; ++c) render_segment[rs::view_offset(y, c)] = kViewFill;
}

inline std::vector<std::uint8_t> view_copy() {
    std::vector<std::uint8_t> v;
    for (int y = 0; y < 110; ++y)
        for (int c = 0; c < 80; ++c) v.push_back(render_segment[rs::view_offset(y, c)]);
    return v;
}

// Whether anything was drawn into the filled view.
inline bool any_drawn(const std::vector<std::uint8_t>& v) {
    for (std::uint8_t b : v)
        if (b != kViewFill) return true;
    return false;
}

// What a single sprite call leaves in the filled view.
template <class Draw>
std::vector<std::uint8_t> view_of(Draw draw) {
    view_clear();
    draw();
    return view_copy();
}

// --- the panel ----------------------------------------------------------------
// Colour of the screen pixel at map position (x half-pixels, y lines).
inline int map_pixel(int x, int y) {
    const int sx = 0xC0 + x;
    const std::uint8_t b = cga::screen_byte(cga::screen_offset(0x79 + y, sx >> 3));
    return (b >> (6 - (sx & 7))) & 3;
}

inline void screen_clear() {
    for (int off = 0; off < 0x4000; ++off) cga::screen_byte(off) = 0;
}

}  // namespace combat_test
