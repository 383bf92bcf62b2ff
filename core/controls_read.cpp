// Keys (and the joystick, as keys) into the jet's controls, weapon actions,
// toggles and requests, once a pass.
#include "core/core.h"
#include "display/display.h"
#include "frontend/frontend.h"

namespace {

// 1 on the press of a key: the latch stays set while the key is held.
bool pressed(std::uint8_t key, std::uint8_t& latch) {
    // The caller keeps the latch between passes and has to ask every pass, or a release goes
    // unseen. A key held for three passes gives true, false, false.
    if (!key_held(key)) {
        latch = 0;
        return false;
    }
    if (latch) return false;
    latch = 1;
    return true;
}

std::int8_t hi(std::uint16_t w) { return static_cast<std::int8_t>(w >> 8); }
// The byte cast keeps the sign of a negative value out of the shift: -4 becomes 0xFC00, and hi
// turns that back into -4.
std::uint16_t word_of(std::int8_t v) { return static_cast<std::uint16_t>(static_cast<std::uint8_t>(v) << 8); }

void pitch_keys(PlayerAircraft& p) {
    std::int8_t stick = hi(p.stick_pitch);
    if (key_held(kKeySlash)) {
        p.pitch_key = 0x80;
        // The limit is an equality test, so the stick must be even to land on 120. The one-unit
        // steps of the other key can leave it odd, but auto_trim puts it on a multiple of 4
        // whenever the pitch key changes.
        if (stick != 120) stick = static_cast<std::int8_t>(stick + 2);
    } else if (key_held(kKeyQuote)) {
        p.pitch_key = 0xFF;
        if (stick > -120) stick = static_cast<std::int8_t>(stick - 1);
    } else {
        p.pitch_key = 0;
    }
    p.stick_pitch = word_of(stick);
}

void roll_keys(PlayerAircraft& p) {
    std::int8_t ail = hi(p.aileron);
    if (key_held(kKeyZ)) {
        if (ail != 60) p.aileron = word_of(static_cast<std::int8_t>(ail + 4));
    } else if (key_held(kKeyX)) {
        // In steps of 4 from 0, -56 still passes and becomes -60, where the travel ends, matching
        // the 60 of the other side.
        if (ail > -59) p.aileron = word_of(static_cast<std::int8_t>(ail - 4));
    } else {
        p.aileron = 0;
    }
}

void auto_trim(PlayerAircraft& p) {
    // Acts only on the pass where pitch_key changes, release included, and replaces the stick that
    // pitch_keys has just written, so it must run after it.
    if (p.pitch_key == p.pitch_key_last) return;
    std::int8_t t = 0;
    if (p.nozzle != 0x5A) {
        // Below 10 the trim is positive, above it negative. With speed_sixteenth 5, flaps 0xFF and
        // nozzle 0: 5, 10, 20, then 40. With the flaps at 0 and the nozzle at 0x2D it stays at 10,
        // which the mask rounds down to 8.
        int v = static_cast<std::int8_t>(10 - p.speed_sixteenth);
        v *= 2;
        if (p.flaps == 0xFF) v *= 2;
        if (p.nozzle != 0x2D) v *= 2;
        t = static_cast<std::int8_t>(static_cast<std::uint8_t>(v) & 0xFC);
    }
    p.stick_pitch = word_of(t);
    p.pitch_key_last = p.pitch_key;
}

void throttle_keys(PlayerAircraft& p) {
    std::uint8_t thr = static_cast<std::uint8_t>(p.throttle >> 8);
    if (key_held(kKeyP)) {
        // Returning at either end of the range leaves panel_dirty alone, so the throttle bit is
        // set only when the value moves.
        if (thr == 0xF8) return;
        thr = static_cast<std::uint8_t>(thr + 4);
    } else if (key_held(kKeyO)) {
        if (thr == 0) return;
        thr = static_cast<std::uint8_t>(thr - 4);
    } else {
        return;
    }
    p.throttle = static_cast<std::uint16_t>(thr << 8);
    p.panel_dirty |= 0x20;
}

void rudder_keys(PlayerAircraft& p) {
    if (key_held(kKeyPeriod)) {
        // The last step goes from 120 to 122, so the rudder stays within 122 either way and cannot
        // overflow its signed byte.
        if (p.rudder <= 120) p.rudder = static_cast<std::int8_t>(p.rudder + 2);
    } else if (key_held(kKeyComma)) {
        if (p.rudder >= -120) p.rudder = static_cast<std::int8_t>(p.rudder - 2);
    } else {
        p.rudder = 0;
    }
}

void toggles(PlayerAircraft& p) {
    if (pressed(kKeyU, p.gear_latch)) {
        p.gear_up ^= 1;
        p.panel_dirty |= 0x02;
    }
    if (pressed(kKeyF, p.flaps_latch)) {
        // Flips between 0 and 0xFF, the value auto_trim tests for, where the gear and brakes flip
        // a single bit.
        p.flaps ^= 0xFF;
        p.panel_dirty |= 0x04;
    }
    if (pressed(kKeyB, p.brakes_latch)) {
        p.brakes ^= 1;
        p.panel_dirty |= 0x08;
    }
}

void nozzle_keys(PlayerAircraft& p) {
    std::uint8_t n;
    if (key_held(kKey5)) n = 0;
    else if (key_held(kKey4)) n = 0x2D;
    else if (key_held(kKey3)) n = 0x5A;
    else return;
    p.nozzle = n;
    p.panel_dirty |= 0x10;
}

void fire_key(PlayerAircraft& p, ControlBlock& c) {
    if (!key_held(kKeySpace)) {
        p.fire_latch = 0;
        return;
    }
    // Bombs and missiles set the latch only when one really goes. If Space is pressed while the
    // last bomb still falls, holding it drops the next once bomb_fall_counter is 0. The gun
    // latches even when empty.
    if (p.fire_latch) return;
    WeaponsState& w = gs.world.weapons_state;
    LockViewState& lv = gs.view.lock_view_state;
    if (w.bomb_mode == 1) {
        if (gs.world.bomb_fall_counter == 0 && p.bombs != 0 && p.altitude != 64) {
            p.bombs -= 1;
            c.stores_redraw = 1;
            gs.world.bomb_fall_counter = 24;
            p.fire_latch = 1;
        }
    } else if (c.missile_armed == 1) {
        if (lv.player_missile_life == 0) {
            c.missile_armed = 0;
            lv.launch_animation_step = 1;
            c.stores_redraw = 1;
            // Needs no check for zero here: weapon_selection arms a missile only while some are
            // left, and each launch disarms.
            p.missiles -= 1;
            lv.lock_state = 0;
            p.fire_latch = 1;
        }
    } else {
        if (p.gun_ammo != 6) {
            p.gun_fired = 1;
            c.stores_redraw = 1;
            // The count must stay 6 above a multiple of 8 to meet the empty test: 14 gives one
            // last burst and becomes 6.
            p.gun_ammo = static_cast<std::uint8_t>(p.gun_ammo - 8);
        }
        p.fire_latch = 1;
    }
}

void weapon_selection(PlayerAircraft& p, ControlBlock& c) {
    WeaponsState& w = gs.world.weapons_state;
    if (key_held(kKey7)) w.bomb_mode = 1;
    if (key_held(kKey8)) {
        w.gs_pointer_on = 0;
        w.bomb_mode = 0;
        gs.instruments.select_gs_msg_timer = 15;
    }
    if (key_held(kKey9) && gs.view.lock_view_state.lock_state == 0xFF) {
        c.missile_armed = 1;
        if (p.missiles == 0) {
            c.missile_armed = 0;
        } else {
            w.gs_pointer_on = 0;
            w.bomb_mode = 0;
        }
    }
    if (key_held(kKey0) && gs.world.bomb_fall_counter == 0) {
        w.gs_pointer_on = 0;
        w.bomb_sight_valid = 0;
        w.bomb_mode = 0;
    }
}

}  // namespace

