// Speed, climb, hover, altitude and position of one frame.
#include <algorithm>

#include "core/fixed_point.h"
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_math.h"
#include "flight/flight_steps.h"
#include "flight/flight_tables.h"

namespace {

// The acceleration of the speed word in this frame; `stop` when the jet
// comes to rest on the ground (speed 0, no further speed step).
int acceleration(bool& stop) {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    const FlightFlags& f = gs.flight.flight_flags;
    const std::uint8_t S = high_byte(p.speed);
    const std::uint8_t T = high_byte(p.throttle);
    stop = false;
    // Slow on the ground, fixed steps replace the force balance. Brakes win over the throttle, and
    // settings 0x1F to 0x4F hold the speed.
    if (f.on_ground == kFlagOn && S < 15) {
        int a;
        if (p.brakes == 1) a = -0x500;
        else if (T >= 0x50) a = p.nozzle == kNozzle45 ? 0x100 : 0x200;
        else if (T < 0x1F) a = -0x20;
        else a = 0;
        if (a < 0 && S < 6) stop = true;
        return a;
    }
    const std::uint8_t rh = high_byte(p.roll);
    int bank = rh & 0x3F;
    // Folds the bank so that it grows to 0x3F and falls again: a high byte of 0x50 gives 0x2F.
    if (rh & 0x40) bank ^= 0x3F;
    const int u = std::min((bank >> 1) + S, 255);
    const int drag = u * 256 + low_byte(p.speed);
    // Reads pitch_quarter, which flight_model_step must refresh first. Nose down is positive and
    // adds speed.
    const int gravity = static_cast<std::int8_t>(low_byte(static_cast<std::uint16_t>(p.pitch_quarter))) * 256;
    int thrust = p.throttle >> 1;
    if (p.nozzle == kNozzle45) thrust >>= 1;
    if (gs.flight.stalled == 1 || p.flaps == 0xFF) thrust >>= 1;
    // Limits the change to one speed unit a frame. In level flight at throttle 0xF8, thrust is
    // 0x7C00 and balances the drag at speed 124.
    return std::clamp(gravity - drag + thrust, -0x100, 0x100);
}

}  // namespace

int normal_speed_and_climb() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    bool stop = false;
    const int a = acceleration(stop);
    if (stop) {
        set_high_byte(p.speed, 0);
    } else {
        p.speed = static_cast<std::uint16_t>(p.speed + a);
        // Testing for 0xFF is enough: the flying step is at most 0x100 down, and the brake step of
        // 0x500 is taken only from speed 6 up.
        if (high_byte(p.speed) == 0xFF) set_high_byte(p.speed, 0);  // below zero: at rest
        if (p.pitch < 0) {
            // Climbing, the speed is held to 127 below altitude 32768.
            const std::uint8_t ah = high_byte(p.altitude);
            // From altitude 0x8000 the limit is the altitude's own high byte, so at 0xA000 it is
            // 160.
            const std::uint8_t cap = ah >= 0x80 ? ah : 0x7F;
            if (high_byte(p.speed) > cap) set_high_byte(p.speed, cap);
        }
    }

    // Flight-path angle from the pitch: about a quarter of it diving, half
    // of it climbing, none near level.
    int c = p.pitch >> 3;
    // Pitch -16 to 15 counts as level. Pitch 80 gives 10 and then 5, while -80 stays at -10, so a
    // climb is twice as steep as the matching dive.
    if (c >= 0) c = c < 2 ? 0 : c >> 1;
    else if (c == -1 || c == -2) c = 0;
    const int ac = c < 0 ? -c : c;
    // Halving the speed keeps the magnitude within 32767, so altitude_step can shift it into a
    // signed 32-bit word without losing the sign.
    const int m = scale_magnitude(static_cast<std::uint16_t>(p.speed >> 1), fx_sin(static_cast<BinaryAngle>(ac << 8)));
    int climb = c < 0 ? m : -m;
    if (gs.flight.flight_flags.on_ground == kFlagOn && climb < 0) climb = 0;
    return climb;
}

