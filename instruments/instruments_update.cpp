// The instruments' pass of the frame: fuel burn, the panel items by their
// redraw bits, the stores window, the message line and the head-up display.
#include "core/game_state.h"
#include "display/display.h"
#include "flight/flight.h"
#include "flight/flight_tables.h"
#include "instruments/instruments.h"
#include "instruments/messages.h"

namespace {


void stores_window_draw(std::uint8_t gun_count) {
    gs.core.controls.stores_redraw = 0;
    panel_area_clear();
    stores_window_frame_draw();
    stores_icons_draw();
    gun_bar_draw(gun_count);
    gs.flight.player_aircraft.gun_fired = 0;
}

void panel_items_draw() {
    const std::uint8_t dirty = gs.flight.player_aircraft.panel_dirty;
    if (dirty & kDirtyThrottleBar) throttle_bar_draw();
    if (dirty & kDirtyFuelBar) fuel_bar_draw();
    if (dirty & kDirtyNozzle) nozzle_indicator_draw();
    if (dirty & kDirtyGearLamp) gear_lamp_draw();
    if (dirty & kDirtyFlapsLamp) flaps_lamp_draw();
    if (dirty & kDirtyBrakesLamp) brakes_lamp_draw();
}

// The left display: the stores window while it is open, else the items.
void left_display_update(std::uint8_t gun_count) {
    auto& pa = gs.flight.player_aircraft;
    const bool open = pa.stores_window != 0;
    if (pa.panel_dirty & kDirtyStoresWindow) {
        if (open) {
            stores_window_draw(gun_count);
            return;
        }
        // Just closed: the kept display comes back and every item is redrawn.
        panel_area_clear();
        panel_area_restore();
        pa.panel_dirty = 0xFF;
        panel_items_draw();
        return;
    }
    if (open) {
        // The items under the window are not drawn; their bits are dropped.
        if (gs.core.controls.stores_redraw == 1) {
            stores_window_draw(gun_count);
        } else if (pa.gun_fired != 0) {
            gun_bar_draw(gun_count);
            pa.gun_fired = 0;
        }
        return;
    }
    panel_items_draw();
}

}  // namespace

void instruments_update() {
    auto& pa = gs.flight.player_aircraft;
    // Three hits leave the panel dark; a frame blanked by g pauses it.
    if (gs.world.hits_taken < 3 && gs.flight.flight_flags.g_effect != 0xFF) {
        // A request to redraw every item means the panel picture was put up
        // anew (new flight, cockpit back after a blank frame, saved game):
        // the message line on it is empty, so its message is printed again.
        if ((pa.panel_dirty & kDirtyAllItems) == kDirtyAllItems) gs.instruments.last_message = kMsgNone;
        fuel_burn();
        const std::uint8_t gun_count = pa.gun_ammo;
        left_display_update(gun_count);
        pa.panel_dirty = 0;
        block_range_check();
        message_line_update();
    }
    // A count of 8 turns to 0, so the bar runs from full to empty and round.
    if (pa.gun_ammo == 8) pa.gun_ammo = 0;
    hud_update();
}
