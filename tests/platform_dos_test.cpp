// DOS on the simulated PC: files in drive folders, names that must not leave
// them, critical errors, memory blocks and program load and execute.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/test_support.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drive C is the inner game folder, which leaves a level above it where a test can see whether
// anything escaped. Declare this before the machine, so that the folder is removed only after the
// machine has gone.
struct TempFolder {
    fs::path root;
    TempFolder() {
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/vrk_dos_XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "game");
    }
    ~TempFolder() { fs::remove_all(root); }
    std::string game() const { return (root / "game").string(); }
};

constexpr std::uint16_t kBuf = 0x3000;  // scratch segment for names and data

// DOS reads names up to a zero byte. Without the terminator, the rest of a longer earlier name
// would be read as part of this one.
void put_string(pc::Machine& m, std::uint16_t off, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) m.write8(kBuf, static_cast<std::uint16_t>(off + i), static_cast<std::uint8_t>(s[i]));
    m.write8(kBuf, static_cast<std::uint16_t>(off + s.size()), 0);
}

// Names go to offset 0 of the scratch segment, with DS:DX pointing there. File data uses 0x100 and
// up, so a later call with a name does not overwrite it.
pc::Regs dos(pc::Machine& m, std::uint16_t ax, const std::string& name = "", std::uint16_t bx = 0, std::uint16_t cx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.ds = kBuf;
    r.dx = 0;
    // An empty name writes nothing: calls that need no name skip this, but a call that does read
    // one finds whatever was left in the buffer.
    if (!name.empty()) put_string(m, 0, name);
    m.int86(0x21, r);
    return r;
}

// Read (3Fh) or write (40h) `count` bytes of handle `h` at kBuf:off.
pc::Regs dos_io(pc::Machine& m, std::uint16_t ax, std::uint16_t h, std::uint16_t count, std::uint16_t off) {
    pc::Regs r;
    r.ax = ax;
    r.bx = h;
    r.cx = count;
    r.ds = kBuf;
    r.dx = off;
    // On success AX returns the number of bytes moved, which can be less than asked; on failure
    // carry is set.
    m.int86(0x21, r);
    return r;
}

pc::Machine::Config config(const TempFolder& t) {
    pc::Machine::Config c;
    c.drive_c = t.game();
    return c;
}

// The list covers parent and absolute paths, subfolders, device names even with an extension,
// drives not set up here, names too long for 8.3, wildcards and a second dot.
TEST(PlatformDos, NamesThatCouldLeaveTheFolderFail) {
    TempFolder t;
    // This file lies just above drive C, so a name that got out would open it and clear carry.
    std::ofstream(t.root / "OUTSIDE.DAT") << "x";
    pc::Machine m(config(t));
    const char* names[] = {
        "..\\OUTSIDE.DAT", "../OUTSIDE.DAT", "..",         ".",          "SUB\\X.DAT",
        "C:\\..\\OUTSIDE.DAT", "/tmp/X.DAT", "CON",        "nul.txt",    "COM1",
        "LPT2.DAT",     "AUX",            "D:X.DAT",    "Z:\\X.DAT",  "TOOLONGNAME.DAT",
        "X.ABCD",       "A*.DAT",         "X?.DAT",     "A.B.C",      "",
    };
    for (const char* n : names) {
        pc::Regs r = dos(m, 0x3D00, n);
        EXPECT_TRUE(r.carry) << n;
        // dos() would skip an empty name and leave the buffer as it was, so a control character
        // takes its place as a name DOS must refuse.
        r = dos(m, 0x3C00, n[0] ? n : "\x01");
        EXPECT_TRUE(r.carry) << "create " << n;
    }
    int entries = 0;
    for (auto& e : fs::directory_iterator(t.root)) entries += e.path().filename() != "game" ? 1 : 0;
    EXPECT_EQ(entries, 1);  // only OUTSIDE.DAT
    // Refused creates must leave nothing inside the folder either, such as a host file called CON.
    EXPECT_TRUE(fs::is_empty(t.game()));
}

