// ADAPTER: the return code from the BIOS data area and the EGA probe.
#include <gtest/gtest.h>

#include "startup_fixture.h"
#include "support/test_support.h"

namespace {

using namespace startup_test;

// The rows agree with one order of decisions. Bits 5-4 of byte_0007 equal to 01 give code 0,
// whatever the rest says. Otherwise a regen length of exactly 0x4000 gives 0, and only then does
// the card count: 2 with an EGA, 1 without. For example 0xD0 is 1101 0000, so bits 5-4 are 01 and
// the code is 0 although an EGA is fitted and regen is 0x1000.
struct ProbeCase {
    const char* name;
    std::uint8_t byte_0007;   // BIOS data 0040:0007
    std::uint16_t regen;      // video regen length at 0040:004C
    bool ega;
    int code;
};

// Test lists show a case by its name.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class Probe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(Probe, ExitCode) {
    const ProbeCase& p = GetParam();
    Folder c;
    // Both picture lists are empty, so fill_folder writes the program file and no pictures.
    fill_folder(c.path, {"ADAPTER.EXE"}, {}, {});
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    cfg.adapter = p.ega ? pc::Adapter::cga_ega : pc::Adapter::cga;
    StartupMachine sm(cfg);
    // These writes must come after the machine is built and before exec, so that the program finds
    // the case's values in the BIOS data.
    sm.m->write8(0x40, 0x07, p.byte_0007);
    sm.m->write16(0x40, 0x4C, p.regen);
    ASSERT_TRUE(sm.m->exec("ADAPTER.EXE"));
    EXPECT_EQ(sm.m->last_exit_code(), p.code);  // a normal end (AH 0) with the code in AL
    EXPECT_EQ(sm.m->read8(0x40, 0x07), p.byte_0007);  // changes nothing
    EXPECT_EQ(sm.m->read16(0x40, 0x4C), p.regen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Probe,
    ::testing::Values(ProbeCase{"GraphicsModeWithEga", 0x00, 0x4000, true, 0},
                      ProbeCase{"GraphicsModeWithoutEga", 0x00, 0x4000, false, 0},
                      ProbeCase{"TextModeWithEga", 0x00, 0x1000, true, 2},
                      ProbeCase{"TextModeWithoutEga", 0x00, 0x1000, false, 1},
                      ProbeCase{"Bits01Byte10", 0x10, 0x1000, true, 0},
                      ProbeCase{"Bits01Byte1F", 0x1F, 0x1000, false, 0},
                      ProbeCase{"Bits01ByteD0", 0xD0, 0x1000, true, 0},
                      ProbeCase{"Byte20GoesOnWithEga", 0x20, 0x1000, true, 2},
                      ProbeCase{"Byte30GoesOnWithoutEga", 0x30, 0x1000, false, 1},
                      ProbeCase{"Byte20GoesOnToRegen", 0x20, 0x4000, false, 0},
                      ProbeCase{"Regen4001IsNotGraphics", 0x00, 0x4001, false, 1}));

struct HostCase {
    const char* name;
    std::vector<std::string> args;
    long long code;
};

// Test lists show a case by its name.
void PrintTo(const HostCase& c, std::ostream* os) { *os << c.name; }

class ProbeHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(ProbeHost, ReportsTheCode) {
    vrk_test::RunOptions o;
    o.extra_args = GetParam().args;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("adapter_code"), GetParam().code);
}

// The last two rows have the same card but different answers: TITLE_C.EXE leaves mode 4 behind, so
// the probe run after it gives 0 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Machines, ProbeHost,
    ::testing::Values(HostCase{"CgaAtPowerOn", {"--run", "ADAPTER.EXE"}, 1},
                      HostCase{"EgaAtPowerOn", {"--run", "ADAPTER.EXE", "--ega"}, 2},
                      HostCase{"EgaAfterTheTitleSetMode4", {"--run", "TITLE_C.EXE", "--run", "ADAPTER.EXE", "--ega"}, 0}));

}  // namespace
