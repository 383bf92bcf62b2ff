// The game-port stick read as keys: buttons as fire, each axis in three zones
// around the calibrated centre.
#include "core/core.h"
#include "core/pc_access.h"

namespace {

// The settling wait before the one-shots are fired: 1024 turns of a tight
// loop on the original machine.
constexpr pc::Nanos kSettleNs = 1024 * 2 * pc::kMicro;

// Keeps only the low byte of the count, to match the byte-wide thresholds; a timed-out read gives
// 0.
std::uint8_t axis_count(std::uint8_t mask) {
    return static_cast<std::uint8_t>(joystick_port_read(mask).count & 0xFF);
}

// The low threshold belongs to the centre and the high one does not: with 70 and 130, 69 is low,
// 70 to 129 centre, 130 high.
void axis_to_keys(std::uint8_t mask, std::uint8_t low, std::uint8_t high, std::uint8_t& zone,
                  std::uint8_t key_low, std::uint8_t key_high) {
    const std::uint8_t c = axis_count(mask);
    std::uint8_t z;
    if (c < low) z = kZoneLow;
    else if (c >= high) z = kZoneHigh;
    else z = kZoneCentre;
    // Keys are written only when the zone changes, so a resting stick does not overwrite keys held
    // on the keyboard. After controls_clear the zone is kZoneNone, which forces a write on the
    // first read.
    if (z == zone) return;
    key_store(key_low, z == kZoneLow ? kKeyHeld : 0);
    key_store(key_high, z == kZoneHigh ? kKeyHeld : 0);
    zone = z;
}

}  // namespace

// Counts port reads until the masked bits drop to 0. Interrupts stay off so that a handler cannot
// stretch the time between reads. With mask 0 the first read ends the loop, which is how the
// buttons are sampled.
JoystickRead joystick_port_read(std::uint8_t mask) {
    pc::Machine& m = machine();
    m.cli();
    m.busy_wait(kSettleNs);
    m.out8(0x201, 0xFF);
    JoystickRead r{0, 0};
    std::uint32_t reads = 0;
    for (;;) {
        r.last = m.in8(0x201);
        ++reads;
        if ((r.last & mask) == 0) {
            r.count = static_cast<std::uint16_t>(reads);
            break;
        }
        // 65536 does not fit the 16-bit count, so 0 stands for an axis that never dropped.
        if (reads == 65536) {
            r.count = 0;
            break;
        }
    }
    m.sti();
    return r;
}

void joystick_to_keys() {
    ControlBlock& c = gs.core.controls;
    const std::uint8_t buttons = joystick_port_read(0).last;
    // A pressed button reads as 0, so 0xE0 in the high bits means one is down. The latch then
    // limits writes to Space to the press and the release.
    const bool any = (buttons & 0xF0) != 0xF0;
    if (any && !c.joystick_button_latch) {
        key_store(kKeySpace, kKeyHeld);
        c.joystick_button_latch = 0xFF;
    } else if (!any && c.joystick_button_latch) {
        c.joystick_button_latch = 0;
        key_store(kKeySpace, 0);
    }
    const std::uint8_t* t = gs.core.joystick_thresholds;
    axis_to_keys(0x01, t[0], t[1], c.joystick_x_zone, kKeyZ, kKeyX);
    axis_to_keys(0x02, t[2], t[3], c.joystick_y_zone, kKeyQuote, kKeySlash);
}

// The present stick position becomes the centre: a reading of 100 gives thresholds 70 and 130.
void joystick_calibrate() {
    gs.core.joystick_on = 0xFF;
    const std::uint8_t x = axis_count(0x01);
    gs.core.joystick_thresholds[1] = static_cast<std::uint8_t>(x + 30);
    gs.core.joystick_thresholds[0] = static_cast<std::uint8_t>(x - 30);
    const std::uint8_t y = axis_count(0x02);
    gs.core.joystick_thresholds[3] = static_cast<std::uint8_t>(y + 30);
    gs.core.joystick_thresholds[2] = static_cast<std::uint8_t>(y - 30);
}