// The link has a valid DOS name and its target exists, so only the link check can refuse it. A
// create that followed it would cut the target to nothing, which the size of 4 rules out.
TEST(PlatformDos, LinksInTheFolderAreNotFollowed) {
    TempFolder t;
    std::ofstream(t.root / "OUTSIDE.DAT") << "keep";
    fs::create_symlink(t.root / "OUTSIDE.DAT", fs::path(t.game()) / "LINK.DAT");
    pc::Machine m(config(t));
    EXPECT_TRUE(dos(m, 0x3D02, "LINK.DAT").carry);
    EXPECT_TRUE(dos(m, 0x3C00, "LINK.DAT").carry);
    EXPECT_EQ(fs::file_size(t.root / "OUTSIDE.DAT"), 4u);
}

// An open DOS refuses keeps its reason, in the words of the machine's lines,
// until the next open; a file whose owner may not read it is refused, for
// the superuser too. A link (which DOS has no word for) is also told in a
// line, once; a folder, which DOS has, is not.
TEST(PlatformDos, RefusedOpensKeepTheirReason) {
    TempFolder t;
    const fs::path game = t.game();
    std::ofstream(t.root / "OUTSIDE.DAT") << "keep";
    fs::create_symlink(t.root / "OUTSIDE.DAT", game / "LINK.DAT");
    fs::create_directory(game / "FOLDER.DAT");
    std::ofstream(game / "SHUT.DAT") << "shut";
    fs::permissions(game / "SHUT.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::remove);
    std::ofstream(game / "OPEN.DAT") << "open";
    pc::Machine m(config(t));
    const struct {
        std::uint16_t ax;
        const char* name;
        std::uint16_t error;  // 0: the open succeeds
        const char* why;
    } opens[] = {
        {0x3D02, "LINK.DAT", 2, "a link has that name"},
        {0x3D00, "link.dat", 2, "a link has that name"},
        {0x3D00, "FOLDER.DAT", 2, "a folder has that name"},
        {0x3D02, "NOTHERE.DAT", 2, "the file is missing"},
        {0x3D00, "CON.DAT", 2, "CON is a DOS device"},
        {0x3D00, "SHUT.DAT", 5, "the file is not readable"},
        {0x3D02, "SHUT.DAT", 5, "the file is not readable"},
        {0x3D03, "OPEN.DAT", 0x0C, "not an access mode DOS takes"},
        {0x3D00, "OPEN.DAT", 0, ""},
    };
    testing::internal::CaptureStderr();
    for (const auto& o : opens) {
        const pc::Regs r = dos(m, o.ax, o.name);
        EXPECT_EQ(r.carry, o.error != 0) << o.name;
        if (r.carry) {
            EXPECT_EQ(r.ax, o.error) << o.name;
        } else {
            EXPECT_FALSE(dos(m, 0x3E00, "", r.ax).carry);
        }
        EXPECT_EQ(m.last_open_refusal(), o.why) << o.name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pc: cannot open " + (game / "LINK.DAT").string() +
                                                          " (a link has that name)\n");
    EXPECT_EQ(fs::file_size(t.root / "OUTSIDE.DAT"), 4u);
}

TEST(PlatformDos, CreateWriteReadRoundTrip) {
    TempFolder t;
    pc::Machine m(config(t));
    pc::Regs r = dos(m, 0x3C00, "Slot1.sav");
    ASSERT_FALSE(r.carry);
    std::uint16_t h = r.ax;
    // Multiplying by 7 gives a pattern that repeats only after 256 bytes, so shifted or swapped
    // data would not match. Reading back to 0x800 keeps the written copy from passing as the
    // result.
    for (int i = 0; i < 300; ++i) m.write8(kBuf, static_cast<std::uint16_t>(0x100 + i), static_cast<std::uint8_t>(i * 7));
    r = dos_io(m, 0x4000, h, 300, 0x100);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 300);
    EXPECT_FALSE(dos(m, 0x3E00, "", h).carry);
    EXPECT_TRUE(fs::exists(fs::path(t.game()) / "SLOT1.SAV"));

    // The game's fixed fields pad names with blanks; case does not matter.
    r = dos(m, 0x3D02, "slot1   .sav");
    ASSERT_FALSE(r.carry);
    h = r.ax;
    // The read asks for 1000 bytes but stops at the end of the file and reports the 300 it got.
    r = dos_io(m, 0x3F00, h, 1000, 0x800);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(m.read8(kBuf, static_cast<std::uint16_t>(0x800 + i)), static_cast<std::uint8_t>(i * 7));
    EXPECT_FALSE(dos(m, 0x3E00, "", h).carry);
    EXPECT_TRUE(dos(m, 0x3E00, "", h).carry);  // closed already
}

