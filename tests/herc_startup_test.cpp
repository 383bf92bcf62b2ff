// LAUNCH_H and TITLE_H: the launcher's search, prompt and hand-over with the
// Hercules names and 32 KB pictures, and the picture program leaving page 1
// on display with the loading picture. On machines of the test's own with a
// stand-in game, and through the real vrk-herc.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/resident_art.h"
#include "startup_fixture.h"
#include "support/test_support.h"

namespace {

using namespace startup_test;

constexpr std::size_t kPage = 32768;

struct HercLaunch {
    Folder c, a, b;
    // The two pictures differ, so a compare with the screen tells which one is showing. Both fill
    // a page exactly, so no byte of it goes unchecked.
    std::vector<std::uint8_t> loading = pattern(0x11, kPage), prompt = pattern(0x22, kPage);
    pc::Machine::Config cfg;

    HercLaunch() {
        // Only C: is attached here. The folders a and b exist from the start, but a drive stays
        // empty until a test puts its folder into cfg or into the running machine.
        cfg.adapter = pc::Adapter::hercules;
        cfg.drive_c = c.path;
        fill_folder(c.path, {"LAUNCH_H.EXE", "TITLE_H.EXE"}, loading, prompt, "KLOAD_H.LOD", "KLOAD2_H.LOD");
    }
    std::unique_ptr<StartupMachine> machine() const {
        // The machine is built from cfg as it stands at this call, so drives and the floppy count
        // must be set before it.
        return std::make_unique<StartupMachine>(
            cfg,
            std::vector<std::pair<std::string, pc::ProgramEntry>>{{"LAUNCH_H.EXE", launch_h_program},
                                                                  {"TITLE_H.EXE", title_h_program}},
            "VRK_H.EXE", kPage);
    }
};

// Where the game program lies, and what the launcher must find.
struct SearchCase {
    const char* name;
    bool on_c, on_a, on_b;
    int floppies;
    // Null marks the case where no game can be found; the test then expects no run and an
    // untouched screen.
    const char* launch_path;
    // Zero goes with the current folder as well as with nothing found; a floppy gives its letter.
    int drive_byte;
    // GoogleTest finds this through argument-dependent lookup and prints the case name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class HercLauncherSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(HercLauncherSearch, FindsTheGameAndHandsOver) {
    const SearchCase& k = GetParam();
    HercLaunch l;
    l.cfg.floppy_drives = k.floppies;
    if (k.on_c) pc::write_program_file(l.c.path, "VRK_H.EXE", "VRK_H.EXE");
    if (k.on_a) {
        pc::write_program_file(l.a.path, "VRK_H.EXE", "VRK_H.EXE");
        l.cfg.drive_a = l.a.path;
    }
    if (k.on_b) {
        pc::write_program_file(l.b.path, "VRK_H.EXE", "VRK_H.EXE");
        l.cfg.drive_b = l.b.path;
    }
    auto sm = l.machine();
    // Read before the launcher runs, as the game must later see this same INT 24h critical error
    // handler.
    const pc::FarAddr dos_criterr = sm->m->vector(0x24);
    const std::vector<std::uint8_t> before = screen_bytes(*sm->m, kPage);
    ASSERT_TRUE(sm->m->exec("LAUNCH_H.EXE"));
    EXPECT_EQ(startup_data.launcher.drive_byte, k.drive_byte);
    // Zero is expected even where no game was found, so the exit code cannot tell the cases apart;
    // the run count does.
    EXPECT_EQ(sm->m->last_exit_code(), 0);
    if (k.launch_path == nullptr) {  // nowhere and no floppy drive: nothing shown, the load fails
        EXPECT_EQ(sm->game.runs, 0);
        EXPECT_EQ(screen_bytes(*sm->m, kPage), before);
        return;
    }
    ASSERT_EQ(sm->game.runs, 1);
    EXPECT_EQ(sm->game.launch_path, k.launch_path);
    EXPECT_EQ(sm->game.screen, l.loading);  // the whole page, shown once
    EXPECT_EQ(startup_data.launcher.loading_shows, 1);
    EXPECT_EQ(startup_data.launcher.prompt_shows, 0);
    // Segments count 16-byte paragraphs, so the game's PSP lies 0x20 * 16 = 512 bytes above its
    // parent's. That leaves the launcher its own 256-byte PSP and 256 bytes more.
    EXPECT_EQ(sm->game.psp, sm->game.parent_psp + 0x20);
    EXPECT_EQ(sm->game.criterr_vector, dos_criterr);  // never into the freed memory
    const std::vector<std::uint8_t>& p = sm->game.parent_psp_bytes;
    // The stub fills offsets 0xCA to 0xD5 of the parent's PSP. That is below the 512-byte mark
    // where the game begins, so loading the game does not overwrite it.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p[0xCA + i], exec_stub[i]) << i;
}

// The cases fix the search order: the current folder wins even when both floppies hold the game,
// B: comes before A:, and a B: without the file falls through to A:.
INSTANTIATE_TEST_SUITE_P(
    Places, HercLauncherSearch,
    ::testing::Values(SearchCase{"CurrentFolder", true, true, true, 2, "vrk_h.exe", 0},
                      SearchCase{"OnBWithTwoDrives", false, true, true, 2, "B:vrk_h.exe", 'B'},
                      SearchCase{"EmptyBCountsAsNotFound", false, true, false, 2, "A:vrk_h.exe", 'A'},
                      SearchCase{"NoDriveAtAll", false, false, false, 0, nullptr, 0}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

TEST(HercLauncher, PromptUntilTheDiskIsInDriveA) {
    HercLaunch l;
    pc::write_program_file(l.a.path, "VRK_H.EXE", "VRK_H.EXE");
    auto sm = l.machine();  // both drives empty
    TimeHooks hooks;
    std::vector<std::uint8_t> at_first_key;
    int stage = 0;
    // The tick runs while exec is still busy, so it plays the user. The stage counter makes each
    // step happen once, however many ticks follow its time.
    hooks.tick = [&](pc::Machine& m) {
        const pc::Nanos t = m.now();
        if (stage == 0 && t >= 100 * pc::kMilli) {
            // Taken before the key goes in, so it shows what the launcher displays while it waits.
            at_first_key = screen_bytes(m, kPage);
            m.key_byte(0x39);  // Space: A: is still empty
            m.key_byte(0xB9);
            stage = 1;
        } else if (stage == 1 && t >= 200 * pc::kMilli) {
            // The disk goes in before Enter, because the key press is what makes the launcher look
            // again. 0x1C is the make code, and the release adds 0x80, giving 0x9C.
            m.set_drive_folder('A', l.a.path);
            m.key_byte(0x1C);
            m.key_byte(0x9C);
            stage = 2;
        }
    };
    sm->m->set_host(&hooks);
    ASSERT_TRUE(sm->m->exec("LAUNCH_H.EXE"));
    // hooks is declared after sm and so destroyed first; detaching it keeps the machine from
    // holding a dangling pointer.
    sm->m->set_host(nullptr);
    EXPECT_EQ(at_first_key, l.prompt);
    ASSERT_EQ(sm->game.runs, 1);
    EXPECT_EQ(sm->game.launch_path, "A:vrk_h.exe");
    EXPECT_EQ(sm->game.screen, l.loading);
    // One prompt before Space and one after it, when A: turned out to be still empty.
    EXPECT_EQ(startup_data.launcher.prompt_shows, 2);
    EXPECT_EQ(startup_data.launcher.loading_shows, 2);
}

// A pixel of a native 720x348 shot of the Hercules screen is lit where the
// page's bit is set.
bool shows_page(const vrk_test::Image& img, const std::uint8_t* page) {
    if (img.width != 720 || img.height != 348) return false;
    // The top left pixel serves as the dark colour, so the page's first bit must be clear for a
    // match.
    const std::uint32_t dark = img.at(0, 0);
    for (int y = 0; y < 348; ++y)
        for (int x = 0; x < 720; ++x) {
            // Rows are interleaved over four banks of 0x2000 bytes, 90 bytes to a row, leftmost
            // pixel in the top bit. For x = 10, y = 5 this is bank 1, row 1 in it, byte 1: offset
            // 8192 + 90 + 1 = 8283, bit 5.
            const bool lit = (page[0x2000 * (y & 3) + 90 * (y >> 2) + x / 8] >> (7 - x % 8)) & 1;
            if (lit != (img.at(x, y) != dark)) return false;
        }
    return true;
}

TEST(HercTitle, LeavesPageOneOnDisplayWithTheLoadingPicture) {
    vrk_test::RunOptions o;
    o.exe = VRK_HERC_EXE;
    o.extra_args = {"--run", "TITLE_H.EXE"};
    o.menu = "";
    o.shot = true;
    o.shot_native = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    // No pass of the game's frame loop may have run, as only the picture program was started.
    EXPECT_EQ(r.value("passes"), 0);
    // The host wrote the picture files; the screen shows the loading picture.
    const std::vector<std::uint8_t> lod = vrk_test::read_file_bytes(r.game_dir + "/KLOAD_H.LOD");
    // The size comes first because std::equal walks only the file's own bytes; a cut-off file
    // would otherwise match.
    ASSERT_EQ(lod.size(), kPage);
    EXPECT_TRUE(std::equal(lod.begin(), lod.end(), herc_loading_picture));
    const std::vector<std::uint8_t> prompt = vrk_test::read_file_bytes(r.game_dir + "/KLOAD2_H.LOD");
    ASSERT_EQ(prompt.size(), kPage);
    EXPECT_TRUE(std::equal(prompt.begin(), prompt.end(), herc_disk_prompt_picture));
    EXPECT_TRUE(shows_page(vrk_test::read_png(r.shot_path), herc_loading_picture));
}

TEST(HercTitle, OnItsOwnMachineShortFileAndLauncherAfterIt) {
    HercLaunch l;
    // Far shorter than a page, so 32768 - 5000 = 27768 bytes must come from clearing and not from
    // the file.
    const std::vector<std::uint8_t> shortp = pattern(0x44, 5000);
    write_bytes(l.c / "KLOAD_H.LOD", shortp);
    auto sm = l.machine();
    // Covers 64 KB, page 0 at 0xB0000 and page 1 at 0xB8000. A byte the program fails to clear
    // keeps 0x5A and shows up in the compares below.
    std::fill(sm->m->ram() + 0xB0000, sm->m->ram() + 0xC0000, 0x5A);  // both pages dirty
    ASSERT_TRUE(sm->m->exec("TITLE_H.EXE"));
    EXPECT_EQ(sm->m->last_exit_code(), 0);
    std::vector<std::uint8_t> expect(kPage, 0);
    std::copy(shortp.begin(), shortp.end(), expect.begin());
    EXPECT_EQ(screen_bytes(*sm->m, kPage), expect);  // page 1: the short file, the rest black
    const std::uint8_t* page0 = sm->m->ram() + 0xB0000;
    EXPECT_TRUE(std::all_of(page0, page0 + kPage, [](std::uint8_t v) { return v == 0; }));
    // The launcher run next copies its own picture over page 1.
    write_bytes(l.c / "KLOAD_H.LOD", l.loading);
    // Added only now, since the picture program does not need the game; the launcher then finds it
    // in the current folder.
    pc::write_program_file(l.c.path, "VRK_H.EXE", "VRK_H.EXE");
    ASSERT_TRUE(sm->m->exec("LAUNCH_H.EXE"));
    ASSERT_EQ(sm->game.runs, 1);
    EXPECT_EQ(sm->game.screen, l.loading);
}

TEST(HercTitle, TitleThenLauncherThroughTheHostStartsTheGame) {
    vrk_test::RunOptions o;
    o.exe = VRK_HERC_EXE;
    o.extra_args = {"--run", "RES_COCK.EXE", "--run", "RES_MENU.EXE", "--run", "RES_DONE.EXE",
                    "--run", "TITLE_H.EXE", "--run", "LAUNCH_H.EXE"};
    o.menu = "";
    // The game would go on running in its menus, so simulated time ends the run.
    o.stop_ms = 3000;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    // Zero here means the game came from the current folder and not from a floppy.
    EXPECT_EQ(r.value("launch_drive"), 0);
    EXPECT_EQ(r.value("launch_loading_shows"), 1);
    EXPECT_EQ(r.value("in_menus"), 1);  // the game runs its start menus
}

}  // namespace
