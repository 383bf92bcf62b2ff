// One pass of the frame loop is one frame: every subsystem in its fixed
// place, then the pacing and the hot keys.
#include "core/core.h"
#include "core/pc_access.h"
#include "core/step_costs.h"
#include "display/display.h"
#include "flight/flight.h"
#include "frontend/frontend.h"
#include "instruments/instruments.h"
#include "view/view.h"
#include "world/world.h"

namespace {

bool ctrl_q() { return key_held(kKeyCtrl) && key_held(kKeyQ); }

// Polls key_state until Enter is held; Ctrl+Q quits.
void enter_wait() {
    // Has no timeout: the loop ends only through Enter or the quit. An Enter still held on entry
    // returns at once, so a caller that needs a fresh press must clear the key first.
    for (;;) {
        if (ctrl_q()) quit_entry();
        if (key_held(kKeyEnter)) return;
        machine().poll();
    }
}

// Hercules build: the screens outside flight draw through row_offsets, so the
// rows go back to their unshaken order first.
void unshake() {
    if constexpr (kHerculesBuild) {
        gs.flight.shake_request = 0;
        shake_update();
    }
}

// The same before a slot screen opened from a flight that goes on: the
// request is the flight model's and is kept, so the next frame shakes as
// before (and a saved game holds it).
void unshake_for_slot_screen() {
    const std::uint16_t request = gs.flight.shake_request;
    unshake();
    gs.flight.shake_request = request;
}

// A recording ends in the demo slot screen, a slot screen like Ctrl+S's:
// in_menus is 1 while it runs, and back to what it was after it.
void recording_finish() {
    const std::uint8_t was = gs.core.in_menus;
    gs.core.in_menus = 1;
    demo_finish_recording();
    gs.core.in_menus = was;
}

void finish_demo() {
    if (gs.frontend.demo_recording == 0xFF) recording_finish();
    if (gs.frontend.demo_playing == 0xFF) demo_stop_playback();
}

void mission_complete_path() {
    unshake();
    finish_demo();
    mission_complete_show();
    enter_wait();  // W2
}

// Stays in menu mode from here on; frame_loop sets in_menus back to 0 when it is next entered.
void end_of_flight_path() {
    unshake();
    finish_demo();
    gs.core.in_menus = 1;
    debrief_show();
    enter_wait();  // W1
    // Without this the Enter that closed the debriefing would still read as held and close the
    // aces table at once.
    key_store(kKeyEnter, 0);
    aces_table_show();
    enter_wait();  // W2; start_menus clears Enter
}

void joystick_toggle() {
    if constexpr (kCgaBuild) tone_start(2000);  // CGA build: the tone starts at once, even in a demo
    if (gs.frontend.demo_playing == 0xFF) return;
    if (gs.core.joystick_on == 0xFF) gs.core.joystick_on = 0;
    else joystick_calibrate();
    while (key_held(kKeyJ)) {
        tone_start(2000);
        machine().poll();
    }
    speaker_off();
}

}  // namespace

void frame_loop() {
    for (;;) {
        gs.core.in_menus = 0;            // 1
        stopwatch_start();               // 2
        controls_read();                 // 3
        machine().compute(step_cost::controls);
        sound_director();                // 4
        sam_launch_check();              // 5
        player_missile_fly();            // 6
        machine().compute(step_cost::launches_and_missiles);
        map_tick();                      // 7
        machine().compute(step_cost::map);
        flight_model_step();             // 8
        machine().compute(step_cost::flight);
        enemy_missile_attack();          // 9
        machine().compute(step_cost::enemy_missile);
        sound_director();                // 10
        fighters_update();               // 11
        ambient_objects_update();        // 12
        altitude_band_update();          // 13
        machine().compute(step_cost::air_and_ground);
        view_frame_render();             // 14
        machine().compute(step_cost::view);
        instruments_update();            // 15
        machine().compute(step_cost::instruments);
        frame_present();                 // 16
        machine().compute(step_cost::present);
        bomb_explosion_sound();          // 17
        flight_limits_check();           // 18
        if (gs.frontend.game_options.mission_complete == 1) {  // 19
            mission_complete_path();
            return;
        }
        stopwatch_stop();                // 20
        frame_pace();
        score_pause_key();               // 21
        if (ctrl_q()) {                  // 22: a recording's slot screen may follow
            unshake();
            quit_entry();
        }
        if (gs.flight.end_reason != 0) { // 23
            end_of_flight_path();
            return;
        }
        if (key_held(kKeyCtrl)) {        // 24
            if (key_held(kKeyS)) {
                gs.core.in_menus = 1;
                unshake_for_slot_screen();
                game_save();
            } else if (key_held(kKeyL)) {
                gs.core.in_menus = 1;
                unshake_for_slot_screen();
                game_load();
            }
        }
        if (key_held(kKeyJ)) joystick_toggle();  // 25
        if constexpr (kHerculesBuild) speaker_off();  // 26: Hercules build, every frame ends silent
        if (key_held(kKeyEsc)) gs.flight.end_reason = 9;  // 27
    }
}

void quit_entry() {
    if (gs.frontend.demo_recording == 0xFF) recording_finish();
    shutdown_reboot();
}

// The saved keyboard vector goes back while the machine is still running; the reset comes last
// since nothing after it is reached.
void shutdown_reboot() {
    speaker_off();
    key_handler_restore();
    display_text_mode();
    machine().reset();
}