void controls_read() {
    ControlBlock& c = gs.core.controls;
    PlayerAircraft& p = gs.flight.player_aircraft;
    const FrontendData& fe = gs.frontend;

    // These steps come before the first key_held below, so any key state they change counts in
    // this same pass. Playback shuts out both the joystick and recording.
    if (gs.core.joystick_on == 0xFF && fe.demo_playing != 0xFF) joystick_to_keys();
    if (fe.demo_playing == 0xFF) demo_play_frame();
    else if (fe.demo_recording == 0xFF) demo_record_frame();

    pitch_keys(p);
    roll_keys(p);
    auto_trim(p);
    throttle_keys(p);
    rudder_keys(p);
    toggles(p);
    nozzle_keys(p);

    if (pressed(kKey1, c.stores_key_latch)) {
        if (p.stores_window) {
            p.stores_window = 0;
        } else {
            p.stores_window = 1;
            panel_area_save();
        }
        p.panel_dirty |= 0x80;
    }

    fire_key(p, c);

    // The same keys also move the stick and ailerons above, so one press does both. Events are
    // only raised here, not cleared.
    static constexpr std::uint8_t kMenuKeys[4] = {kKeyQuote, kKeySlash, kKeyX, kKeyZ};
    for (int i = 0; i < 4; ++i)
        if (pressed(kMenuKeys[i], c.menu_event_latches[i])) c.menu_events[i] = 1;

    if (pressed(kKeyC, c.chaff_key_latch)) c.chaff_request = 1;
    if (pressed(kKeyI, c.flare_key_latch)) c.flare_request = 1;

    if (!key_held(kKey6)) {
        c.map_key_latch = 0;
    } else if (!c.map_key_latch) {
        // Latched even in the menus, so a key still held on leaving them does not clear the map
        // window.
        c.map_key_latch = 1;
        if (gs.core.in_menus != 1) map_window_clear();
    }

    // Runs after fire_key, so a weapon chosen in this pass answers Space from the next pass on.
    weapon_selection(p, c);

    // Relies on the four key codes from kKeyQ being consecutive. If two go down in one pass, the
    // higher index wins.
    for (int i = 0; i < 4; ++i)
        if (pressed(static_cast<std::uint8_t>(kKeyQ + i), c.gs_key_latches[i]))
            c.gs_request = static_cast<std::uint8_t>(i);

    if (pressed(kKeyS, c.sound_key_latch)) c.sound_off ^= 1;
}
