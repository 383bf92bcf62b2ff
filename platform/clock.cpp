// The clock: time moves on by the cost of each touch; timer ticks, key
// interrupts and host hooks fall due as it passes.
#include "platform/machine_impl.h"

#include <algorithm>

namespace pc {

// Moves machine time forward and runs whatever falls due on the way. advance_to steps to each
// next_event and calls slow, which takes timer ticks, key repeat, key delivery and the host hook
// in that order, then recomputes next_event. While in_slow is set time still moves but nothing is
// delivered, so a hook or handler cannot re-enter the work.
void Machine::Impl::recompute_next_event() {
    Nanos t = std::min(next_hook, next_tick);
    if (irq0_pending && iflag) t = now;
    if (key_count && iflag && !irq1_in_service && !delivering) t = std::min(t, keyq[key_head].time);
    if (typematic.active && key_count == 0) t = std::min(t, typematic.next);
    next_event = t;
}

void Machine::Impl::tick_once() {
    std::uint32_t lin = linear(0x40, 0x6C);
    std::uint32_t count = static_cast<std::uint32_t>(w(lin)) | (static_cast<std::uint32_t>(w(lin + 2)) << 16);
    ++count;
    if (count >= 1573040u) {  // midnight
        count = 0;
        b(linear(0x40, 0x70)) = 1;
    }
    setw(lin, count & 0xFFFF);
    setw(lin + 2, static_cast<std::uint16_t>(count >> 16));
}

void Machine::Impl::process_ticks(bool force_enabled) {
    while (next_tick <= now) {
        if (iflag || force_enabled) {
            tick_once();
        } else {
            irq0_pending = true;  // the controller holds one request
        }
        const PitChannel& c = pit[0];
        std::uint64_t elapsed = pit_counts(c.load_time, next_tick);
        // Counting whole periods from load_time keeps rounding from adding up. With a reload of
        // 1000 and 3000 counts elapsed, 3000 / 1000 + 1 = 4 puts the next tick at count 4000.
        std::uint64_t periods = elapsed / c.reload + 1;
        next_tick = pit_time_after(c.load_time, periods * c.reload);
    }
    if (irq0_pending && iflag) {
        irq0_pending = false;
        tick_once();
    }
}

void Machine::Impl::deliver_pending() {
    if (delivering) return;
    while (iflag && !irq1_in_service && key_due()) deliver_key();
}

void Machine::Impl::slow() {
    if (in_slow) return;
    in_slow = true;
    // The destructor also runs when an exception such as ProgramExit passes through; otherwise
    // in_slow would stay set and stop all later delivery.
    struct Guard {
        Impl& i;
        ~Guard() {
            i.in_slow = false;
            i.recompute_next_event();
        }
    } guard{*this};
    process_ticks(false);
    if (key_count == 0) typematic_until(now);
    deliver_pending();
    if (now >= next_hook) {
        // The next whole multiple of kMilli after now, so a long jump brings one hook call, not
        // one for each multiple passed.
        next_hook = (now / kMilli + 1) * kMilli;
        if (host) host->on_time(m);
    }
}

void Machine::Impl::advance_to(Nanos t) {
    if (in_slow) {  // inside a host hook or an interrupt taken there: nothing to deliver
        now = std::max(now, t);
        return;
    }
    while (now < t) {
        // The floor of now + 1 guarantees progress even when next_event is already due.
        Nanos step = std::min(t, std::max(next_event, now + 1));
        now = step;
        if (now >= next_event) slow();
    }
}

void Machine::Impl::jump_to(Nanos t, bool ticks_count) {
    if (t <= now) return;
    now = t;
    if (ticks_count) process_ticks(true);
    slow();
}

}  // namespace pc