TEST(PlatformDos, FindsHostFilesWhateverTheirCase) {
    TempFolder t;
    std::ofstream(fs::path(t.game()) / "kload_c.lod") << "picture";
    pc::Machine m(config(t));
    pc::Regs r = dos(m, 0x3D00, "KLOAD_C.LOD");
    ASSERT_FALSE(r.carry);
    EXPECT_TRUE(dos(m, 0x3D00, "MISSING.DAT").carry);
    // Error 2 is DOS's file not found.
    EXPECT_EQ(dos(m, 0x3D00, "MISSING.DAT").ax, 2);
}

TEST(PlatformDos, EmptyFloppyRaisesTheCriticalError) {
    TempFolder t;
    fs::create_directories(t.root / "floppy_b");
    std::ofstream(t.root / "floppy_b" / "VRK_C.EXE") << "MZ";
    // Drive A exists but gets no folder, which makes it an empty drive; B has both a drive and a
    // disk.
    pc::Machine::Config cfg = config(t);
    cfg.floppy_drives = 2;
    cfg.drive_b = (t.root / "floppy_b").string();
    pc::Machine m(cfg);

    struct Case {
        std::vector<std::uint8_t> answers;  // the handler's AL, call by call
        int calls;
    };
    // The handler answers 0 for ignore, 1 for retry and 3 for fail. Only retry makes DOS ask
    // again, so 1, 1, 0 takes three calls, and the open fails in all three cases.
    const Case cases[] = {{{0}, 1}, {{3}, 1}, {{1, 1, 0}, 3}};
    for (const Case& c : cases) {
        int calls = 0;
        // The handler refers to this pass's calls and c, so each pass registers a new one and
        // points the vector at it before opening a file.
        pc::FarAddr h = m.register_handler("criterr", [&](pc::Machine&, pc::Regs& r) {
            EXPECT_EQ(r.al(), 0);  // drive A
            // Any call beyond the list repeats the last answer, so a surplus call shows up in the
            // count instead of reading past the end.
            r.set_al(c.answers[std::min<std::size_t>(calls, c.answers.size() - 1)]);
            ++calls;
        });
        pc::Regs r;
        // Function 25h sets the vector numbered in AL, here 24h, the critical error handler, from
        // DS:DX.
        r.ax = 0x2524;
        r.ds = h.seg;
        r.dx = h.off;
        m.int86(0x21, r);
        EXPECT_EQ(m.vector(0x24), h);
        r = dos(m, 0x3D00, "A:\\VRK_C.EXE");
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(calls, c.calls);
    }
    // A drive with a disk, and a drive the machine has not got.
    EXPECT_FALSE(dos(m, 0x3D00, "B:\\VRK_C.EXE").carry);
    EXPECT_TRUE(dos(m, 0x3D00, "E:\\VRK_C.EXE").carry);

    // With a single drive B is refused even though its folder is configured: the drive count
    // decides, not the folder.
    pc::Machine::Config one = config(t);
    one.floppy_drives = 1;
    one.drive_b = cfg.drive_b;
    pc::Machine m1(one);
    EXPECT_TRUE(dos(m1, 0x3D00, "B:\\VRK_C.EXE").carry);
    pc::Regs r;
    m1.int86(0x11, r);
    // In the equipment word bit 0 means floppies are fitted and bits 6 and 7 hold their number
    // less one, so one drive gives 0x01 and two give 0x41.
    EXPECT_EQ(r.ax & 0xC1, 0x01);
    m.int86(0x11, r);
    EXPECT_EQ(r.ax & 0xC1, 0x41);
}

