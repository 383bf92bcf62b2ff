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

void Machine::Impl::cga_status_at(Nanos t, std::uint8_t& v, Nanos& until) const {
    const Nanos pos = t % kCgaFrame;
    const Nanos base = t - pos;
    const Nanos line = pos / kCgaLine;
    const Nanos x = pos - line * kCgaLine;
    v = 0;
    if (pos >= kCgaRetraceFrom && pos < kCgaRetraceTo) v |= 0x08;
    if (line >= 200 || x >= kCgaShown) v |= 0x01;
    if (line >= 200) {
        until = base + (pos < kCgaRetraceFrom ? kCgaRetraceFrom : pos < kCgaRetraceTo ? kCgaRetraceTo : kCgaFrame);
    } else if (x < kCgaShown) {
        until = base + line * kCgaLine + kCgaShown;
    } else {
        until = base + (line == 199 ? kCgaRetraceFrom : (line + 1) * kCgaLine);
    }
}

void Machine::Impl::herc_status_at(Nanos t, std::uint8_t& v, Nanos& until) const {
    const Nanos pos = t % kHercFrame;
    const Nanos base = t - pos;
    v = pos >= kHercRetraceFrom ? 0x00 : 0x80;
    until = base + (pos < kHercRetraceFrom ? kHercRetraceFrom : kHercFrame);
}

std::uint8_t Machine::Impl::status_read(std::uint16_t port) {
    bool herc = cfg.adapter == Adapter::hercules;
    if ((port == 0x3BA) != herc) {
        reset_idle();
        warn_port(false, port);
        return 0xFF;
    }
    if (now < status_from || now >= status_until) {
        if (herc)
            herc_status_at(now, status_value, status_until);
        else
            cga_status_at(now, status_value, status_until);
        status_from = now;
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

// Here beside status_read, which it takes in.
long Machine::in8_until(std::uint16_t port, std::uint8_t mask, std::uint8_t want, long max_reads) {
    Impl& i = *impl_;
    long n = 0;
    if (port != 0x3DA && port != 0x3BA) {
        while (n < max_reads) {
            ++n;
            if ((in8(port) & mask) == want) return n;
        }
        return n;
    }
    const Nanos cost = i.cfg.port_cost_ns;
    while (n < max_reads) {
        i.touch(cost);
        ++n;
        const std::uint8_t v = i.status_read(port);
        if ((v & mask) == want) return n;
        // The reads left before the idle skip see this same value when
        // nothing falls due before them: they and the skip in one step, as
        // status_read would make them.
        const long k = 3 - i.idle_reads;
        if (i.idle_reads < 1 || i.idle_reads > 2 || n + k > max_reads) continue;
        const Nanos last = i.now + static_cast<Nanos>(k) * cost;
        if (last >= i.next_event || last >= i.status_until) continue;
        i.now = last;
        n += k;
        const Nanos t = std::min(i.status_until, i.next_event);
        if (t > i.now) {
            i.now = t;
            if (i.now >= i.next_event) i.slow();
        }
        i.idle_reads = 0;
    }
    return n;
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
