// LAUNCH_C: where it looks for the game program, what it shows, the disk
// prompt, and the hand-over through its PSP. Runs of the real host first,
// then the launcher on a machine of the test's own with a stand-in game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/loading_art.h"
#include "startup_fixture.h"
#include "support/test_support.h"

namespace {

using namespace startup_test;

// --- through the host ------------------------------------------------------------

TEST(LauncherHost, FindsTheGameOnCAndStartsIt) {
    vrk_test::RunOptions o;
    o.extra_args = {"--run", "LAUNCH_C.EXE"};
    o.stop_pass = 3;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("launch_drive"), 0);
    EXPECT_EQ(r.value("launch_loading_shows"), 1);
    EXPECT_EQ(r.value("launch_prompt_shows"), 0);
    // The game program runs its frame loop.
    EXPECT_EQ(r.value("passes"), 3);
    EXPECT_GT(r.value("frame_counter"), 0);
}

// The host puts the game program into the game folder whenever the file is
// missing; a folder of that name keeps the name taken, and DOS opens no
// folder: for the launcher the program is not on C:.
void game_missing_on_c(const std::string& game_dir) {
    std::filesystem::create_directory(game_dir + "/VRK_C.EXE");
}

TEST(LauncherHost, GameOnlyOnAIsStartedFromThere) {
    Folder a;
    pc::write_program_file(a.path, "VRK_C.EXE", "VRK_C.EXE");
    vrk_test::RunOptions o;
    o.extra_args = {"--run", "LAUNCH_C.EXE", "--drive-a", a.path};  // B: has no disk
    o.prepare = game_missing_on_c;
    o.stop_pass = 3;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("launch_drive"), 'A');
    EXPECT_EQ(r.value("launch_loading_shows"), 1);
    EXPECT_EQ(r.value("launch_prompt_shows"), 0);
    EXPECT_EQ(r.value("passes"), 3);
}

TEST(LauncherHost, AsksForTheDiskAgainAtEveryKeyWhileItIsNowhere) {
    Folder a;  // a disk without the game
    vrk_test::RunOptions o;
    o.extra_args = {"--run", "TITLE_C.EXE", "--run", "LAUNCH_C.EXE", "--drive-a", a.path};
    o.prepare = game_missing_on_c;
    o.menu = "";  // the game never starts: no menus to pass
    o.keys = "t1000 Enter tap\nt2000 Space tap\n";
    o.stop_ms = 3000;
    o.shot = true;
    o.shot_native = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("launch_drive"), 'A');
    EXPECT_EQ(r.value("launch_prompt_shows"), 3);
    EXPECT_EQ(r.value("launch_loading_shows"), 2);
    EXPECT_EQ(r.value("passes"), 0);  // the game never started
    // The prompt picture is on the screen, in mode 4 as the picture program left it.
    const std::vector<std::uint32_t> c = colours_showing(vrk_test::read_png(r.shot_path), cga_disk_prompt_picture);
    ASSERT_EQ(c.size(), 4u) << "the screen does not show the disk prompt";
    EXPECT_EQ(c[0], 0x000000u);
    EXPECT_NE(c[1], c[3]);
}

TEST(LauncherHost, RunOptionTakesOnlyFileNamesOfTheGameFolder) {
    for (const char* bad : {"../VRK_C.EXE", "A:VRK_C.EXE", "C:\\LAUNCH_C.EXE", "SUB/LAUNCH_C.EXE", "NUL", ""}) {
        vrk_test::RunResult r = vrk_test::run_raw({"--headless", "--run", bad});
        EXPECT_EQ(r.exit_status, 2) << bad;
    }
    vrk_test::RunResult r = vrk_test::run_raw({"--headless", "--drive-a", "/nonexistent-vrk-dir/a"});
    EXPECT_EQ(r.exit_status, 2);
}

TEST(LauncherHost, HostWritesTheLoadingPicturesOnlyWhenAbsent) {
    vrk_test::RunOptions o;
    o.extra_args = {"--run", "ADAPTER.EXE"};
    const std::vector<std::uint8_t> own = pattern(3, 100);
    o.prepare = [&](const std::string& dir) { write_bytes(dir + "/KLOAD_C.LOD", own); };
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(vrk_test::read_file_bytes(r.game_dir + "/KLOAD_C.LOD"), own);
    const std::vector<std::uint8_t> prompt = vrk_test::read_file_bytes(r.game_dir + "/KLOAD2_C.LOD");
    ASSERT_EQ(prompt.size(), kCgaLoadingPictureBytes);
    EXPECT_TRUE(std::equal(prompt.begin(), prompt.end(), cga_disk_prompt_picture));
}

