// A simulated PC for tests that call the game's routines directly: the CGA
// build's machine, unthrottled, attached as the game's machine, with the data
// segment zeroed but for the menu choice of a COMBAT flight at PILOT and, when
// asked, the back-end's load-time data in place.
//
//   vrk_test::GameMachine m_;
//   void SetUp() override { m_.start(vrk_test::with_display_data()); }
//   m_->ram(); *m_;  // the pc::Machine
//
// start() may run again (a fresh machine each time); the machine is detached
// when stop() runs or the GameMachine goes.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/game_state.h"
#include "core/pc_access.h"
#include "display/display.h"
#include "frontend/frontend.h"
#include "platform/machine.h"

namespace vrk_test {

struct GameMachineOptions {
    pc::Adapter adapter = pc::Adapter::cga;
    std::string drive_c;  // host folder of drive C:; empty: none
    bool joystick_connected = false;
    bool display_data = false;  // run display_data_load() after zeroing
    std::uint64_t disk_free_bytes = ~std::uint64_t{0};  // room for the bytes written to drive C:
};

// The options of most fixtures: the back-end's data loaded.
inline GameMachineOptions with_display_data(pc::Adapter adapter = pc::Adapter::cga) {
    GameMachineOptions o;
    o.adapter = adapter;
    o.display_data = true;
    return o;
}

class GameMachine {
public:
    GameMachine() = default;
    explicit GameMachine(const GameMachineOptions& o) { start(o); }
    ~GameMachine() { stop(); }
    GameMachine(const GameMachine&) = delete;
    GameMachine& operator=(const GameMachine&) = delete;

    void start(const GameMachineOptions& o = {}) {
        stop();
        pc::Machine::Config cfg;
        cfg.adapter = o.adapter;
        cfg.min_timed_section_ns = 0;
        cfg.compute_costs = false;
        cfg.drive_c = o.drive_c;
        cfg.joystick_connected = o.joystick_connected;
        cfg.disk_free_bytes = o.disk_free_bytes;
        m_ = std::make_unique<pc::Machine>(cfg);
        machine_attach(m_.get());
        std::memset(&data_segment, 0, sizeof data_segment);
        // A COMBAT flight is chosen (skill PILOT), as the start menus leave it,
        // so that new_flight_setup sets up a flight without a menu of its own.
        gs.frontend.game_options.simulation_type = 3;
        gs.frontend.game_options.menu_cursor = 3;
        gs.frontend.game_options.mission_number = 6;
        aces_table_start_values();  // the built-in aces table, as at program start
        if (o.display_data) display_data_load();
    }
    void stop() {
        if (!m_) return;
        machine_attach(nullptr);
        m_.reset();
    }

    pc::Machine& operator*() { return *m_; }
    pc::Machine* operator->() { return m_.get(); }

private:
    std::unique_ptr<pc::Machine> m_;
};

}  // namespace vrk_test
