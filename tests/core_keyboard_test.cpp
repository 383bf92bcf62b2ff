// The keyboard handler: scan-code translation, make and break codes, the E0h
// prefix, and the vector taken over and given back by value.
#include "core_fixture.h"
#include "core/handlers.h"

namespace {

TEST(CoreScanCodes, Table) {
    const std::pair<int, int> cases[] = {
        {0x00, 0x64}, {0x01, 0},  {0x02, 1},  {0x10, 15}, {0x1C, 27}, {0x1D, 28}, {0x24, 35},
        {0x28, 39},   {0x39, 56}, {0x3B, 58}, {0x47, 70}, {0x48, 39}, {0x49, 72}, {0x4A, 23},
        {0x4B, 43},   {0x4C, 75}, {0x4D, 44}, {0x4E, 24}, {0x4F, 78}, {0x50, 52}, {0x51, 80},
        {0x52, 56},   {0x53, 82}, {0x54, 83},
    };
    for (auto [scan, index] : cases) EXPECT_EQ(scan_code_table[scan], index) << std::hex << scan;
    // indices the keypad folding never produces
    for (int never : {71, 73, 74, 76, 77, 79, 81})
        for (int s = 0; s <= 0x54; ++s) EXPECT_NE(scan_code_table[s], never) << s;
}

class CoreKeyboard : public CoreMachineTest {};

TEST_F(CoreKeyboard, MakeBreakAndPrefix) {
    struct Step {
        std::uint8_t byte;
        int index;     // key index to look at
        int expect;    // its state after the byte
    };
    const Step steps[] = {
        {0x1E, 29, 0xFF},  // A make
        {0x1E, 29, 0xFF},  // typematic repeat
        {0x9E, 29, 0},     // A break
        {0xE0, 39, 0},     // prefix alone changes nothing
        {0x48, 39, 0xFF},  // grey Up acts as keypad 8
        {0xE0, 39, 0xFF},
        {0xC8, 39, 0},
        {0x18, 23, 0xFF},  // O held
        {0x4A, 23, 0xFF},  // keypad - (same index)
        {0xCA, 23, 0},     // keypad - released: reads released though O is held
        {0x80, 0, 0},      // break of scan code 00h: ignored
        {0xD5, 0, 0},      // above 54h: ignored
    };
    for (const Step& s : steps) {
        key_interrupt_byte(s.byte);
        EXPECT_EQ(gs.core.controls.key_state[s.index], s.expect) << std::hex << int(s.byte);
    }
    key_store(kKeyEsc, 0xFF);
    key_interrupt_byte(0x80);
    key_interrupt_byte(0xD5);
    EXPECT_EQ(gs.core.controls.key_state[0], 0xFF);
}

TEST_F(CoreKeyboard, InstallAndRestoreByValue) {
    const pc::FarAddr bios = m().vector(9);
    for (std::uint8_t k : {kKeyO, kKeyP, kKeyS, kKeyL, kKeyA}) key_store(k, 0xFF);
    key_handler_install();
    EXPECT_EQ(m().vector(9), key_handler_address());
    EXPECT_EQ(gs.core.saved_key_vector.offset, bios.off);
    EXPECT_EQ(gs.core.saved_key_vector.segment, bios.seg);
    EXPECT_EQ(m().read16(0, 0x24), key_handler_address().off);
    EXPECT_EQ(m().read16(0, 0x26), key_handler_address().seg);
    for (std::uint8_t k : {kKeyO, kKeyP, kKeyS, kKeyL}) EXPECT_EQ(gs.core.controls.key_state[k], 0);
    EXPECT_EQ(gs.core.controls.key_state[kKeyA], 0xFF);  // held keys other than these stay held

    // A key byte from the keyboard arrives through IRQ 1 and vector 9.
    m().key_byte(0x24);
    m().poll();
    EXPECT_EQ(gs.core.controls.key_state[kKeyJ], 0xFF);
    m().key_byte(0xA4);
    m().poll();
    EXPECT_EQ(gs.core.controls.key_state[kKeyJ], 0);

    key_handler_restore();
    EXPECT_EQ(m().vector(9), bios);
    m().key_byte(0x1F);  // S: now the BIOS's, key_state does not change
    m().poll();
    EXPECT_EQ(gs.core.controls.key_state[kKeyS], 0);
}

TEST_F(CoreKeyboard, CriticalErrorAnswersIgnore) {
    criterr_install();
    EXPECT_EQ(m().vector(0x24), criterr_handler_address());
    pc::Regs r;
    r.ax = 0x1234;
    m().int86(0x24, r);
    EXPECT_EQ(r.al(), 0);
    EXPECT_EQ(gs.core.critical_error_flag, 1);
}

}  // namespace
