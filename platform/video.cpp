// Display adapter registers: CGA mode, colour select and status timing; the
// Hercules card's mode, configuration and status.
#include "platform/machine_impl.h"

#include <algorithm>

namespace pc {

namespace {

// CGA: 262 lines of 63613 ns, about 60 frames a second. Lines 0-199 are
// shown; each shown line ends with its horizontal blanking. The vertical
// retrace covers lines 224-239.
constexpr Nanos kCgaLine = 63613;
constexpr Nanos kCgaFrame = kCgaLine * 262;
constexpr Nanos kCgaShown = 50613;  // part of a line with display enabled
constexpr Nanos kCgaRetraceFrom = kCgaLine * 224;
constexpr Nanos kCgaRetraceTo = kCgaLine * 240;

// Hercules: 50 frames a second; the last 1.4 ms of each is the retrace.
constexpr Nanos kHercFrame = 20 * kMilli;
constexpr Nanos kHercRetraceFrom = kHercFrame - 1400 * kMicro;

}  // namespace

std::uint8_t Machine::Impl::cga_status() {
    Nanos pos = now % kCgaFrame;
    std::uint8_t v = 0;
    if (pos >= kCgaRetraceFrom && pos < kCgaRetraceTo) v |= 0x08;
    if (pos >= kCgaLine * 200 || pos % kCgaLine >= kCgaShown) v |= 0x01;
    return v;
}

Nanos Machine::Impl::cga_next_change(Nanos t) const {
    Nanos base = t - t % kCgaFrame;
    Nanos pos = t % kCgaFrame;
    if (pos >= kCgaLine * 200) {
        if (pos < kCgaRetraceFrom) return base + kCgaRetraceFrom;
        if (pos < kCgaRetraceTo) return base + kCgaRetraceTo;
        return base + kCgaFrame;
    }
    Nanos line = pos / kCgaLine;
    Nanos x = pos % kCgaLine;
    if (x < kCgaShown) return base + line * kCgaLine + kCgaShown;
    if (line == 199) return base + kCgaRetraceFrom;
    return base + (line + 1) * kCgaLine;
}

std::uint8_t Machine::Impl::herc_status() {
    Nanos pos = now % kHercFrame;
    return pos >= kHercRetraceFrom ? 0x00 : 0x80;
}

Nanos Machine::Impl::herc_next_change(Nanos t) const {
    Nanos base = t - t % kHercFrame;
    Nanos pos = t % kHercFrame;
    return pos < kHercRetraceFrom ? base + kHercRetraceFrom : base + kHercFrame;
}

std::uint8_t Machine::Impl::status_read(std::uint16_t port) {
    bool herc = cfg.adapter == Adapter::hercules;
    if ((port == 0x3BA) != herc) {
        reset_idle();
        warn_port(false, port);
        return 0xFF;
    }
    if (now < status_from || now >= status_until) {
        status_value = herc ? herc_status() : cga_status();
        status_from = now;
        status_until = herc ? herc_next_change(now) : cga_next_change(now);
    }
    const std::uint8_t v = status_value;
    if (port == idle_port && v == idle_value) {
        if (++idle_reads >= 3) {
            // Nothing but this status read is happening: move the clock on
            // to the status's next change (or an earlier event).
            Nanos t = std::min(status_until, next_event);
            if (t > now) {
                now = t;
                if (now >= next_event) slow();
            }
            idle_reads = 0;
        }
    } else {
        idle_port = port;
        idle_value = v;
        idle_reads = 1;
    }
    return v;
}

void Machine::Impl::video_out(std::uint16_t port, std::uint8_t v) {
    bool herc = cfg.adapter == Adapter::hercules;
    bool mono_port = port >= 0x3B0 && port < 0x3C0;
    if (mono_port != herc) {
        warn_port(true, port);
        return;
    }
    switch (port) {
        case 0x3D4: case 0x3B4: crtc_index = v; break;
        case 0x3D5: case 0x3B5: crtc[crtc_index & 31] = v; break;
        case 0x3D8: cga_mode = v; break;
        case 0x3D9: cga_colour = v; break;
        case 0x3B8: herc_mode = v; break;
        case 0x3BF: herc_config = v; break;
        default: break;
    }
}

}  // namespace pc
