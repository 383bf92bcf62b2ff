// Pitch, roll and heading of one frame.
#include "core/fixed_point.h"
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "flight/flight_steps.h"
#include "flight/flight_tables.h"

// Advances the player's attitude by one frame, each step changing the shared aircraft record in
// place. Pitch comes from stick, speed and stall, roll from rudder and ailerons, and heading from
// rudder and bank. The inverted flag that heading_step leaves behind decides which way a stall
// pulls in pitch_step. Roll and heading wrap in 16 bits, while pitch is folded back once it passes
// the vertical.
void pitch_step() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    const FlightFlags& f = gs.flight.flight_flags;
    const std::int8_t stick = static_cast<std::int8_t>(high_byte(p.stick_pitch));
    const std::int8_t* limits = pitch_rate_limits[stick >= 0 ? 0 : 1];

    // A stick byte of 40 gives 20, then 10 unless the nozzle is at kNozzle45, and 5 if flaps is
    // also 0xFF.
    int r = stick >> 1;
    if (p.nozzle != kNozzle45) r >>= 1;
    if (p.flaps == 0xFF) r >>= 1;

    bool hover_response = false;
    if (p.nozzle == kNozzle90) {
        if (high_byte(p.throttle) != 0) {
            hover_response = true;
        } else {
            // Throttle closed in the hover: back to normal flight at once.
            p.nozzle = 0;
            p.panel_dirty |= kDirtyNozzle;
        }
    }
    if (!hover_response) {
        p.speed_sixteenth = static_cast<std::uint8_t>(high_byte(p.speed) >> 4);
        // With the stick centred and no stall, a speed high byte of 0xA0 adds 10 and cancels the
        // fixed 10 below, so pitch holds.
        r += p.speed_sixteenth;
        if (gs.flight.stalled == 1) r += f.inverted == kFlagOn ? 50 : -40;
        else r -= 10;
        r = scale_signed(r, fx_cos(p.roll));
    }

    // The rate stays within a signed byte: at most 60 + 15 + 50, at least -100.
    if (r >= 0) {
        // Tested before the cap, so the check is made on the rate asked for.
        if (r >= limits[0]) positive_g_check();
        if (r >= limits[1]) r = limits[1];
    } else if (r <= limits[3]) {
        negative_g_check();
    }
    p.pitch = static_cast<std::int16_t>(p.pitch - r);
}

void ground_nose_and_fold() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    if (p.pitch >= 0 && gs.flight.flight_flags.on_ground == kFlagOn) {
        p.pitch = 0;
        return;
    }
    // Pitch counts 0x100 as a quarter turn: 0x0110 folds to 0x00F0, and -0x110 to -0xF0.
    const std::uint8_t hb = high_byte(static_cast<std::uint16_t>(p.pitch));
    std::uint16_t folded;
    if (hb >= 0x01 && hb <= 0x80) folded = static_cast<std::uint16_t>(0x200 - static_cast<std::uint16_t>(p.pitch));
    else if (hb >= 0x81 && hb <= 0xFE) folded = static_cast<std::uint16_t>(0xFE00 - static_cast<std::uint16_t>(p.pitch));
    else return;
    // Over the vertical: the jet now flies the other way, rolled over.
    p.pitch = static_cast<std::int16_t>(folded);
    p.roll = static_cast<std::uint16_t>(p.roll + 0x8000);
    p.heading = static_cast<std::uint16_t>(p.heading + 0x8000);
}

void roll_step() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    if (gs.flight.flight_flags.on_ground == kFlagOn) {
        p.roll = 0;
        return;
    }
    const int d = (p.rudder >> 5) - (static_cast<std::int16_t>(p.aileron) >> 2);
    p.roll = static_cast<std::uint16_t>(p.roll - d);
    // Makes the step one and a half times d: aileron 400 without rudder gives d = -100, so roll
    // grows by 150.
    p.roll = static_cast<std::uint16_t>(p.roll - (d >> 1));
    // Level detent while rolling on the ailerons alone.
    if (p.rudder == 0 && p.aileron != 0 && static_cast<std::uint16_t>(p.roll + 0x17C) < 0x2F8) p.roll = 0;
}

void heading_step() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    FlightFlags& f = gs.flight.flight_flags;
    int b = 0;
    if (p.nozzle != kNozzle90) {
        // Without forward speed there is no turn, and the inverted flag keeps its last value.
        if (high_byte(p.speed) == 0) return;
        f.inverted = 0;
        int t = static_cast<std::int16_t>(p.roll);
        const std::uint8_t rh = high_byte(p.roll);
        if (rh >= 0x40 && rh <= 0xBF) {
            // Upside down: turn as for the mirrored upright bank.
            f.inverted = kFlagOn;
            // A roll high byte of 0x70 becomes 0x0F, the same lean measured from upright; the low
            // byte is dropped.
            t = static_cast<std::int16_t>(static_cast<std::uint16_t>((rh ^ 0x7F) << 8));
        }
        b = t >> 4;
        if (!(f.on_ground == kFlagOn || p.nozzle == kNozzle45)) b >>= 1;
    }
    const int yaw = p.rudder - b;
    p.heading = static_cast<std::uint16_t>(p.heading + yaw);
    p.heading = static_cast<std::uint16_t>(p.heading + (yaw >> 1));
}
