// The attitude matrix: sines and cosines of pitch, roll and heading and the
// heading-pitch-roll rotation built from them, once a frame.
#include "core/fixed_point.h"
#include "core/game_state.h"
#include "flight/flight.h"
#include "flight/flight_math.h"

// Turns the player's pitch, roll and heading into one shared table that is filled in order: the
// six sines and cosines, four roll-heading products, then the nine rotation terms in e[10] to
// e[18]. With all three angles zero those nine form the identity.
void attitude_matrix_build() {
    const PlayerAircraft& p = gs.flight.player_aircraft;
    SmFixed* e = gs.flight.attitude.entries;
    const BinaryAngle pa = pitch_angle(p.pitch);
    SmFixed sin_p = fx_sin(pa);
    // The sign is a separate bit, so it is set here for negative pitch and toggled for e[12].
    if (p.pitch < 0) sin_p |= kSmSign;
    const SmFixed cos_p = fx_cos(pa);
    const SmFixed sin_r = fx_sin(p.roll);
    const SmFixed cos_r = fx_cos(p.roll);
    const SmFixed sin_h = fx_sin(p.heading);
    const SmFixed cos_h = fx_cos(p.heading);

    e[0] = sin_p;
    e[1] = cos_p;
    e[2] = sin_r;
    e[3] = cos_r;
    e[4] = sin_h;
    e[5] = cos_h;
    e[6] = fx_mul(sin_r, sin_h);
    e[7] = fx_mul(sin_r, cos_h);
    e[8] = fx_mul(cos_r, sin_h);
    e[9] = fx_mul(cos_r, cos_h);
    e[10] = fx_mul(cos_p, cos_h);
    e[11] = fx_mul(cos_p, sin_h);
    e[12] = sin_p ^ kSmSign;
    // Reads e[7] and e[8], so the products must be stored first.
    e[13] = fx_sub(fx_mul(sin_p, e[7]), e[8]);
    e[14] = fx_add(fx_mul(sin_p, e[6]), e[9]);
    e[15] = fx_mul(cos_p, sin_r);
    e[16] = fx_add(fx_mul(sin_p, e[9]), e[6]);
    e[17] = fx_sub(fx_mul(sin_p, e[8]), e[7]);
    e[18] = fx_mul(cos_p, cos_r);
}
