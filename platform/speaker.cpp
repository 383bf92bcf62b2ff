// Port 61h: speaker gate and data bits, and the log of speaker changes.
#include "platform/machine_impl.h"

namespace pc {

namespace {
constexpr std::size_t kMaxSpeakerEvents = std::size_t{1} << 22;
}

void Machine::Impl::speaker_update() {
    SpeakerEvent e;
    e.time = now;
    e.divisor = static_cast<std::uint16_t>(pit[2].reload & 0xFFFF);
    e.gate = port61 & 1;
    e.data = (port61 & 2) != 0;
    if (e.divisor == speaker.divisor && e.gate == speaker.gate && e.data == speaker.data) return;
    speaker = e;
    if (speaker_events.size() < kMaxSpeakerEvents) speaker_events.push_back(e);
}

std::uint8_t Machine::Impl::port61_read() const {
    std::uint8_t v = port61 & 0x8F;
    // Bit 4 toggles with each memory-refresh request (every 15 us).
    if ((now / 15000) & 1) v |= 0x10;
    // Bit 5 follows channel 2's output (square wave: high for the first half).
    const PitChannel& c = pit[2];
    std::uint64_t n = pit_counts(c.load_time, now) % c.reload;
    if (n < (c.reload + 1) / 2) v |= 0x20;
    return v;
}

void Machine::Impl::port61_write(std::uint8_t v) {
    port61 = v;
    speaker_update();
}

}  // namespace pc