TEST(PlatformDos, ExecRunsRegisteredProgramsOnly) {
    TempFolder t;
    pc::Machine m(config(t));
    int runs = 0;
    std::uint16_t psp = 0;
    // The program ends itself with function 4Ch and exit code 7. That call must not come back, so
    // reaching the line after it is a failure.
    m.add_program("probe", [&](pc::Machine& mm) {
        ++runs;
        psp = mm.psp();
        pc::Regs r;
        r.ax = 0x4C07;
        mm.int86(0x21, r);
        ADD_FAILURE() << "terminate returned";
    });
    ASSERT_TRUE(pc::write_program_file(t.game(), "ADAPTER.EXE", "probe"));
    // A program file carries the name of a registered program. This one is well formed but names a
    // program that was never registered, so exec refuses it.
    ASSERT_TRUE(pc::write_program_file(t.game(), "OTHER.EXE", "unknown"));
    std::ofstream(fs::path(t.game()) / "FOREIGN.EXE") << "MZ this is not one of ours";
    std::ofstream(fs::path(t.game()) / "TEXT.EXE") << "hello";

    EXPECT_FALSE(m.exec("MISSING.EXE"));
    EXPECT_FALSE(m.exec("FOREIGN.EXE"));
    EXPECT_FALSE(m.exec("TEXT.EXE"));
    EXPECT_FALSE(m.exec("OTHER.EXE"));
    EXPECT_FALSE(m.exec("..\\ADAPTER.EXE"));
    EXPECT_EQ(runs, 0);

    EXPECT_TRUE(m.exec("adapter.exe"));
    EXPECT_EQ(runs, 1);
    EXPECT_NE(psp, 0);
    // Once the program has ended, the current PSP is again what it was before the call.
    EXPECT_EQ(m.psp(), 0);
    EXPECT_EQ(m.last_exit_code(), 7);

    // Through DOS load and execute, as a launcher does it.
    pc::Regs r = dos(m, 0x4B00, "C:ADAPTER.EXE");
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(runs, 2);
    // Function 4Dh returns the exit code of the last program run.
    EXPECT_EQ(dos(m, 0x4D00).ax, 7);
    r = dos(m, 0x4B00, "NOPE.EXE");
    EXPECT_TRUE(r.carry);
}

TEST(PlatformDos, ResidentProgramsKeepTheirMemory) {
    TempFolder t;
    pc::Machine m(config(t));
    std::vector<std::uint16_t> psps;
    m.add_program("resident", [&](pc::Machine& mm) {
        psps.push_back(mm.psp());
        // This mark lies inside the memory being kept and is read again after two more programs
        // have run.
        mm.write8(mm.psp(), 0x100, 0x5A);
        pc::Regs r;
        // DX is the first offset not kept, so 0x200 bytes from the PSP, or 0x20 paragraphs, stay
        // reserved.
        r.dx = 0x0200;  // keep PSP and 256 bytes
        mm.int86(0x27, r);
    });
    m.add_program("shrink", [&](pc::Machine& mm) {
        psps.push_back(mm.psp());
        pc::Regs r;
        r.ax = 0x4A00;
        r.es = mm.psp();
        r.bx = 0x20;
        mm.int86(0x21, r);
        EXPECT_FALSE(r.carry);
        // ES still names the program's own block. Shrinking to 0x20 paragraphs works; growing to
        // 0xFFFF, nearly the whole megabyte, must fail.
        r.ax = 0x4A00;
        r.bx = 0xFFFF;
        mm.int86(0x21, r);
        EXPECT_TRUE(r.carry);
    });
    ASSERT_TRUE(pc::write_program_file(t.game(), "RES.COM", "resident"));
    ASSERT_TRUE(pc::write_program_file(t.game(), "SHRINK.EXE", "shrink"));
    ASSERT_TRUE(m.exec("RES.COM"));
    // The high byte 3 says the program ended by staying resident; the low byte is its exit code,
    // 0.
    EXPECT_EQ(m.last_exit_code(), 0x300);
    ASSERT_TRUE(m.exec("SHRINK.EXE"));
    ASSERT_TRUE(m.exec("SHRINK.EXE"));
    ASSERT_EQ(psps.size(), 3u);
    // Segments count 16-byte paragraphs, so the next program starts right behind the 512 bytes
    // kept.
    EXPECT_EQ(psps[1], psps[0] + 0x20);
    EXPECT_EQ(psps[2], psps[1]);  // the ended program's memory is free again
    EXPECT_EQ(m.read8(psps[0], 0x100), 0x5A);
}

}  // namespace

