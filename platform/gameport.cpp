// Game port 201h: a write fires the one-shots; each axis bit of stick A then
// reads 1 for a number of reads that grows with the stick position.
#include "platform/machine_impl.h"

namespace pc {

namespace {
// 20 reads at one end, 128 centred, 235 at the other.
std::uint32_t one_shot_reads(std::uint8_t pos) { return 20 + (pos * 216u + 127u) / 256u; }
}  // namespace

void Machine::Impl::gameport_fire() {
    if (!joy_connected) return;
    joy_left_x = one_shot_reads(joy_x);
    joy_left_y = one_shot_reads(joy_y);
}

std::uint8_t Machine::Impl::gameport_read() {
    // Buttons active low in bits 4-7; stick B is absent, so its bits stay 1.
    std::uint8_t v = static_cast<std::uint8_t>((~(joy_buttons << 4) & 0xF0) | 0x0C);
    if (!joy_connected) return v | 0x03;  // no stick: the one-shots never end
    if (joy_left_x) {
        v |= 0x01;
        --joy_left_x;
    }
    if (joy_left_y) {
        v |= 0x02;
        --joy_left_y;
    }
    return v;
}

}  // namespace pc
