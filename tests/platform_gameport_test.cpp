// Game port 201h: one-shot counts follow the stick; buttons read active low.
#include <gtest/gtest.h>

#include "platform/machine.h"

namespace {

// Reads until the axis bit clears, as a program times the one-shot; 0 when
// it never clears within 65536 reads.
int count_reads(pc::Machine& m, std::uint8_t mask) {
    m.out8(0x201, 0);
    for (int n = 1; n <= 65536; ++n)
        if (!(m.in8(0x201) & mask)) return n;
    return 0;
}

TEST(PlatformGamePort, CountGrowsWithTheStick) {
    pc::Machine::Config cfg;
    cfg.joystick_connected = true;
    pc::Machine m(cfg);
    struct Case {
        std::uint8_t pos;
        int reads;
    };
    const Case cases[] = {{0, 21}, {64, 75}, {128, 129}, {192, 183}, {255, 236}};
    int last = 0;
    for (const Case& c : cases) {
        m.set_joystick(true, c.pos, static_cast<std::uint8_t>(255 - c.pos), 0);
        int mirrored = 20 + ((255 - c.pos) * 216 + 127) / 256 + 1;
        int x = count_reads(m, 0x01);
        int y = count_reads(m, 0x02);
        EXPECT_EQ(x, c.reads) << int(c.pos);
        EXPECT_GT(x, last);
        last = x;
        EXPECT_EQ(y, mirrored);
    }
}

TEST(PlatformGamePort, NoStickNeverClears) {
    pc::Machine m({});
    EXPECT_EQ(count_reads(m, 0x01), 0);
    EXPECT_EQ(count_reads(m, 0x02), 0);
    EXPECT_EQ(m.in8(0x201), 0xFF);
}

TEST(PlatformGamePort, ButtonsAreActiveLow) {
    pc::Machine m({});
    m.set_joystick(true, 128, 128, 0x01);
    EXPECT_EQ(m.in8(0x201) & 0xF0, 0xE0);
    m.set_joystick(true, 128, 128, 0x0A);
    EXPECT_EQ(m.in8(0x201) & 0xF0, 0x50);
    m.set_joystick(true, 128, 128, 0);
    EXPECT_EQ(m.in8(0x201) & 0xF0, 0xF0);
}

}  // namespace