namespace {

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates `name`, writes `bytes` from kBuf:0x100, closes; the close's carry.
bool save(pc::Machine& m, const std::string& name, const std::string& bytes, std::uint16_t* written = nullptr) {
    pc::Regs r = dos(m, 0x3C00, name);
    // When the create fails, nothing is written and *written keeps its old value.
    if (r.carry) return false;
    const std::uint16_t h = r.ax;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        m.write8(kBuf, static_cast<std::uint16_t>(0x100 + i), static_cast<std::uint8_t>(bytes[i]));
    r = dos_io(m, 0x4000, h, static_cast<std::uint16_t>(bytes.size()), 0x100);
    if (written) *written = r.ax;
    // The result comes from the close, not the write: a short write is only visible in *written
    // and in the carry set here.
    return !dos(m, 0x3E00, "", h).carry;
}

// Blanks that pad the end of the base name are dropped, while leading and inner ones count: "G ME
// .DAT" becomes "G ME.DAT", but "EDMOZ  A.DAT" fills all eight places and stays as it is.
TEST(PlatformDos, NamesTakeEveryCharacterDosTakes) {
    const struct {
        const char* dos_name;
        const char* host_name;
    } cases[] = {
        {"G ME    .DAT", "G ME.DAT"}, {"EDMOZ  A.DAT", "EDMOZ  A.DAT"}, {" EDMOZ A.DAT", " EDMOZ A.DAT"},
        {"GAME1   .DAT", "GAME1.DAT"},
        {"game    .dat", "GAME.DAT"}, {"A!#$%&'(.)-@", "A!#$%&'(.)-@"}, {"^_`{}~  .D T", "^_`{}~.D T"},
        {"C:\\X1.DAT", "X1.DAT"},
    };
    for (const auto& c : cases) {
        // A new folder for each name makes the count of one entry prove that the later open found
        // the saved file and added no second.
        TempFolder t;
        pc::Machine m(config(t));
        ASSERT_TRUE(save(m, c.dos_name, "data")) << c.dos_name;
        EXPECT_EQ(read_all(fs::path(t.game()) / c.host_name), "data") << c.dos_name;
        const pc::Regs r = dos(m, 0x3D00, c.dos_name);
        EXPECT_FALSE(r.carry) << c.dos_name;
        int entries = 0;
        for (auto& e : fs::directory_iterator(t.game())) entries += e.exists() ? 1 : 0;
        EXPECT_EQ(entries, 1) << c.dos_name;
    }
}

// A file created over an existing one replaces it only at a close after
// every write succeeded; a short write (full disk) or an open file at
// power-off leaves the old file as it was.
TEST(PlatformDos, CreatedFilesReplaceTheOldOneOnlyWhenWhole) {
    TempFolder t;
    const fs::path file = fs::path(t.game()) / "GAME.DAT";
    const std::string old_bytes(300, 'o');
    {
        std::ofstream(file, std::ios::binary) << old_bytes;
        pc::Machine::Config c = config(t);
        // Of the 300 bytes only 200 fit. The write reports 200, the close fails, and the old 300
        // bytes must still be there.
        c.disk_free_bytes = 200;
        pc::Machine m(c);
        std::uint16_t written = 0;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(save(m, "GAME    .DAT", std::string(300, 'n'), &written));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, 200);
        EXPECT_EQ(read_all(file), old_bytes);
        EXPECT_NE(err.find("could not save"), std::string::npos) << err;
        EXPECT_NE(err.find("GAME.DAT"), std::string::npos) << err;
        // The user gets exactly one line for a failed save, and it names the file.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(save(m, "SMALL.DAT", std::string(100, 's')));  // what fits is written
        EXPECT_EQ(read_all(fs::path(t.game()) / "SMALL.DAT"), std::string(100, 's'));
    }
    {
        pc::Machine m(config(t));
        // This handle is left open on purpose: the end of the block destroys the machine without a
        // close.
        pc::Regs r = dos(m, 0x3C00, "GAME.DAT");
        ASSERT_FALSE(r.carry);
        const std::uint16_t h = r.ax;
        EXPECT_EQ(dos_io(m, 0x4000, h, 50, 0x100).ax, 50);
        EXPECT_EQ(read_all(file), old_bytes);  // not in place before the close
    }
    EXPECT_EQ(read_all(file), old_bytes);  // the machine went off with the file open
    {
        pc::Machine m(config(t));
        // The lower-case name replaces the existing GAME.DAT instead of adding a second file.
        EXPECT_TRUE(save(m, "game.dat", "new"));
        EXPECT_EQ(read_all(file), "new");
    }
    // A read-only file is not replaced.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
        pc::Machine m(config(t));
        testing::internal::CaptureStderr();
        // A read-only file is refused at the create, before the program has written anything, and
        // the message names it.
        EXPECT_TRUE(dos(m, 0x3C00, "GAME.DAT").carry);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("GAME.DAT"), std::string::npos);
        EXPECT_EQ(read_all(file), "new");
    }
    // No temporary file stays behind.
    int entries = 0;
    for (auto& e : fs::directory_iterator(t.game())) entries += e.exists() ? 1 : 0;
    // The two are GAME.DAT and SMALL.DAT; leftovers from the short write or the unclosed file
    // would raise the count.
    EXPECT_EQ(entries, 2);
}

}  // namespace