// --- on a machine of the test's own ---------------------------------------------------

struct Launch {
    Folder c, a, b;
    std::vector<std::uint8_t> loading = pattern(0x11), prompt = pattern(0x22);
    pc::Machine::Config cfg;

    Launch() {
        cfg.drive_c = c.path;
        fill_folder(c.path, {"LAUNCH_C.EXE"}, loading, prompt);
    }
};

TEST(Launcher, GameInTheCurrentDirectory) {
    Launch l;
    pc::write_program_file(l.c.path, "VRK_C.EXE", "VRK_C.EXE");
    pc::write_program_file(l.a.path, "VRK_C.EXE", "VRK_C.EXE");
    l.cfg.drive_a = l.a.path;
    StartupMachine sm(l.cfg);
    const pc::FarAddr dos_criterr = sm.m->vector(0x24);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    ASSERT_EQ(sm.game.runs, 1);
    EXPECT_EQ(sm.game.launch_path, "vrk_c.exe");
    EXPECT_EQ(startup_data.launcher.drive_byte, 0);
    EXPECT_EQ(sm.game.screen, l.loading);  // shown once, before the hand-over
    EXPECT_EQ(startup_data.launcher.loading_shows, 1);
    // The launcher kept 0x20 paragraphs: the game's block starts right after them.
    EXPECT_EQ(sm.game.psp, sm.game.parent_psp + 0x20);
    EXPECT_EQ(sm.game.criterr_vector, dos_criterr);
    // The stub ends the launcher with code 0 once the game has returned (code 7).
    EXPECT_EQ(sm.m->last_exit_code(), 0);
}

TEST(Launcher, HandOverWritesPathParameterBlockAndStubIntoThePsp) {
    Launch l;
    l.cfg.drive_b = l.b.path;
    pc::write_program_file(l.b.path, "VRK_C.EXE", "VRK_C.EXE");
    StartupMachine sm(l.cfg);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    ASSERT_EQ(sm.game.runs, 1);
    const std::vector<std::uint8_t>& p = sm.game.parent_psp_bytes;
    const std::uint16_t seg = sm.game.parent_psp;
    auto word = [&](int off) { return p[off] | (p[off + 1] << 8); };
    // Parameter block at 00AA: environment 0, command tail PSP:0080, FCBs PSP:005C, PSP:006C.
    EXPECT_EQ(word(0xAA), 0);
    EXPECT_EQ(word(0xAC), 0x0080);
    EXPECT_EQ(word(0xAE), seg);
    EXPECT_EQ(word(0xB0), 0x005C);
    EXPECT_EQ(word(0xB2), seg);
    EXPECT_EQ(word(0xB4), 0x006C);
    EXPECT_EQ(word(0xB6), seg);
    for (int o = 0xB8; o < 0xBE; ++o) EXPECT_EQ(p[o], 0) << o;
    // "B:vrk_c.exe" and its NUL fill the 12 bytes up to the stub exactly.
    const char path[] = "B:vrk_c.exe";
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p[0xBE + i], static_cast<std::uint8_t>(path[i])) << i;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p[0xCA + i], exec_stub[i]) << i;
    EXPECT_EQ(p[0x80], 0);
    EXPECT_EQ(p[0x81], 0x0D);
}

TEST(Launcher, TwoFloppiesTheHighestIsTriedFirst) {
    Launch l;
    l.cfg.drive_a = l.a.path;
    l.cfg.drive_b = l.b.path;
    pc::write_program_file(l.a.path, "VRK_C.EXE", "VRK_C.EXE");
    pc::write_program_file(l.b.path, "VRK_C.EXE", "VRK_C.EXE");
    StartupMachine sm(l.cfg);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    ASSERT_EQ(sm.game.runs, 1);
    EXPECT_EQ(sm.game.launch_path, "B:vrk_c.exe");
    EXPECT_EQ(startup_data.launcher.drive_byte, 'B');
}

