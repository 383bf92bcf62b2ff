// Key bytes from the host reach the program through IRQ 1 and vector 9.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace {

struct Recorder {
    std::vector<std::uint8_t> bytes;
    std::vector<pc::Nanos> times;
    bool send_eoi = true;
    bool saw_interrupts_off = true;
};

// A handler as a game installs one: read the byte, acknowledge it, EOI.
pc::FarAddr install_recorder(pc::Machine& m, Recorder& rec) {
    return m.register_handler("test keyboard", [&rec](pc::Machine& mm, pc::Regs&) {
        rec.saw_interrupts_off = rec.saw_interrupts_off && !mm.interrupts_enabled();
        rec.bytes.push_back(mm.in8(0x60));
        rec.times.push_back(mm.now());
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

// Typematic: the last key pressed repeats its make code (with its E0h
// prefix) 500 ms after the press, then 10.9 times a second, until released.
constexpr pc::Nanos kRepeatPeriod = 1000 * pc::kMilli * 10 / 109;

struct Sent {
    pc::Nanos at_ms;
    std::vector<std::uint8_t> bytes;
};

// Sends each group of bytes at its time (queued ahead, or when the clock
// gets there), then runs on for a second; the bytes the program got.
Recorder run_keys(const std::vector<Sent>& sent, bool ahead) {
    pc::Machine m({});
    Recorder rec;
    m.set_vector(9, install_recorder(m, rec));
    for (const Sent& s : sent) {
        if (!ahead) m.busy_wait(s.at_ms * pc::kMilli - m.now());
        for (std::uint8_t b : s.bytes) m.key_byte(b, ahead ? s.at_ms * pc::kMilli : 0);
    }
    m.busy_wait(sent.back().at_ms * pc::kMilli + 1000 * pc::kMilli - m.now());
    return rec;
}

TEST(PlatformKeyboard, HeldKeysRepeatAtTheKeyboardsRate) {
    using Bytes = std::vector<std::uint8_t>;
    const struct {
        const char* what;
        std::vector<Sent> sent;
        Bytes got;
    } cases[] = {
        {"A held 1200 ms", {{10, {0x1E}}, {1210, {0x9E}}}, Bytes{0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x9E}},
        {"A held 450 ms", {{10, {0x1E}}, {460, {0x9E}}}, Bytes{0x1E, 0x9E}},
        {"grey Up held 650 ms", {{10, {0xE0, 0x48}}, {660, {0xE0, 0xC8}}}, Bytes{0xE0, 0x48, 0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8}},
        {"B pressed while A is held", {{10, {0x1E}}, {560, {0x30}}, {1100, {0xB0}}, {1310, {0x9E}}},
         Bytes{0x1E, 0x1E, 0x30, 0x30, 0xB0, 0x9E}},
        {"Pause", {{10, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}}}, Bytes{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
    };
    for (const auto& c : cases) {
        for (bool ahead : {false, true}) {
            const Recorder rec = run_keys(c.sent, ahead);
            EXPECT_EQ(rec.bytes, c.got) << c.what << (ahead ? " (queued ahead)" : "");
        }
    }
    // The repeats of the first case come at the press + 500 ms + n periods.
    const Recorder rec = run_keys(cases[0].sent, false);
    ASSERT_EQ(rec.times.size(), 10u);
    for (int n = 0; n < 8; ++n) {
        const pc::Nanos due = 10 * pc::kMilli + 500 * pc::kMilli + n * kRepeatPeriod;
        EXPECT_GE(rec.times[1 + n], due) << n;
        EXPECT_LT(rec.times[1 + n], due + 100 * pc::kMicro) << n;
    }
}

}  // namespace
