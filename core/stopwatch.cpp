// The frame stopwatch on PIT channel 0 and the BIOS tick count, and the
// pacing that pads a pass of 51 to 120 ms.
#include "core/core.h"
#include "core/pc_access.h"

namespace {

std::uint16_t bios_tick_low() { return machine().read16(0x0040, 0x006C); }

}  // namespace

void stopwatch_start() {
    gs.core.stopwatch_reading = StopwatchReading{0, 0, 0};
    pc::Machine& m = machine();
    m.out8(0x43, 0x34);
    m.out8(0x40, 0);
    m.out8(0x40, 0);
    gs.core.stopwatch_start_tick = bios_tick_low();
}

StopwatchReading stopwatch_split(std::uint16_t count, std::uint16_t ticks) {
    const std::uint16_t c = static_cast<std::uint16_t>(65535 - count);
    std::uint32_t us = static_cast<std::uint32_t>(c) * 8381 / 10000;
    if (static_cast<std::uint32_t>(c) * 8381 % 10000 >= 5000) ++us;
    // Passes of more than about 65 s do not fit the 16-bit millisecond
    // division; the whole sum is kept in 32 bits so such a reading stays
    // right (seconds saturate at 65535).
    const std::uint32_t total = static_cast<std::uint32_t>(ticks) * 54925u;
    std::uint32_t ms_t = total / 1000;
    std::uint32_t t = total % 1000;
    if (ms_t == 0 && us < 16) us = 16;
    t += us;
    if (t < 16) {
        ms_t -= 1;  // only reachable with ms_t > 0
        t += 1000;
    }
    t -= 16;
    StopwatchReading r{0, 0, 0};
    std::uint32_t ms = 0;
    if (t >= 1000) {
        ms = t / 1000;
        r.microseconds = static_cast<std::uint16_t>(t % 1000);
    } else {
        r.microseconds = static_cast<std::uint16_t>(t);
    }
    ms += ms_t;
    if (ms >= 1000) {
        const std::uint32_t s = ms / 1000;
        r.seconds = static_cast<std::uint16_t>(s > 65535 ? 65535 : s);
        ms %= 1000;
    }
    r.milliseconds = static_cast<std::uint16_t>(ms);
    return r;
}

void stopwatch_stop() {
    pc::Machine& m = machine();
    m.cli();
    m.out8(0x43, 0x00);
    const std::uint8_t lo = m.in8(0x40);
    const std::uint8_t hi = m.in8(0x40);
    const std::uint16_t tick = bios_tick_low();
    m.sti();
    const std::uint16_t count = static_cast<std::uint16_t>(lo | (hi << 8));
    const std::uint16_t k = static_cast<std::uint16_t>(tick - gs.core.stopwatch_start_tick);
    gs.core.stopwatch_reading = stopwatch_split(count, k);
}

int pace_units(std::uint16_t milliseconds) {
    const int d = 125 - static_cast<std::int16_t>(milliseconds);
    if (d < 0) return 0;
    const int n = d / 5;
    if (n >= 15 || n == 0) return 0;
    return n;
}

void frame_pace() {
    gs.core.frame_counter = static_cast<std::uint16_t>(gs.core.frame_counter + 1);
    const int n = pace_units(gs.core.stopwatch_reading.milliseconds);
    for (int i = 0; i < n; ++i) delay_unit();
}

// One pad unit: 9 x 255 turns of an empty loop, 5 ms on the original machine.
void delay_unit() { machine().busy_wait(5 * pc::kMilli); }
