// The tank columns' advance: one tank a step, 65 units per axis toward its
// column's supply point.
#include "core/game_state.h"
#include "display/display.h"
#include "world/block_map.h"

namespace {

constexpr std::uint32_t kStep = 65;
constexpr std::uint32_t kLampDistance = 1000;
constexpr std::uint32_t kArrivalDistance = 67;
constexpr std::int32_t kBaseDistance = 69;
// The threshold is compared with the low 16 bits of a distance only; the replacement lies 100
// below it, so a tank just moved does not qualify again.
constexpr std::uint32_t kCatchUpThreshold = 52900;
constexpr std::uint32_t kCatchUpDistance = 52800;

constexpr std::uint16_t kLampX[4] = {40, 72, 108, 132};

int column_of(int tank) {
    if (tank <= 31) return 0;
    if (tank <= 35) return 1;
    if (tank <= 37) return 2;
    return 3;
}

// Differences are taken modulo 2^32 and read as signed, so they hold across the wrap at 0. The
// base test looks at the position before the step and accepts up to 68 units either way. A tank
// exactly on its goal takes the decrease branch with distance 0, ends 65 below it and comes back
// on its next turn.
void tank_axis(std::uint32_t& c, std::uint32_t g, std::uint32_t home) {
    TankStep& t = gs.world.tank_step;
    const auto from_home = static_cast<std::int32_t>(c - home);
    if (from_home > -kBaseDistance && from_home < kBaseDistance) --t.base_counter;
    if (static_cast<std::int32_t>(c - g) >= 0)
        tank_coord_decrease(c, g, c - g);
    else
        tank_coord_increase(c, g, g - c);
}

}  // namespace

void tank_select_next() {
    WorldData& w = gs.world;
    // A tank index that is not a tank (only a damaged saved game has one)
    // starts the round again.
    if (w.tank_turn < kFirstTank || w.tank_turn > kLastTank) w.tank_turn = kLastTank;
    TankStep& t = w.tank_step;
    t.column = static_cast<std::uint16_t>(column_of(w.tank_turn));
    // A copy, so the goal stays the same for both axes even though tank_step_finish may replace
    // the pad afterwards.
    t.target = w.world_area.gs_pads[t.column];
    t.base_counter = 2;
    t.arrival_counter = 2;
}

void tank_coord_decrease(std::uint32_t& c, std::uint32_t g, std::uint32_t d) {
    TankStep& t = gs.world.tank_step;
    if (d < kLampDistance) {
        gs_warning_lamp(t.column);
        if (d >= kArrivalDistance) --t.arrival_counter;
    }
    // At distance 60000 the tank is first put 52800 from the goal and ends this step at 52735.
    if ((d & 0xFFFF) >= kCatchUpThreshold) c = g + kCatchUpDistance;
    c -= kStep;
}

void tank_coord_increase(std::uint32_t& c, std::uint32_t g, std::uint32_t d) {
    TankStep& t = gs.world.tank_step;
    if (d < kLampDistance) {
        gs_warning_lamp(t.column);
        if (d < kArrivalDistance) --t.arrival_counter;
    }
    if ((d & 0xFFFF) >= kCatchUpThreshold) c = g - kCatchUpDistance;
    c += kStep;
}

void tank_step_finish() {
    WorldData& w = gs.world;
    const TankStep& t = w.tank_step;
    if (t.base_counter == 0) gs.flight.end_reason = 7;  // the home base is overrun
    // Later steps of this column read the pad afresh in tank_select_next and so head for the home
    // base.
    if (t.arrival_counter == 0) w.world_area.gs_pads[t.column] = GsPad{kHomeBaseX, kHomeBaseZ};
    w.tank_turn = static_cast<std::uint16_t>(w.tank_turn - 1);
    if (w.tank_turn < kFirstTank) w.tank_turn = kLastTank;
}

// Selection must come first because it refills the counters that both axes count down; the finish
// reads them and then passes the turn on.
void tank_move_step() {
    tank_select_next();
    WorldData& w = gs.world;
    WorldObject& tank = w.world_area.world_objects[w.tank_turn];
    tank_axis(tank.x, w.tank_step.target.x, kHomeBaseX);
    tank_axis(tank.z, w.tank_step.target.z, kHomeBaseZ);
    tank_step_finish();
}

// Called once per axis, so a tank near its goal on both axes calls it twice in one step.
void gs_warning_lamp(int column) {
    LampRect& r = gs.display.lamp_rect;
    r.lamp_rect_lines = 8;
    r.lamp_rect_width = 4;
    r.lamp_rect_x = kLampX[column & 3];
    panel_rect_swap_colours(191);
}