namespace {

// Handle `h` read (3Fh) or written (40h) with `bytes` bytes; the registers after.
pc::Regs file_io(pc::Machine& m, std::uint16_t ax, std::uint16_t h, std::uint16_t bytes) {
    return dos_io(m, ax, h, bytes, 0x100);
}

// The entries of a folder whose names start with a dot: temporary files.
std::vector<std::string> hidden_in(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr auto kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// A file without write permission is a file on a write-protected disk: it
// opens for reading and writing, reads work, and each write fails with
// access denied, the file as it was and no critical error raised. A create
// in a folder without write permission fails and says so. The permission
// bits decide, for the superuser as well.
TEST(PlatformDos, FilesTheHostMayNotWriteAreWriteProtected) {
    TempFolder t;
    const fs::path file = fs::path(t.game()) / "SAVELIST.DAT";
    std::ofstream(file, std::ios::binary) << "the list";
    fs::permissions(file, kWriteBits, fs::perm_options::remove);
    pc::Machine m(config(t));
    int criterr_calls = 0;
    const pc::FarAddr h = m.register_handler("criterr", [&](pc::Machine&, pc::Regs& r) {
        ++criterr_calls;
        r.set_al(3);
    });
    m.set_vector(0x24, h);
    for (std::uint16_t mode : {0x3D02, 0x3D01}) {
        pc::Regs r = dos(m, mode, "SAVELIST.DAT");
        ASSERT_FALSE(r.carry) << mode;
        const std::uint16_t handle = r.ax;
        r = file_io(m, 0x3F00, handle, 100);
        EXPECT_EQ(r.carry, mode == 0x3D01) << mode;  // a write-only handle reads nothing
        EXPECT_EQ(r.ax, mode == 0x3D02 ? 8 : 5) << mode;  // the whole file, or access denied
        r = file_io(m, 0x4000, handle, 4);
        EXPECT_TRUE(r.carry) << mode;
        EXPECT_EQ(r.ax, 5) << mode;
        EXPECT_FALSE(dos(m, 0x3E00, "", handle).carry) << mode;
    }
    EXPECT_EQ(read_all(file), "the list");
    EXPECT_EQ(criterr_calls, 0);

    fs::permissions(t.game(), kWriteBits, fs::perm_options::remove);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(dos(m, 0x3C00, "GAME    .DAT").carry);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not save " + t.game() + "/GAME.DAT (the folder is read-only)"), std::string::npos) << err;
    fs::permissions(t.game(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(hidden_in(t.game()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(fs::path(t.game()) / "GAME.DAT"));
}

// A folder installed for all users: another user's files, readable, not
// writable. Run as a user without privileges, the machine reads them and
// refuses each write as above. Acting as another user needs the superuser.
TEST(PlatformDos, AnotherUsersFilesAreWriteProtected) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can act as another user here";
    TempFolder t;
    const fs::path file = fs::path(t.game()) / "KLOAD_C.LOD";
    std::ofstream(file, std::ios::binary) << "a picture";
    fs::permissions(t.root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    std::string err;
    const int failed = vrk_test::run_as_nobody([&] {
        int failed = 0;
        pc::Machine m(config(t));
        pc::Regs r = dos(m, 0x3D02, "KLOAD_C.LOD");
        if (r.carry) return 101;
        const std::uint16_t handle = r.ax;
        r = file_io(m, 0x3F00, handle, 100);
        failed |= r.carry || r.ax != 9 ? 1 : 0;
        r = file_io(m, 0x4000, handle, 4);
        failed |= !r.carry || r.ax != 5 ? 2 : 0;
        dos(m, 0x3E00, "", handle);
        failed |= !dos(m, 0x3C00, "GAME.DAT").carry ? 4 : 0;  // the folder is not this user's to write
        return failed;
    }, err);
    EXPECT_EQ(failed, 0) << err;
    EXPECT_EQ(read_all(file), "a picture");
}

// Two machines (as two programs would) saving the same file at once: each
// writes a temporary file of its own, named with the process and its
// handle, created exclusively. Each close puts one whole file in place,
// never the other's half-written one.
TEST(PlatformDos, TwoSavesOfOneFileAtOnceEachPutAWholeFile) {
    TempFolder t;
    const fs::path file = fs::path(t.game()) / "GAME.DAT";
    pc::Machine a(config(t)), b(config(t));
    auto start = [](pc::Machine& m, char fill) {
        const pc::Regs r = dos(m, 0x3C00, "GAME    .DAT");
        EXPECT_FALSE(r.carry);
        for (int i = 0; i < 200; ++i) m.write8(kBuf, static_cast<std::uint16_t>(0x100 + i), static_cast<std::uint8_t>(fill));
        EXPECT_EQ(file_io(m, 0x4000, r.ax, 100).ax, 100);  // the first half
        return r.ax;
    };
    const std::uint16_t ha = start(a, 'a'), hb = start(b, 'b');
    ASSERT_EQ(ha, hb);  // the same handle in each machine
    const std::vector<std::string> temps = hidden_in(t.game());
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]);
    for (const std::string& n : temps) EXPECT_EQ(n.rfind(".GAME.DAT." + std::to_string(getpid()) + ".", 0), 0u) << n;

    EXPECT_EQ(file_io(a, 0x4000, ha, 100).ax, 100);
    EXPECT_FALSE(dos(a, 0x3E00, "", ha).carry);
    EXPECT_EQ(read_all(file), std::string(200, 'a'));
    EXPECT_EQ(file_io(b, 0x4000, hb, 100).ax, 100);
    EXPECT_FALSE(dos(b, 0x3E00, "", hb).carry);
    EXPECT_EQ(read_all(file), std::string(200, 'b'));
    EXPECT_EQ(hidden_in(t.game()), std::vector<std::string>{});
}

// Another user who may write the folder plants links (or files) at every
// name of the temporary file a save used to take, predictable from the
// process and the handle: the save still goes through, and nothing they
// lead to is written.
TEST(PlatformDos, PlantedTemporaryNamesNeitherStopASaveNorAreWritten) {
    TempFolder t;
    const fs::path game = t.game();
    std::ofstream(t.root / "VICTIM.TXT") << "secret";
    const std::string stem = ".GAME.DAT." + std::to_string(getpid()) + ".";
    std::vector<std::string> planted;
    for (int handle = 5; handle < 20; ++handle)
        for (int n = 0; n < 100; ++n)
            planted.push_back(stem + std::to_string(handle) + (n ? "." + std::to_string(n) : "") + ".vrk-new");
    for (const std::string& name : planted) fs::create_symlink(t.root / "VICTIM.TXT", game / name);
    pc::Machine m(config(t));
    const pc::Regs r = dos(m, 0x3C00, "GAME.DAT");
    ASSERT_FALSE(r.carry) << r.ax;
    for (int i = 0; i < 8; ++i) m.write8(kBuf, static_cast<std::uint16_t>(0x100 + i), 'g');
    EXPECT_EQ(file_io(m, 0x4000, r.ax, 8).ax, 8);
    const std::vector<std::string> temps = hidden_in(t.game());
    ASSERT_EQ(temps.size(), planted.size() + 1);
    EXPECT_FALSE(dos(m, 0x3E00, "", r.ax).carry);
    EXPECT_EQ(read_all(game / "GAME.DAT"), "gggggggg");
    EXPECT_FALSE(fs::is_symlink(game / "GAME.DAT"));
    EXPECT_EQ(read_all(t.root / "VICTIM.TXT"), "secret");
    EXPECT_EQ(hidden_in(t.game()).size(), planted.size());  // the planted links, as they were
    for (const std::string& name : planted) EXPECT_TRUE(fs::is_symlink(game / name)) << name;
}

// A save over a file keeps the file's permission bits (a saved game only
// its owner may read stays so); a new file gets those the umask leaves.
TEST(PlatformDos, ASaveKeepsTheModeOfTheFileItReplaces) {
    TempFolder t;
    const fs::path file = fs::path(t.game()) / "GAME.DAT";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const mode_t was = umask(022);
    pc::Machine m(config(t));
    auto save = [&](const char* name) {
        const pc::Regs r = dos(m, 0x3C00, name);
        ASSERT_FALSE(r.carry);
        m.write8(kBuf, 0x100, 'n');
        EXPECT_EQ(file_io(m, 0x4000, r.ax, 1).ax, 1);
        EXPECT_FALSE(dos(m, 0x3E00, "", r.ax).carry);
    };
    save("GAME.DAT");
    save("NEW.DAT");
    umask(was);
    EXPECT_EQ(read_all(file), "n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(fs::path(t.game()) / "NEW.DAT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A folder its user may write and enter but not list (mode 0300): no name
// in it is known to be there or not, so a create writes nothing, an open
// finds nothing, and a load loads nothing; each fails with access denied
// and keeps the reason, and the create and the open say it. The superuser
// lists any folder, so this runs as a user without privileges.
TEST(PlatformDos, AFolderThatCannotBeListedIsNoFolderWithoutFiles) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can act as another user here";
    TempFolder t;
    std::ofstream(fs::path(t.game()) / "GAME.DAT") << "kept";
    ASSERT_EQ(chown(t.root.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(t.game().c_str(), 65534, 65534), 0);
    fs::permissions(t.game(), fs::perms::owner_write | fs::perms::owner_exec);
    std::string err;
    const int failed = vrk_test::run_as_nobody([&] {
        int failed = 0;
        pc::Machine m(config(t));
        pc::Regs r = dos(m, 0x3C00, "GAME.DAT");
        failed |= !r.carry || r.ax != 5 ? 1 : 0;
        r = dos(m, 0x3D00, "GAME.DAT");
        failed |= !r.carry || r.ax != 5 ? 2 : 0;
        failed |= m.last_open_refusal() != "the folder cannot be listed: Permission denied" ? 4 : 0;
        failed |= m.exec("GAME.DAT") || m.last_load_error() != 5 ? 8 : 0;
        failed |= m.last_load_refusal() != "the folder cannot be listed: Permission denied" ? 16 : 0;
        return failed;
    }, err);
    EXPECT_EQ(failed, 0);
    const std::string path = t.game() + "/GAME.DAT";
    EXPECT_EQ(err, "pc: could not save " + path + " (the folder cannot be listed: Permission denied); any earlier "
                   "file of that name is kept\npc: cannot open " + path +
                   " (the folder cannot be listed: Permission denied)\n");
    fs::permissions(t.game(), fs::perms::owner_all);
    EXPECT_EQ(read_all(fs::path(t.game()) / "GAME.DAT"), "kept");
    EXPECT_EQ(hidden_in(t.game()), std::vector<std::string>{});
}

}  // namespace
