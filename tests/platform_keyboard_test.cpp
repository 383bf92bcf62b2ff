// Key bytes from the host reach the program through IRQ 1 and vector 9.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace {

struct Recorder {
    std::vector<std::uint8_t> bytes;
    bool send_eoi = true;
    bool saw_interrupts_off = true;
};

// A handler as a game installs one: read the byte, acknowledge it, EOI.
pc::FarAddr install_recorder(pc::Machine& m, Recorder& rec) {
    return m.register_handler("test keyboard", [&rec](pc::Machine& mm, pc::Regs&) {
        rec.saw_interrupts_off = rec.saw_interrupts_off && !mm.interrupts_enabled();
        rec.bytes.push_back(mm.in8(0x60));
        std::uint8_t p = mm.in8(0x61);
        mm.out8(0x61, p | 0x80);
        mm.out8(0x61, p);
        if (rec.send_eoi) mm.out8(0x20, 0x20);
    });
}

TEST(PlatformKeyboard, BytesArriveThroughVector9AtTheirTime) {
    pc::Machine m({});
    Recorder rec;
    pc::FarAddr mine = install_recorder(m, rec);
    m.cli();
    pc::FarAddr saved = m.vector(9);
    m.set_vector(9, mine);
    m.sti();
    EXPECT_EQ(m.read16(0, 0x24), mine.off);
    EXPECT_EQ(m.read16(0, 0x26), mine.seg);

    m.key_byte(0x1E, 5 * pc::kMilli);
    while (m.now() < 5 * pc::kMilli - 20 * pc::kMicro) m.poll();
    EXPECT_TRUE(rec.bytes.empty());
    while (m.now() < 5 * pc::kMilli + 20 * pc::kMicro) m.poll();
    ASSERT_EQ(rec.bytes.size(), 1u);
    EXPECT_EQ(rec.bytes[0], 0x1E);
    EXPECT_TRUE(rec.saw_interrupts_off);
    EXPECT_TRUE(m.interrupts_enabled());

    // Back to the BIOS handler: keys go into its buffer for INT 16h.
    m.cli();
    m.set_vector(9, saved);
    m.sti();
    m.key_byte(0x1E);
    m.key_byte(0x9E);
    pc::Regs r;
    r.ax = 0x0000;
    m.int86(0x16, r);
    EXPECT_EQ(r.ax, 0x1E61);
    EXPECT_EQ(rec.bytes.size(), 1u);
}

TEST(PlatformKeyboard, DisabledInterruptsHoldDeliveryBack) {
    pc::Machine m({});
    Recorder rec;
    m.set_vector(9, install_recorder(m, rec));
    m.cli();
    m.key_byte(0x10);
    for (int i = 0; i < 100; ++i) m.in8(0x201);
    m.busy_wait(pc::kMilli);
    EXPECT_TRUE(rec.bytes.empty());
    m.sti();
    ASSERT_EQ(rec.bytes.size(), 1u);
    EXPECT_EQ(rec.bytes[0], 0x10);
}

TEST(PlatformKeyboard, PrefixBytesPassThroughInOrder) {
    pc::Machine m({});
    Recorder rec;
    m.set_vector(9, install_recorder(m, rec));
    const std::vector<std::uint8_t> seq = {0xE0, 0x48, 0xE0, 0xC8, 0x1C, 0x9C};
    for (std::uint8_t b : seq) m.key_byte(b);
    m.poll();
    EXPECT_EQ(rec.bytes, seq);
}

TEST(PlatformKeyboard, NextByteWaitsForEndOfInterrupt) {
    pc::Machine m({});
    Recorder rec;
    rec.send_eoi = false;
    m.set_vector(9, install_recorder(m, rec));
    m.key_byte(0x02);
    m.key_byte(0x03);
    for (int i = 0; i < 10; ++i) m.poll();
    EXPECT_EQ(rec.bytes.size(), 1u);
    m.out8(0x20, 0x20);
    m.poll();
    EXPECT_EQ(rec.bytes.size(), 2u);
}

TEST(PlatformKeyboard, BiosKeyReadWaitsForAKey) {
    pc::Machine m({});
    m.key_byte(0x1C, 300 * pc::kMilli);  // Enter
    m.key_byte(0x9C, 310 * pc::kMilli);
    pc::Regs r;
    m.int86(0x16, r);
    EXPECT_EQ(r.ax, 0x1C0D);
    EXPECT_GE(m.now(), 300 * pc::kMilli);
    EXPECT_LT(m.now(), 301 * pc::kMilli);
    r = pc::Regs{};
    r.ax = 0x0100;
    m.int86(0x16, r);
    EXPECT_TRUE(r.zero);
}

}  // namespace
