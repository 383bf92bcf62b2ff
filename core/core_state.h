// Data-segment block of start-up, frame loop, keyboard, controls, arithmetic,
// stopwatch and sound: the shared variables this subsystem owns. Plain data
// only: no host pointers.
#pragma once

#include <cstdint>

inline constexpr int kKeyCount = 84;

// An interrupt-vector entry as it lies in memory: offset word, then segment.
struct VectorValue {
    std::uint16_t offset;
    std::uint16_t segment;
};

// Zone of a joystick axis last written into key_state.
enum JoystickZone : std::uint8_t { kZoneNone = 0, kZoneLow = 1, kZoneCentre = 2, kZoneHigh = 3 };

// Everything controls_clear empties at a new flight.
struct ControlBlock {
    std::uint8_t key_state[kKeyCount];  // 0xFF held, 0 released
    std::uint8_t menu_events[4];        // up, down, right, left
    std::uint8_t menu_event_latches[4];
    std::uint8_t stores_key_latch;
    std::uint8_t chaff_key_latch;
    std::uint8_t flare_key_latch;
    std::uint8_t pad0_;
    std::uint16_t map_key_latch;
    std::uint8_t gs_key_latches[4];  // Q, W, E, R
    std::uint8_t sound_key_latch;
    std::uint8_t joystick_button_latch;
    std::uint8_t joystick_x_zone;  // JoystickZone
    std::uint8_t joystick_y_zone;
    std::uint8_t sound_off;       // 1 = sound switched off
    std::uint8_t missile_armed;   // 1 = the next fire press launches
    std::uint8_t stores_redraw;   // 1 = redraw the stores window
    std::uint8_t chaff_request;
    std::uint8_t flare_request;
    std::uint8_t gs_request;      // 0..3 called, not yet served; 10..13 served (10 + the point)
};

// Seconds, milliseconds (0..999) and microseconds (0..999) of one pass.
struct StopwatchReading {
    std::uint16_t seconds;
    std::uint16_t milliseconds;
    std::uint16_t microseconds;
};

struct NoiseBand {
    std::uint16_t low;   // Hz
    std::uint16_t high;  // Hz
};

struct SoundState {
    std::uint16_t whine_frequency;
    std::uint16_t whistle_frequency;
    std::uint16_t lock_beep_count;
    std::uint8_t lock_beep_phase;
    std::uint8_t stall_beep_phase;
    std::uint16_t noise_seed;
    NoiseBand noise_band;
    std::uint16_t noise_ticks;
    std::uint32_t noise_end_tick;
};

struct CoreData {
    // start-up and frame loop
    std::uint8_t in_menus;  // 1 while menus and screens run, 0 while flying
    std::uint8_t pad0_;
    std::uint16_t critical_error_flag;
    // keyboard
    VectorValue saved_key_vector;
    // controls and joystick
    ControlBlock controls;
    std::uint8_t joystick_on;             // 0xFF while the stick drives the keys
    std::uint8_t joystick_thresholds[4];  // X low, X high, Y low, Y high
    std::uint8_t pad1_;
    // random numbers
    std::uint16_t random_seed;
    std::uint16_t random_low;
    std::uint16_t random_high;
    // stopwatch and pacing
    std::uint16_t stopwatch_start_tick;
    StopwatchReading stopwatch_reading;
    std::uint16_t frame_counter;
    // sound
    SoundState sound;
};
