// Real executables on the simulated PC: the header read, the load image
// placed and relocated in the program's block, its code run, and the memory
// need checked against what is free.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    std::string path;
    Folder() {
        char tmpl[] = "/tmp/vrk_exec_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Folder() { fs::remove_all(path); }
};

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A two-paragraph header, one relocation, and code that stores 1234h at
// offset 40h of the segment the relocation names (its own load segment),
// then ends with return code 5.
std::vector<std::uint8_t> tiny_exe(std::uint16_t min_extra) {
    const std::vector<std::uint8_t> code = {
        0xB8, 0x00, 0x00,                    // mov ax, 0000h (relocated)
        0x8E, 0xD8,                          // mov ds, ax
        0x31, 0xDB,                          // xor bx, bx
        0xC7, 0x06, 0x40, 0x00, 0x34, 0x12,  // mov word [0040h], 1234h
        0xB8, 0x05, 0x4C,                    // mov ax, 4C05h
        0xCD, 0x21,                          // int 21h
    };
    std::vector<std::uint8_t> f(32, 0);
    f[0] = 'M';
    f[1] = 'Z';
    const std::size_t size = 32 + code.size();
    f[2] = static_cast<std::uint8_t>(size % 512);
    f[4] = 1;                    // one page
    f[6] = 1;                    // one relocation
    f[8] = 2;                    // header paragraphs
    f[0x0A] = static_cast<std::uint8_t>(min_extra);
    f[0x0B] = static_cast<std::uint8_t>(min_extra >> 8);
    f[0x0C] = f[0x0D] = 0xFF;    // as much as there is
    f[0x10] = 0x00;              // SP 0200h
    f[0x11] = 0x02;
    f[0x18] = 0x1C;              // relocation table
    f[0x1C] = 0x01;              // entry: offset 1, segment 0
    f.resize(size);
    std::copy(code.begin(), code.end(), f.begin() + 32);
    return f;
}

TEST(PlatformExec, RealExecutableIsPlacedRelocatedAndRun) {
    Folder c;
    write_file(c.path + "/TINY.EXE", tiny_exe(0x20));
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    pc::Machine m(cfg);
    ASSERT_TRUE(m.exec("TINY.EXE"));
    EXPECT_EQ(m.last_exit_code(), 5);
    // The first program's PSP at 0800h, its load segment right after it.
    EXPECT_EQ(m.read16(0x0810, 0x0040), 0x1234);
    EXPECT_EQ(m.read8(0x0810, 0x0000), 0xB8);
}

TEST(PlatformExec, ProgramNeedingMoreThanIsFreeIsRefused) {
    Folder c;
    write_file(c.path + "/HUGE.EXE", tiny_exe(0xA000));  // more paragraphs than memory has
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    pc::Machine m(cfg);
    constexpr std::uint16_t kNameSeg = 0xC000;
    const char name[] = "HUGE.EXE";
    for (std::size_t i = 0; i < sizeof name; ++i) m.write8(kNameSeg, static_cast<std::uint16_t>(i), name[i]);
    pc::Regs r;
    r.ax = 0x4B00;
    r.ds = kNameSeg;
    m.int86(0x21, r);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 8);
    EXPECT_EQ(m.read16(0x0810, 0x0040), 0);  // nothing was placed
}

