// Shared set-up for the view's unit tests: a clean data segment and work
// area, the jet somewhere in the middle of the world, level attitude.
#pragma once

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "display_cga/render_segment.h"
#include "support/game_machine.h"
#include "view/span_lists.h"
#include "view/view.h"

namespace view_test {

// Level flight heading north: depth = dZ, horizontal = dX, vertical = dY.
inline void set_attitude(FlightData& f, const SmFixed (&m)[19]) {
    for (int i = 0; i < 19; ++i) f.attitude.entries[i] = m[i];
}

inline void level_attitude() {
    SmFixed m[19] = {};
    const SmFixed one = 0x10000;
    m[1] = one;   // cos P
    m[3] = one;   // cos R
    m[5] = one;   // cos H
    m[9] = one;   // cos R cos H
    m[10] = one;  // 11: cos P cos H
    m[14] = one;  // 15
    m[18] = one;  // 19
    set_attitude(gs.flight, m);
}

inline int view_pixel(int x, int y) {
    const std::uint8_t b = render_segment[rs::view_offset(y, x >> 2)];
    return (b >> (6 - 2 * (x & 3))) & 3;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine_.start();
        render_segment_reset();
        view_reset();
        auto& j = gs.flight.player_aircraft;
        j.x = 0x00100000;
        j.z = 0x00100000;
        j.altitude = 1000;
        level_attitude();
        for (auto& o : gs.world.world_area.world_objects) {
            o.x = 0x40000000;  // far away: out of range
            o.z = 0x40000000;
            o.type = 0xFF;
        }
    }
    void TearDown() override { machine_.stop(); }
    vrk_test::GameMachine machine_;
};

}  // namespace view_test