TEST(Launcher, DriveWithoutDiskCountsAsNotFound) {
    Launch l;
    l.cfg.drive_a = l.a.path;  // B: stays empty: opening on it raises a critical error
    pc::write_program_file(l.a.path, "VRK_C.EXE", "VRK_C.EXE");
    StartupMachine sm(l.cfg);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    ASSERT_EQ(sm.game.runs, 1);
    EXPECT_EQ(sm.game.launch_path, "A:vrk_c.exe");
    EXPECT_EQ(sm.game.screen, l.loading);
    EXPECT_EQ(startup_data.launcher.prompt_shows, 0);
}

TEST(Launcher, NoGameAndNoFloppyDriveShowsNothingAndEnds) {
    Launch l;
    l.cfg.floppy_drives = 0;
    StartupMachine sm(l.cfg);
    const std::vector<std::uint8_t> before = screen_bytes(*sm.m);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    EXPECT_EQ(sm.game.runs, 0);
    EXPECT_EQ(screen_bytes(*sm.m), before);
    EXPECT_EQ(startup_data.launcher.drive_byte, 0);
    EXPECT_EQ(startup_data.launcher.loading_shows, 0);
    EXPECT_EQ(sm.m->last_exit_code(), 0);
}

TEST(Launcher, PromptUntilTheDiskIsInDriveA) {
    Launch l;
    pc::write_program_file(l.a.path, "VRK_C.EXE", "VRK_C.EXE");
    StartupMachine sm(l.cfg);  // both drives empty
    TimeHooks hooks;
    std::vector<std::uint8_t> at_first_key;
    int stage = 0;
    hooks.tick = [&](pc::Machine& m) {
        const pc::Nanos t = m.now();
        if (stage == 0 && t >= 100 * pc::kMilli) {
            at_first_key = screen_bytes(m);
            m.key_byte(0x39);  // Space: A: is still empty
            m.key_byte(0xB9);
            stage = 1;
        } else if (stage == 1 && t >= 200 * pc::kMilli) {
            m.set_drive_folder('A', l.a.path);
            m.key_byte(0x1C);  // Enter with the disk in
            m.key_byte(0x9C);
            stage = 2;
        }
    };
    sm.m->set_host(&hooks);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    sm.m->set_host(nullptr);
    EXPECT_EQ(at_first_key, l.prompt);
    ASSERT_EQ(sm.game.runs, 1);
    EXPECT_EQ(sm.game.launch_path, "A:vrk_c.exe");
    EXPECT_EQ(sm.game.screen, l.loading);  // each key shows the loading picture again
    EXPECT_EQ(startup_data.launcher.prompt_shows, 2);
    EXPECT_EQ(startup_data.launcher.loading_shows, 2);
}

TEST(Launcher, MissingOrShortPicturesShowWhatWasRead) {
    Launch l;
    std::filesystem::remove(l.c / "KLOAD_C.LOD");
    const std::vector<std::uint8_t> shortp = pattern(0x33, 1000);
    write_bytes(l.c / "KLOAD2_C.LOD", shortp);
    l.cfg.floppy_drives = 1;  // A: only, empty
    StartupMachine sm(l.cfg);
    TimeHooks hooks;
    std::vector<std::uint8_t> prompt_screen;
    hooks.tick = [&](pc::Machine& m) {
        if (prompt_screen.empty() && m.now() >= 100 * pc::kMilli) {
            prompt_screen = screen_bytes(m);
            m.set_drive_folder('A', l.a.path);
            pc::write_program_file(l.a.path, "VRK_C.EXE", "VRK_C.EXE");
            m.key_byte(0x1C);
            m.key_byte(0x9C);
        }
    };
    sm.m->set_host(&hooks);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    sm.m->set_host(nullptr);
    std::vector<std::uint8_t> expect(16384, 0);
    std::copy(shortp.begin(), shortp.end(), expect.begin());
    EXPECT_EQ(prompt_screen, expect);
    ASSERT_EQ(sm.game.runs, 1);
    EXPECT_EQ(sm.game.screen, std::vector<std::uint8_t>(16384, 0));  // no loading picture: blank
}

TEST(Launcher, FailedLoadEndsTheLauncherWithCodeZero) {
    Launch l;
    // A file of the right name that is no program: found, but DOS refuses to load it.
    write_bytes(l.c / "VRK_C.EXE", pattern(0, 200));
    StartupMachine sm(l.cfg);
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    EXPECT_EQ(sm.game.runs, 0);
    EXPECT_EQ(sm.m->last_exit_code(), 0);
    EXPECT_EQ(screen_bytes(*sm.m), l.loading);
}

}  // namespace
