// PC-speaker primitives: PIT channel 2 divisor, port 61h gate and data bits,
// and the two noise loops.
#include "core/core.h"
#include "core/pc_access.h"
#include "core/random.h"

namespace {

constexpr std::uint32_t kPitClock = 1193182;
// Ticks of the BIOS clock in one day: the count returns to 0 after this.
constexpr std::uint32_t kTicksPerDay = 1573040;
// What one turn of a noise loop cost on the original machine (a random step,
// a multiply and the divide of the divisor): each tone lasts this long.
constexpr pc::Nanos kNoiseToneNs = 60 * pc::kMicro;

std::uint32_t bios_ticks() {
    pc::Regs r;
    r.ax = 0x0000;
    machine().int86(0x1A, r);
    return (static_cast<std::uint32_t>(r.cx) << 16) | r.dx;
}

void load_frequency(std::uint16_t hz) { pit_set_divisor(hz_to_divisor(hz)); }

// One half-period of an on/off beep: phase 1 starts the tone, phase 0 stops
// it; the phase flips each call.
void beep_step(std::uint8_t& phase, std::uint16_t hz) {
    if (phase == 1) {
        tone_start(hz);
        phase = 0;
    } else {
        speaker_off();
        phase = 1;
    }
}

}  // namespace

std::uint16_t hz_to_divisor(std::uint16_t hz) {
    // Below 19 Hz the divisor would not fit 16 bits (and 0 Hz would divide by
    // zero): the lowest tone the channel can make stands for all of them.
    if (hz < 19) return 0xFFFF;
    return static_cast<std::uint16_t>(kPitClock / hz);
}

void pit_set_divisor(std::uint16_t divisor) {
    machine().out8(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
    machine().out8(0x42, static_cast<std::uint8_t>(divisor >> 8));
}

void speaker_on() { machine().out8(0x61, machine().in8(0x61) | 0x03); }
void speaker_off() { machine().out8(0x61, machine().in8(0x61) & 0xFC); }

void tone_start(std::uint16_t hz) {
    load_frequency(hz);
    speaker_on();
}

std::uint16_t noise_random() {
    gs.core.sound.noise_seed = random_step(gs.core.sound.noise_seed);
    return gs.core.sound.noise_seed;
}

std::uint16_t noise_pick_frequency(std::uint16_t r) {
    const NoiseBand& b = gs.core.sound.noise_band;
    const std::uint16_t span = static_cast<std::uint16_t>(b.high - b.low);
    return static_cast<std::uint16_t>(b.low + ((static_cast<std::uint32_t>(span) * r) >> 16));
}

void noise_burst(std::uint16_t low, std::uint16_t high, int count) {
    gs.core.sound.noise_band = NoiseBand{low, high};
    gs.core.sound.noise_seed = 0;
    tone_start(high);
    speaker_on();
    for (int i = 0; i < count; ++i) {
        load_frequency(noise_pick_frequency(noise_random()));
        machine().busy_wait(kNoiseToneNs);
    }
    speaker_off();
}

void noise_timed(std::uint16_t low, std::uint16_t high, std::uint16_t ticks) {
    SoundState& s = gs.core.sound;
    s.noise_band = NoiseBand{low, high};
    s.noise_ticks = ticks;
    const std::uint32_t start = bios_ticks();
    s.noise_end_tick = start + ticks;
    s.noise_seed = 0;
    load_frequency(high);
    if (gs.core.controls.sound_off == 0) speaker_on();
    for (;;) {
        load_frequency(noise_pick_frequency(noise_random()));
        machine().busy_wait(kNoiseToneNs);
        const std::uint32_t now = bios_ticks();
        // Elapsed ticks rather than a fixed end count, so a noise that runs
        // across the midnight return to 0 still ends after its duration.
        const std::uint32_t elapsed = now >= start ? now - start : now + kTicksPerDay - start;
        if (elapsed >= ticks) break;
    }
    speaker_off();
}

void gun_noise() { noise_burst(256, 4096, 250); }

void lock_beep() {
    SoundState& s = gs.core.sound;
    if (s.lock_beep_count == 0) return;
    s.lock_beep_count -= 1;
    beep_step(s.lock_beep_phase, 2000);
}

void overspeed_tone() { tone_start(2000); }

void stall_beep() { beep_step(gs.core.sound.stall_beep_phase, 1000); }

void bomb_explosion_sound() {
    if (gs.core.controls.sound_off == 1) {
        speaker_off();
        return;
    }
    if (gs.world.weapons_state.explosion_countdown != 2) return;
    for (int k = 1; k <= 12; ++k)
        noise_timed(static_cast<std::uint16_t>(256 + 20 * k), static_cast<std::uint16_t>(1000 + 20 * k), 1);
    gs.world.bomb_fall_counter = 1;
}

void crash_noise() {
    for (int k = 0; k < 20; ++k) noise_timed(256, static_cast<std::uint16_t>(4096 - 100 * k), 2);
}

void hit_noise() { noise_timed(256, 4096, 2); }
