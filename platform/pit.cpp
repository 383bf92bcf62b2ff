// The programmable interval timer: channel 0 drives the BIOS tick and serves
// as a stopwatch, channel 2 drives the speaker.
#include "platform/machine_impl.h"

namespace pc {

// Rounds down, so a count shows only once its full time has passed. The product needs 128 bits: in
// 64 bits it would overflow after some four hours of nanoseconds.
std::uint64_t Machine::Impl::pit_counts(Nanos from, Nanos to) const {
    if (to <= from) return 0;
    unsigned __int128 d = to - from;
    return static_cast<std::uint64_t>(d * kPitHz / 1000000000u);
}

// The inverse of pit_counts, rounded up so that counting to the returned time gives at least the
// counts asked for: one count lasts 838.1 ns and gives 839, where pit_counts yields 1, while at
// 838 it still yields 0.
Nanos Machine::Impl::pit_time_after(Nanos from, std::uint64_t counts) const {
    unsigned __int128 n = static_cast<unsigned __int128>(counts) * 1000000000u;
    return from + static_cast<Nanos>((n + kPitHz - 1) / kPitHz);
}

std::uint16_t Machine::Impl::pit_count_now(int ch) const {
    const PitChannel& c = pit[ch];
    std::uint64_t n = pit_counts(c.load_time, now);
    std::uint32_t value;
    switch (c.mode) {
        case 0: case 1: case 4: case 5:
            // These modes don't reload at the end but wrap through 0: a reload of 100 reads 65535
            // after 101 counts.
            value = static_cast<std::uint32_t>((c.reload - (n & 0xFFFF)) & 0xFFFF);
            break;
        case 3: {
            // Square wave: counts down by two, twice a period.
            std::uint64_t phase = (2 * (n % c.reload)) % c.reload;
            // With reload 1000, 300 counts give phase 600 and read 400; 700 counts give phase 400
            // and read 600.
            value = static_cast<std::uint32_t>(c.reload - phase);
            break;
        }
        default:
            // Runs from reload down to 1, then starts over.
            value = static_cast<std::uint32_t>(c.reload - n % c.reload);
            break;
    }
    return static_cast<std::uint16_t>(value & 0xFFFF);  // 65536 reads as 0
}

void Machine::Impl::schedule_tick() {
    next_tick = pit_time_after(pit[0].load_time, pit[0].reload);
    recompute_next_event();
}

void Machine::Impl::pit_loaded(int ch) {
    PitChannel& c = pit[ch];
    // Must be set before schedule_tick(), which measures the next tick from it.
    c.load_time = now;
    if (ch == 0) {
        schedule_tick();
        // The timed section starts when the count is complete, not at the control word before it.
        if (restart_pending) {
            restart_pending = false;
            section_open = true;
            section_start = now;
        }
    } else if (ch == 2) {
        speaker_update();
    }
}

void Machine::Impl::pit_write(int ch, std::uint8_t v) {
    PitChannel& c = pit[ch];
    switch (c.access) {
        case 1:
            // Zero stands for 65536, so reload is never 0 and the modulo in pit_count_now() never
            // divides by zero.
            c.reload = v ? v : 65536;
            pit_loaded(ch);
            break;
        case 2:
            c.reload = v ? static_cast<std::uint32_t>(v) << 8 : 65536;
            pit_loaded(ch);
            break;
        default:
            if (!c.write_high_next) {
                // The old count runs on until the high byte arrives: A9h then 04h loads 04A9h, or
                // 1193.
                c.pending_low = v;
                c.write_high_next = true;
            } else {
                c.write_high_next = false;
                std::uint32_t r = c.pending_low | (static_cast<std::uint32_t>(v) << 8);
                c.reload = r ? r : 65536;
                pit_loaded(ch);
            }
            break;
    }
}

std::uint8_t Machine::Impl::pit_read(int ch) {
    PitChannel& c = pit[ch];
    // A latched status is read once, ahead of any count, and leaves the low/high byte order
    // untouched.
    if (c.status_latched) {
        c.status_latched = false;
        return c.status;
    }
    std::uint16_t value = c.latched ? c.latch_value : pit_count_now(ch);
    std::uint8_t out;
    switch (c.access) {
        case 1:
            out = value & 0xFF;
            c.latched = false;
            break;
        case 2:
            out = value >> 8;
            c.latched = false;
            break;
        default:
            if (!c.read_high_next) {
                out = value & 0xFF;
                c.read_high_next = true;
            } else {
                out = value >> 8;
                c.read_high_next = false;
                // Released only after the high byte, so both halves come from the same snapshot.
                c.latched = false;
            }
            break;
    }
    return out;
}

void Machine::Impl::pit_control(std::uint8_t v) {
    int ch = v >> 6;
    if (ch == 3) {  // read-back: bit 5 clear latches counts, bit 4 clear latches status
        for (int i = 0; i < 3; ++i) {
            // Bits 1 to 3 select channels 0 to 2.
            if (!(v & (2 << i))) continue;
            PitChannel& c = pit[i];
            // A count already latched is kept until it is read or a new mode is set.
            if (!(v & 0x20) && !c.latched) {
                c.latched = true;
                c.latch_value = pit_count_now(i);
                c.read_high_next = false;
            }
            if (!(v & 0x10) && !c.status_latched) {
                c.status_latched = true;
                c.status = static_cast<std::uint8_t>((c.access << 4) | (c.mode << 1));
            }
        }
        return;
    }
    PitChannel& c = pit[ch];
    int access = (v >> 4) & 3;
    if (access == 0) {  // counter latch
        if (ch == 0 && section_open) {
            // A timed section never takes less than the configured minimum:
            // the time stands for work done before the latch, so the ticks in
            // it count as if interrupts had been enabled.
            section_open = false;
            Nanos target = section_start + cfg.min_timed_section_ns;
            // Must precede the latch below, so that the latched count includes the time skipped.
            if (now < target) jump_to(target, true);
        }
        if (!c.latched) {
            c.latched = true;
            c.latch_value = pit_count_now(ch);
            c.read_high_next = false;
        }
        return;
    }
    c.access = static_cast<std::uint8_t>(access);
    int mode = (v >> 1) & 7;
    // Modes 6 and 7 are aliases of 2 and 3.
    if (mode > 5) mode -= 4;
    c.mode = static_cast<std::uint8_t>(mode);
    // Drops half-finished byte pairs, so the next byte is a low one again where both are used.
    c.write_high_next = false;
    c.read_high_next = false;
    c.latched = false;
    // 34h is channel 0, low then high byte, mode 2. A section still open is dropped without being
    // stretched.
    if (ch == 0 && v == 0x34) {
        restart_pending = true;
        section_open = false;
        ++sections;
        if (host) host->on_timed_section(m, sections);
    }
}

}  // namespace pc
