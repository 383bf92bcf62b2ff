// Which steady tone sounds: one decision per call, twice a pass.
#include "core/core.h"

namespace {
// The whistle's lowest tone: it stops falling there instead of running past
// the lowest frequency the timer channel can make.
constexpr std::uint16_t kWhistleFloorHz = 20;
}  // namespace

void sound_director() {
    SoundState& s = gs.core.sound;
    if (gs.core.controls.sound_off == 1) {
        speaker_off();
        return;
    }
    if (gs.world.threat_state.missile_alert_timer != 0) {
        std::uint16_t f = static_cast<std::uint16_t>(s.whine_frequency + 10);
        if (f == 400) f = 300;
        s.whine_frequency = f;
        tone_start(f);
        return;
    }
    s.whine_frequency = 300;
    if (gs.world.bomb_fall_counter >= 2) {
        if (s.whistle_frequency >= kWhistleFloorHz + 10)
            s.whistle_frequency = static_cast<std::uint16_t>(s.whistle_frequency - 10);
        else
            s.whistle_frequency = kWhistleFloorHz;
        tone_start(s.whistle_frequency);
        return;
    }
    s.whistle_frequency = 900;
    if (gs.world.weapons_state.noise_counter != 0) {
        gun_noise();
        gs.world.weapons_state.noise_counter -= 1;
    }
    if (gs.view.lock_view_state.lock_state == 0xFF) {
        lock_beep();
        return;
    }
    s.lock_beep_count = 5;
    s.lock_beep_phase = 0;
    if (gs.flight.too_fast_timer != 0) {
        overspeed_tone();
        return;
    }
    speaker_off();
    if (gs.flight.too_slow_timer != 0) stall_beep();
    else speaker_off();
}
