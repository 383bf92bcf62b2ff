// Data-segment block of the flight model: the record types and the
// shared variables this subsystem owns. Plain data only: no host pointers
// (refer to shapes, strings and tables by offset or index).
#pragma once

#include <cstdint>

#include "core/fixed_point.h"

// Fuel: a 16-bit low part and a high byte; the high byte is the gauge value.
struct Fuel24 {
    std::uint16_t low;
    std::uint8_t high;
};

// The player's jet.
struct PlayerAircraft {
    std::int16_t hover_drift;
    std::uint16_t throttle;     // setting in the high byte, 0..0xF8
    std::uint16_t stick_pitch;  // signed setting in the high byte
    std::uint16_t aileron;      // signed setting in the high byte
    std::uint8_t nozzle;        // 0, 0x2D or 0x5A degrees
    std::uint8_t panel_dirty;   // instrument redraw bits
    std::uint8_t bombs;
    std::uint8_t missiles;
    std::uint8_t gun_fired;
    std::uint8_t fire_latch;
    std::uint8_t brakes;
    std::uint8_t stores_window;
    std::uint8_t flaps;    // 0xFF down
    std::uint8_t gear_up;  // 1 retracted
    std::uint8_t flaps_latch;
    std::uint8_t brakes_latch;
    std::uint8_t gear_latch;
    std::uint8_t gun_ammo;  // 6 = empty
    std::int16_t pitch;     // 0x100 = 90 degrees, positive nose down
    std::uint16_t speed;    // high byte = speed units
    std::uint16_t altitude_fraction;
    std::uint16_t altitude;  // 64 = ground level
    std::uint32_t x;
    std::uint16_t last_step_x;
    std::uint32_t z;
    std::uint16_t last_step_z;
    std::uint16_t roll;
    std::int8_t rudder;
    std::uint16_t heading;
    std::int16_t pitch_quarter;
    std::int8_t vertical_speed;
    std::uint8_t pitch_key;
    std::uint8_t pitch_key_last;
    std::uint8_t speed_sixteenth;
    Fuel24 fuel;
};

struct FlightFlags {
    std::uint8_t step_x_negative;
    std::uint8_t step_z_negative;
    std::uint8_t on_ground;
    std::uint8_t hover_reverse;
    std::uint8_t inverted;
    std::uint8_t g_effect;
    std::uint8_t g_blackout;
};

// The jet's attitude: sines and cosines of pitch P, roll R and heading H,
// their shared products, and (entries 11..19) the heading-pitch-roll
// rotation matrix row by row. Entry n of the list is entries[n - 1].
struct AttitudeMatrix {
    SmFixed entries[19];
};

struct FlightData {
    PlayerAircraft player_aircraft;
    FlightFlags flight_flags;
    std::uint8_t stalled;
    std::uint8_t overspeed_warning;
    std::uint8_t refuelling;
    std::uint16_t shake_request;
    std::uint8_t too_slow_timer;
    std::uint8_t too_fast_timer;
    std::uint8_t end_reason;
    AttitudeMatrix attitude;
};
