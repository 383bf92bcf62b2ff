// The out-of-window view's cost: view_frame_render per host second for a
// fixed flight with both mountains and a dozen objects in view.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/view_bench.h"
#include "core/game_state.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "flight/flight.h"
#include "view/view.h"
#include "world/world_template.h"

// Sets the scene directly in the game state, with no menus or program run. The time covers
// attitude_matrix_build as well as view_frame_render.
void bench_view() {
    pc::Machine::Config cfg;
    cfg.adapter = kHerculesBuild ? pc::Adapter::hercules : pc::Adapter::cga;
    cfg.min_timed_section_ns = 0;
    cfg.compute_costs = false;
    auto m = std::make_unique<pc::Machine>(cfg);
    machine_attach(m.get());
    // data_segment is global and outlasts benchmarks run earlier in this process, so it is cleared
    // before the scene is set.
    std::memset(&data_segment, 0, sizeof data_segment);
    display_start();
    std::memcpy(&gs.world.world_area, &world_template, kWorldAreaSize);
    view_reset();

    auto& j = gs.flight.player_aircraft;
    j.x = 0x0008B000;  // south of the mountains, looking north at them
    j.z = 0x0007C000;
    j.altitude = 900;
    auto& o = gs.world.world_area.world_objects;
    // Slots 28 to 39, in four columns going away to the north: i = 5 stands 300 west of the jet
    // and 5500 ahead. Fields not set here keep the template's values.
    for (int i = 0; i < 12; ++i) {
        WorldObject& t = o[28 + i];
        t.x = j.x + static_cast<std::uint32_t>((i % 4) * 700) - 1000;
        t.z = j.z + 2500 + static_cast<std::uint32_t>(i * 600);
        t.altitude = 64;
        t.type = 5;
        t.state = 1;
    }

    const int frames = 3000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        j.roll = static_cast<std::uint16_t>((f % 64) * 0x80);  // a gentle rocking bank
        // The cast wraps the sum past 0xFFFF: the heading climbs from 0xFE00, reaches 0 at step 16
        // and ends at 0x01E0, so the view sweeps both sides of zero.
        j.heading = static_cast<std::uint16_t>(0xFE00 + (f % 32) * 0x20);
        // Has to follow the new angles and precede the render, or the frame would be drawn with
        // the previous attitude.
        attitude_matrix_build();
        view_frame_render();
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("view: %d frames of view_frame_render in %.3f host s, %.0f frames per host second"
                " (%u faces, %u sprites in the last frame)\n",
                frames, secs, secs > 0 ? frames / secs : 0.0, gs.view.faces_drawn, gs.view.sprites_drawn);
    // Detached before m is freed on return.
    machine_attach(nullptr);
}