// A built-in program that loads itself: each load nests the host's stack,
// so the 17th program running one inside another is not loaded; the
// program that asked and all it runs inside are stopped, with one line, and
// their memory is free again.
TEST(PlatformExec, LoadsNestedTooDeepStopEveryProgramOfTheNesting) {
    Folder c;
    ASSERT_TRUE(pc::write_program_file(c.path, "SELF.EXE", "self"));
    ASSERT_TRUE(pc::write_program_file(c.path, "PROG.EXE", "prog"));
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    pc::Machine m(cfg);
    int depth = 0, deepest = 0, loads_returned = 0;
    m.add_program("self", [&](pc::Machine& mm) {
        deepest = std::max(deepest, ++depth);
        pc::Regs r;
        r.ax = 0x4A00;  // keep only the program's least block, as a launcher does
        r.es = mm.psp();
        r.bx = pc::kBuiltinMinParas;
        mm.int86(0x21, r);
        const char name[] = "SELF.EXE";
        for (std::uint16_t i = 0; i < sizeof name; ++i)
            mm.write8(mm.psp(), static_cast<std::uint16_t>(0x100 + i), static_cast<std::uint8_t>(name[i]));
        r = pc::Regs{};
        r.ax = 0x4B00;
        r.ds = mm.psp();
        r.dx = 0x100;
        mm.int86(0x21, r);
        ++loads_returned;
    });
    std::uint16_t next_psp = 0;
    m.add_program("prog", [&](pc::Machine& mm) { next_psp = mm.psp(); });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(m.exec("SELF.EXE"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pc: SELF.EXE stopped: loads nested too deep (16 programs running one inside another)\n");
    EXPECT_EQ(deepest, 16);
    EXPECT_EQ(loads_returned, 0);
    EXPECT_EQ(m.stopped_program(), "SELF.EXE");
    EXPECT_EQ(m.stopped_count(), 1u);
    EXPECT_EQ(m.psp(), 0);
    EXPECT_TRUE(m.exec("PROG.EXE"));
    EXPECT_EQ(next_psp, 0x0800);  // the first program segment: every block of the nesting is free
}

}  // namespace

namespace {

// A built-in program's file asks for the memory the program uses: DOS gives
// it a block at least that large, or refuses the load with error 8.
TEST(PlatformExec, BuiltInProgramGetsTheMemoryItsFileAsksFor) {
    const struct {
        std::uint16_t paras;
        std::uint16_t error;  // 0: loaded
    } cases[] = {
        {pc::kBuiltinMinParas, 0},
        {0x9800, 0},  // all of memory from the first program segment to A000h
        {0x9801, 8},
    };
    for (const auto& c : cases) {
        Folder f;
        ASSERT_TRUE(pc::write_program_file(f.path, "PROG.EXE", "prog", c.paras));
        pc::Machine::Config cfg;
        cfg.drive_c = f.path;
        pc::Machine m(cfg);
        std::uint32_t block = 0;
        m.add_program("prog", [&](pc::Machine& mm) { block = mm.read16(mm.psp(), 2) - mm.psp(); });
        EXPECT_EQ(m.exec("PROG.EXE"), c.error == 0) << c.paras;
        EXPECT_EQ(m.last_load_error(), c.error) << c.paras;
        if (c.error == 0) {
            EXPECT_GE(block, c.paras);
        }
    }
}

}  // namespace

namespace {

// A program file whose name a folder or a link has is no file to load: the
// load fails with error 2, and the reason is kept in the words of the save
// lines. A link is never read through.
TEST(PlatformExec, AFolderOrLinkUnderAProgramsNameIsRefusedWithItsReason) {
    const struct {
        const char* what;
        void (*make)(const std::string& dir);
        const char* why;
    } cases[] = {
        {"folder", [](const std::string& d) { fs::create_directory(d + "/PROG.EXE"); }, "a folder has that name"},
        {"link", [](const std::string& d) { fs::create_symlink(d + "/REAL.EXE", d + "/prog.exe"); }, "a link has that name"},
        {"dangling link", [](const std::string& d) { fs::create_symlink(d + "/NOWHERE.EXE", d + "/PROG.EXE"); },
         "a link has that name"},
    };
    for (const auto& c : cases) {
        Folder f;
        ASSERT_TRUE(pc::write_program_file(f.path, "REAL.EXE", "prog"));
        c.make(f.path);
        pc::Machine::Config cfg;
        cfg.drive_c = f.path;
        pc::Machine m(cfg);
        bool ran = false;
        m.add_program("prog", [&](pc::Machine&) { ran = true; });
        EXPECT_FALSE(m.exec("PROG.EXE")) << c.what;
        EXPECT_FALSE(ran) << c.what;
        EXPECT_EQ(m.last_load_error(), 2) << c.what;
        EXPECT_EQ(m.last_load_refusal(), c.why) << c.what;
        EXPECT_TRUE(m.exec("REAL.EXE")) << c.what;
        EXPECT_EQ(m.last_load_refusal(), "") << c.what;
        EXPECT_FALSE(m.exec("NOTHERE.EXE")) << c.what;
        EXPECT_EQ(m.last_load_refusal(), "") << c.what;  // a missing file: DOS's own words say it
    }
}

}  // namespace