int hover_step() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    FlightFlags& f = gs.flight.flight_flags;
    const int abs_pitch = p.pitch < 0 ? -p.pitch : p.pitch;
    const std::uint8_t tilt_p = static_cast<std::uint8_t>(abs_pitch & 0xFF);

    // Hover speed: follows the nose tilt; passing through rest reverses it.
    std::uint8_t S = high_byte(p.speed);
    const bool agree = (p.pitch >= 0 && f.hover_reverse == 0) || (p.pitch < 0 && f.hover_reverse == kFlagOn);
    // The step is at least 1, so a jet at rest can start moving. Speed 40 with tilt 10 gives 3.
    const std::uint8_t k = static_cast<std::uint8_t>(((S >> 4) & tilt_p) | 1);
    bool changed = true;
    if (!agree) S = static_cast<std::uint8_t>(S - k);
    else if (S < tilt_p) S = static_cast<std::uint8_t>(S + k);
    else if (S > tilt_p) S = static_cast<std::uint8_t>(S - k);
    else changed = false;
    // From rest with the nose up, 0 - 1 is negative, so the speed becomes 1 and hover_reverse
    // flips.
    if (changed && static_cast<std::int8_t>(S) < 0) {
        S = static_cast<std::uint8_t>(-S);
        f.hover_reverse ^= 0xFF;
    }
    set_high_byte(p.speed, S);

    const std::int8_t roll_hb = static_cast<std::int8_t>(high_byte(p.roll));
    p.hover_drift = static_cast<std::int16_t>(roll_hb * 128);

    // Lift: thrust less the tilt, less a term that grows with altitude.
    const int abs_roll_hb = roll_hb < 0 ? -roll_hb : roll_hb;
    const int tilt = (4 * abs_roll_hb + tilt_p) >> 1;
    const int q = (high_byte(p.throttle) >> 1) - tilt;
    // The middle band sinks gently: near the ground -3 >> 3 is -1, a vertical speed that
    // ground_contact_check accepts.
    int L = (q >= 0 && q <= 79) ? -3 : q - 80;
    // Level at throttle 0xF8, L starts at 44. At altitude 0x800 it is 12, which the shift below
    // turns into 0, so the climb ends there.
    L -= 4 * std::min<int>(high_byte(p.altitude), 31);
    L = L >= 0 ? L >> 4 : L >> 3;
    if (L < 0 && f.on_ground == kFlagOn) {
        p.speed = 0;
        return 0;
    }
    return L * 256;
}

void altitude_step(int climb) {
    PlayerAircraft& p = gs.flight.player_aircraft;
    std::int32_t V = static_cast<std::int32_t>(static_cast<std::uint32_t>(climb) << 16);
    if (climb >= 0) {
        const std::uint8_t ah = high_byte(p.altitude);
        // The cuts add up: half the climb from 0xA5, a quarter from 0xB4, none from 0xC3. Descents
        // are not reduced.
        if (ah >= 0xA5) V >>= 1;
        if (ah >= 0xB4) V >>= 1;
        if (ah >= 0xC3) V = 0;
    }
    p.vertical_speed = static_cast<std::int8_t>(static_cast<std::uint32_t>(V) >> 24);
    std::uint32_t alt = (static_cast<std::uint32_t>(p.altitude) << 16) | p.altitude_fraction;
    // Altitude and fraction form one 32-bit number, in which a climb value of 64 moves the jet one
    // altitude unit a frame.
    alt += static_cast<std::uint32_t>(V >> 6);
    p.altitude = static_cast<std::uint16_t>(alt >> 16);
    p.altitude_fraction = static_cast<std::uint16_t>(alt & 0xFFFF);
}

namespace {

void position_pass(BinaryAngle A, std::uint16_t v) {
    PlayerAircraft& p = gs.flight.player_aircraft;
    FlightFlags& f = gs.flight.flight_flags;
    // Pitch shortens the ground track before it is split into x by sine and z by cosine. At level
    // pitch and heading 0, speed 100 moves z by 400.
    const std::uint16_t s = scale_magnitude(v, fx_cos(pitch_angle(p.pitch)));

    const SmFixed sa = fx_sin(A);
    const std::uint16_t sx = static_cast<std::uint16_t>(scale_magnitude(s, sa) >> 6);
    p.last_step_x = sx;
    if (sm_negative(sa)) {
        f.step_x_negative = kFlagOn;
        p.x -= sx;
    } else {
        f.step_x_negative = 0;
        p.x += sx;
    }

    const SmFixed ca = fx_cos(A);
    const std::uint16_t sz = static_cast<std::uint16_t>(scale_magnitude(s, ca) >> 6);
    p.last_step_z = sz;
    if (sm_negative(ca)) {
        f.step_z_negative = kFlagOn;
        p.z -= sz;
    } else {
        f.step_z_negative = 0;
        p.z += sz;
    }
}

}  // namespace

void position_step() {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    if (p.nozzle == kNozzle90) {
        // Hover: first the sideways drift, then the hover speed.
        const int drift = p.hover_drift;
        const BinaryAngle side = static_cast<BinaryAngle>(drift < 0 ? p.heading + 0x4000 : p.heading - 0x4000);
        position_pass(side, static_cast<std::uint16_t>(drift < 0 ? -drift : drift));
        const BinaryAngle along =
            static_cast<BinaryAngle>(p.heading + (gs.flight.flight_flags.hover_reverse == kFlagOn ? 0x8000 : 0));
        // This second pass overwrites last_step_x, last_step_z and their sign flags, so after a
        // hover frame they describe the hover speed alone, without the drift.
        position_pass(along, p.speed);
    } else {
        position_pass(p.heading, p.speed);
    }
}

void ground_flag_update() {
    PlayerAircraft& p = gs.flight.player_aircraft;
    // High bytes from 0xC8 are altitudes wrapped below zero. This must follow altitude_step, as
    // the next frame's steps rely on the flag.
    const bool down = high_byte(p.altitude) >= 0xC8 || p.altitude < 65;
    gs.flight.flight_flags.on_ground = down ? kFlagOn : 0;
}
