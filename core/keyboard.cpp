// The game's own keyboard handler on interrupt 9: one held/released byte per
// key index in key_state, through scan_code_table.
#include <array>
#include <cstring>

#include "core/core.h"
#include "core/handlers.h"
#include "core/pc_access.h"

namespace {

// Fills in the plain rule first, then overwrites the keypad codes, so the order matters: 0x48
// would be index 71 but becomes kKeyQuote, 39.
constexpr std::array<std::uint8_t, 85> make_scan_code_table() {
    std::array<std::uint8_t, 85> t{};
    t[0] = kScanIgnored;
    for (int s = 1; s <= 0x54; ++s) t[s] = static_cast<std::uint8_t>(s - 1);
    t[0x48] = kKeyQuote;  // keypad 8 / Up
    t[0x4A] = kKeyO;      // keypad -
    t[0x4B] = kKeyZ;      // keypad 4 / Left
    t[0x4D] = kKeyX;      // keypad 6 / Right
    t[0x4E] = kKeyP;      // keypad +
    t[0x50] = kKeySlash;  // keypad 2 / Down
    t[0x52] = kKeySpace;  // keypad 0 / Ins
    return t;
}

constexpr std::array<std::uint8_t, 85> kTable = make_scan_code_table();

}  // namespace

// Copies the compile-time table entry by entry into the plain array that core.h declares.
const std::uint8_t scan_code_table[85] = {
#define E(i) kTable[i]
    E(0),  E(1),  E(2),  E(3),  E(4),  E(5),  E(6),  E(7),  E(8),  E(9),  E(10), E(11), E(12), E(13), E(14),
    E(15), E(16), E(17), E(18), E(19), E(20), E(21), E(22), E(23), E(24), E(25), E(26), E(27), E(28), E(29),
    E(30), E(31), E(32), E(33), E(34), E(35), E(36), E(37), E(38), E(39), E(40), E(41), E(42), E(43), E(44),
    E(45), E(46), E(47), E(48), E(49), E(50), E(51), E(52), E(53), E(54), E(55), E(56), E(57), E(58), E(59),
    E(60), E(61), E(62), E(63), E(64), E(65), E(66), E(67), E(68), E(69), E(70), E(71), E(72), E(73), E(74),
    E(75), E(76), E(77), E(78), E(79), E(80), E(81), E(82), E(83), E(84),
#undef E
};

// Bit 7 marks a release: 0x1C sets Enter to held, 0x9C clears it.
void key_interrupt_byte(std::uint8_t scan) {
    const std::uint8_t code = scan & 0x7F;
    // A prefix is dropped without being remembered, so the byte after it counts as the plain key:
    // E0h 1Dh sets the same Ctrl entry as 1Dh alone.
    if (code > 0x54) return;  // E0h/E1h prefixes and unknown codes
    const std::uint8_t index = scan_code_table[code];
    if (index == kScanIgnored) return;
    key_store(index, (scan & 0x80) ? 0 : kKeyHeld);
}

// The scan byte is read before bit 7 of port 61h is pulsed to acknowledge it. The final write to
// port 20h ends the interrupt; without it the controller would hold back further keyboard
// interrupts.
void key_interrupt_handler(pc::Machine& m, pc::Regs&) {
    const std::uint8_t scan = m.in8(0x60);
    const std::uint8_t ctl = m.in8(0x61);
    m.out8(0x61, ctl | 0x80);
    m.out8(0x61, ctl & 0x7F);
    key_interrupt_byte(scan);
    m.out8(0x20, 0x20);
}

// Interrupts are off while the vector is swapped, so no key arrives halfway. Call it once before
// key_handler_restore: a second call would save the game's own handler as the old one.
void key_handler_install() {
    machine().cli();
    const pc::FarAddr old = machine().vector(9);
    gs.core.saved_key_vector = VectorValue{old.off, old.seg};
    machine().set_vector(9, key_handler_address());
    key_store(kKeyO, 0);
    key_store(kKeyP, 0);
    key_store(kKeyS, 0);
    key_store(kKeyL, 0);
    machine().sti();
}

void key_handler_restore() {
    machine().cli();
    machine().set_vector(9, pc::FarAddr{gs.core.saved_key_vector.segment, gs.core.saved_key_vector.offset});
    machine().sti();
}

// Also releases every key in key_state and sets sound_off to 0.
void controls_clear() {
    std::memset(&gs.core.controls, 0, sizeof gs.core.controls);
    gs.world.bomb_fall_counter = 0;
    // The cleared value 0 would count as a called request, so the idle value 10 is stored after
    // the memset.
    gs.core.controls.gs_request = 10;
}
