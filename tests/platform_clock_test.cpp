// Clock, timer channel 0 as a stopwatch, the timed-section minimum and the
// BIOS tick count.
#include <gtest/gtest.h>

#include "platform/machine.h"

namespace {

// With port accesses costing nothing, time moves only through busy_wait and the timed-section
// minimum, which lets the tests compare exact counts.
pc::Machine::Config quiet_config(pc::Nanos min_section) {
    pc::Machine::Config c;
    c.min_timed_section_ns = min_section;
    c.port_cost_ns = 0;
    return c;
}

// Control byte 0x34 selects channel 0, low byte then high byte, mode 2. A count of 0 stands for
// the full 65536, and counting needs both bytes.
void restart_channel0(pc::Machine& m) {
    m.out8(0x43, 0x34);
    m.out8(0x40, 0);
    m.out8(0x40, 0);
}

// Control byte 0x00 freezes the current count of channel 0; the two reads then return its low byte
// first.
std::uint16_t latch_channel0(pc::Machine& m) {
    m.out8(0x43, 0x00);
    std::uint16_t lo = m.in8(0x40);
    std::uint16_t hi = m.in8(0x40);
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

// The BIOS keeps its 32-bit tick count at 0040:006C, low word first.
std::uint32_t bios_ticks(const pc::Machine& m) {
    return m.read16(0x40, 0x6C) | (static_cast<std::uint32_t>(m.read16(0x40, 0x6E)) << 16);
}

// Part counts are dropped: 10 ms is 11931.8 counts and reads as 11931 below 65536. After 60 ms,
// 71590 counts have gone by, one full period and 6054 into the next.
TEST(PlatformClock, Channel0LatchCountsDownAtThePitRate) {
    struct Case {
        pc::Nanos wait;
        std::uint16_t expected;
    };
    // 1193182 counts a second from 65536 (reads 0), wrapping each period.
    const Case cases[] = {
        {10 * pc::kMilli, 65536 - 11931},
        {1 * pc::kMilli, 65536 - 1193},
        {54 * pc::kMilli, 65536 - 64431},
        {60 * pc::kMilli, 65536 - (71590 - 65536)},
    };
    for (const Case& c : cases) {
        pc::Machine m(quiet_config(0));
        restart_channel0(m);
        m.busy_wait(c.wait);
        EXPECT_EQ(latch_channel0(m), c.expected) << c.wait;
    }
}

// The 5 ms between latch and read must not show: the value stays at the 2386 counts of the first 2
// ms.
TEST(PlatformClock, LatchHoldsTheValueUntilRead) {
    pc::Machine m(quiet_config(0));
    restart_channel0(m);
    m.busy_wait(2 * pc::kMilli);
    m.out8(0x43, 0x00);
    m.busy_wait(5 * pc::kMilli);
    std::uint16_t v = static_cast<std::uint16_t>(m.in8(0x40) | (m.in8(0x40) << 8));
    EXPECT_EQ(v, 65536 - 2386);
}

TEST(PlatformClock, ReadBackLatchesCountAndStatus) {
    pc::Machine m(quiet_config(0));
    restart_channel0(m);
    m.busy_wait(1 * pc::kMilli);
    m.out8(0x43, 0xC2);  // read-back: count and status of channel 0
    // The status byte comes out before the two count bytes. Its low six bits repeat the control
    // byte that restart_channel0 wrote.
    EXPECT_EQ(m.in8(0x40), 0x34 & 0x3F);
    std::uint16_t v = static_cast<std::uint16_t>(m.in8(0x40) | (m.in8(0x40) << 8));
    EXPECT_EQ(v, 65536 - 1193);
}

TEST(PlatformClock, TimedSectionLastsAtLeastTheMinimum) {
    pc::Machine m(quiet_config(55 * pc::kMilli));
    pc::Nanos start = m.now();
    restart_channel0(m);
    m.cli();
    // The latch is what ends a section: it moves the clock on until 55 ms have passed since the
    // restart.
    std::uint16_t count = latch_channel0(m);
    std::uint32_t ticks = bios_ticks(m);
    m.sti();
    EXPECT_EQ(m.now() - start, 55 * pc::kMilli);
    // 55 ms = 65625 counts: one full period (one tick, counted although
    // interrupts were off at the latch) and 89 counts.
    EXPECT_EQ(count, 65536 - 89);
    EXPECT_EQ(ticks, 1u);
    EXPECT_EQ(m.timed_sections(), 1u);

    // Time already spent counts toward the minimum; a second latch in the
    // same section does not wait again.
    restart_channel0(m);
    // 40 ms are already used, so the latch adds only the remaining 15.
    m.busy_wait(40 * pc::kMilli);
    pc::Nanos before = m.now();
    latch_channel0(m);
    EXPECT_EQ(m.now() - before, 15 * pc::kMilli);
    before = m.now();
    latch_channel0(m);
    EXPECT_EQ(m.now(), before);
    EXPECT_EQ(m.timed_sections(), 2u);
}

// With no minimum and no port cost the clock never moves, yet each restart and latch pair still
// counts as a section.
TEST(PlatformClock, UnthrottledSectionsTakeOnlyTheirOwnTime) {
    pc::Machine m(quiet_config(0));
    for (int i = 0; i < 100; ++i) {
        restart_channel0(m);
        latch_channel0(m);
    }
    EXPECT_EQ(m.now(), 0u);
    EXPECT_EQ(m.timed_sections(), 100u);
}

TEST(PlatformClock, HostHooksSeeTimeAndSections) {
    // The hooks object is declared before the machine that points to it, so it is destroyed after
    // it.
    struct Hooks : pc::HostHooks {
        int times = 0;
        std::uint64_t last_section = 0;
        void on_time(pc::Machine&) override { ++times; }
        void on_timed_section(pc::Machine&, std::uint64_t n) override { last_section = n; }
    } hooks;
    pc::Machine m(quiet_config(0));
    m.set_host(&hooks);
    m.busy_wait(20 * pc::kMilli);
    // A long wait is reported in slices, at least one call per millisecond here, not once at its
    // end.
    EXPECT_GE(hooks.times, 20);
    restart_channel0(m);
    // No latch follows, so the count of 2 shows that the restart itself reports a section.
    restart_channel0(m);
    EXPECT_EQ(hooks.last_section, 2u);
}

TEST(PlatformClock, BiosTicksRunAt18PerSecondAndWrapAtMidnight) {
    pc::Machine m(quiet_config(0));
    m.busy_wait(1000 * pc::kMilli);
    EXPECT_EQ(bios_ticks(m), 18u);

    pc::Regs r;
    // Function 01h takes the count in CX:DX. A tick lasts about 54.9 ms, so the 60 ms wait brings
    // exactly one, which wraps the count to 0 and sets the midnight byte at 0040:0070.
    r.ax = 0x0100;  // set the count to the last tick of the day
    r.cx = static_cast<std::uint16_t>((1573040 - 1) >> 16);
    r.dx = static_cast<std::uint16_t>((1573040 - 1) & 0xFFFF);
    m.int86(0x1A, r);
    m.busy_wait(60 * pc::kMilli);
    EXPECT_EQ(bios_ticks(m), 0u);
    EXPECT_EQ(m.read8(0x40, 0x70), 1);
    r = pc::Regs{};
    m.int86(0x1A, r);
    EXPECT_EQ(r.al(), 1);
    EXPECT_EQ(r.cx, 0);
    r = pc::Regs{};
    m.int86(0x1A, r);
    EXPECT_EQ(r.al(), 0);  // the midnight flag is reported once
}

// The tick is held back while interrupts are off, not lost: sti delivers it before the next read.
TEST(PlatformClock, TickDueWithInterruptsOffIsTakenAfterwards) {
    pc::Machine m(quiet_config(0));
    m.cli();
    m.busy_wait(60 * pc::kMilli);
    EXPECT_EQ(bios_ticks(m), 0u);
    m.sti();
    EXPECT_EQ(bios_ticks(m), 1u);
}

TEST(PlatformClock, SpeakerEventsFollowDivisorAndGate) {
    pc::Machine m(quiet_config(0));
    m.busy_wait(pc::kMilli);
    // The divisor goes in low byte first, 0x04A9 = 1193, and the two writes make one event.
    m.out8(0x42, 0xA9);  // 1193182 / 1193 = about 1000 Hz
    m.out8(0x42, 0x04);
    // Bits 0 and 1 of port 61h are the timer gate and the speaker data line. The divisor alone is
    // silent; the tone lasts from setting these bits to clearing them.
    m.out8(0x61, m.in8(0x61) | 3);
    m.busy_wait(pc::kMilli);
    m.out8(0x61, m.in8(0x61) & 0xFC);
    auto ev = m.take_speaker_events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].divisor, 0x04A9);
    EXPECT_FALSE(ev[0].sounding());
    EXPECT_TRUE(ev[1].sounding());
    EXPECT_NEAR(ev[1].frequency_hz(), 1000.15, 0.01);
    EXPECT_FALSE(ev[2].sounding());
    EXPECT_EQ(ev[2].time - ev[1].time, pc::kMilli);
    // Taking the events also empties the list.
    EXPECT_TRUE(m.take_speaker_events().empty());
}

TEST(PlatformClock, ResetEntryEndsTheSession) {
    pc::Machine m(quiet_config(0));
    pc::Regs r;
    // FFFF:0000 is where a PC starts after a reset. Leaving by exception means the calling code
    // does not continue.
    EXPECT_THROW(m.far_call(pc::FarAddr{0xFFFF, 0}, r), pc::MachineReset);
    EXPECT_THROW(m.reset(), pc::MachineReset);
}

TEST(PlatformClock, UnknownPortsReadFFAndAreIgnored) {
    pc::Machine m(quiet_config(0));
    EXPECT_EQ(m.in8(0x378), 0xFF);
    m.out8(0x378, 1);
    pc::Regs r;
    r.ax = 0x7700;
    m.int86(0x21, r);
    m.int86(0x99, r);  // no handler at all
    // For these calls the only demand is that they return without throwing.
    SUCCEED();
}

}  // namespace
