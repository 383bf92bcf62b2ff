// The full-screen pictures: the three resident pictures found through their
// slots in the interrupt vector table, and the build's own mission-select
// picture.
#include <array>
#include <cstring>

#include "core/game_state.h"
#include "data/herc_art.h"
#include "display/display.h"
#include "display_hercules/herc.h"

namespace {

constexpr std::uint8_t kCockpitSlot = 0x17;
constexpr std::uint8_t kMenuSlot = 0x18;
constexpr std::uint8_t kDoneSlot = 0x19;

std::array<std::uint8_t, kHercPageBytes> slot_picture;

// The 32768 bytes at the address in a picture slot (segment in its first
// word, offset in its second), read as the processor's block copy reads
// them: the offset wraps inside the segment and the address inside the
// megabyte. Nothing tells a resident picture from other memory, so a slot
// that holds something else gives whatever lies there.
const std::uint8_t* slot_picture_read(std::uint8_t slot) {
    pc::Machine& m = machine();
    const std::uint16_t seg = m.read16(0, static_cast<std::uint16_t>(4 * slot));
    const std::uint16_t off = m.read16(0, static_cast<std::uint16_t>(4 * slot + 2));
    for (std::uint32_t i = 0; i < kHercPageBytes; ++i)
        slot_picture[i] = m.read8(seg, static_cast<std::uint16_t>(off + i));
    return slot_picture.data();
}

// Into the page on display, flip, and into the new page on display.
void picture_show_both(const std::uint8_t* picture) {
    std::memcpy(herc::front(), picture, kHercPageBytes);
    frame_present();
    std::memcpy(herc::front(), picture, kHercPageBytes);
}

}  // namespace

void cockpit_picture_show() { picture_show_both(slot_picture_read(kCockpitSlot)); }
void menu_picture_show() { picture_show_both(slot_picture_read(kMenuSlot)); }
void mission_select_picture_show() { picture_show_both(herc_mission_select_picture); }

// The page on display only; the other page keeps what it holds.
void mission_complete_picture_show() {
    std::memcpy(herc::front(), slot_picture_read(kDoneSlot), kHercPageBytes);
}
