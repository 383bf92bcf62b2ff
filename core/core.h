// Routines of the game core that other subsystems call: start-up and quit,
// new flight, keyboard, controls and joystick, stopwatch and pacing, sound.
// Arithmetic and tables: core/fixed_point.h, core/trig_tables.h, core/random.h.
#pragma once

#include <cstdint>

#include "core/game_state.h"
#include "core/key_index.h"

// --- start-up, frame loop, quit -----------------------------------------------
[[noreturn]] void program_start();
void frame_loop();  // returns only to re-enter the menu step
[[noreturn]] void quit_entry();
[[noreturn]] void shutdown_reboot();
void criterr_install();
void core_handlers_register();  // once per machine, before the handlers are installed

// --- new flight -----------------------------------------------------------------
void new_flight_setup();

// --- keyboard -------------------------------------------------------------------
void key_handler_install();
void key_handler_restore();
void key_interrupt_byte(std::uint8_t scan);  // the handler's work on one scan byte
void controls_clear();
extern const std::uint8_t scan_code_table[85];

// A key's state byte, read anew at every test (the keyboard interrupt writes it).
inline std::uint8_t key_read(std::uint8_t index) {
    return *static_cast<volatile std::uint8_t*>(&gs.core.controls.key_state[index]);
}
inline bool key_held(std::uint8_t index) { return key_read(index) == kKeyHeld; }
inline void key_store(std::uint8_t index, std::uint8_t v) {
    *static_cast<volatile std::uint8_t*>(&gs.core.controls.key_state[index]) = v;
}

// --- controls and joystick --------------------------------------------------------
void controls_read();
struct JoystickRead {
    std::uint16_t count;
    std::uint8_t last;
};
JoystickRead joystick_port_read(std::uint8_t mask);
void joystick_to_keys();
void joystick_calibrate();

// --- stopwatch and pacing ----------------------------------------------------------
void stopwatch_start();
void stopwatch_stop();
void frame_pace();
void delay_unit();
// The reading's arithmetic, from the channel-0 count and the ticks elapsed.
StopwatchReading stopwatch_split(std::uint16_t count, std::uint16_t ticks);
// Units of delay_unit that frame_pace waits for a reading of `milliseconds`.
int pace_units(std::uint16_t milliseconds);

// --- sound ----------------------------------------------------------------------
void sound_director();
void bomb_explosion_sound();
void crash_noise();
void hit_noise();
void tone_start(std::uint16_t hz);
void speaker_off();
void speaker_on();
std::uint16_t hz_to_divisor(std::uint16_t hz);
void pit_set_divisor(std::uint16_t divisor);
std::uint16_t noise_random();
std::uint16_t noise_pick_frequency(std::uint16_t r);
void noise_burst(std::uint16_t low, std::uint16_t high, int count);
void noise_timed(std::uint16_t low, std::uint16_t high, std::uint16_t ticks);
void gun_noise();
void lock_beep();
void overspeed_tone();
void stall_beep();
