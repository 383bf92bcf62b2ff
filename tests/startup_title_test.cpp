// TITLE_C: mode 4 with the CGA colours (or the EGA menu palette) and the
// loading picture on the screen, left there when the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/loading_art.h"
#include "startup_fixture.h"
#include "support/test_support.h"

namespace {

using namespace startup_test;

struct TitleCase {
    const char* name;
    bool ega;
};

// Test lists show a case by its name.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class TitleHost : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleHost, LeavesMode4WithTheLoadingPicture) {
    vrk_test::RunOptions o;
    o.extra_args = {"--run", "TITLE_C.EXE"};
    if (GetParam().ega) o.extra_args.push_back("--ega");
    o.shot = true;
    o.shot_native = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("no_ega"), GetParam().ega ? 0 : 0xFFFF);
    vrk_test::Image img = vrk_test::read_png(r.shot_path);
    ASSERT_EQ(img.width, 320);  // 320 by 200: graphics, not 80-column text
    ASSERT_EQ(img.height, 200);
    std::vector<std::uint32_t> c = colours_showing(img, cga_loading_picture);
    ASSERT_EQ(c.size(), 4u) << "the screen does not show the loading picture";
    // Black, cyan, red, light grey: the CGA colour set, and the menu palette
    // on the EGA card loads the same four.
    EXPECT_EQ(c[0], 0x000000u);
    for (std::uint32_t v : c) EXPECT_EQ(std::count(c.begin(), c.end(), v), 1);
    EXPECT_GT(c[1] & 0xFF, c[1] >> 16);  // cyan: more blue than red
    EXPECT_GT(c[2] >> 16, c[2] & 0xFF);  // red
    EXPECT_EQ(c[3] >> 16, c[3] & 0xFF);  // grey
}

INSTANTIATE_TEST_SUITE_P(Adapters, TitleHost, ::testing::Values(TitleCase{"Cga", false}, TitleCase{"Ega", true}));

TEST(Title, ShortPictureFileLeavesTheRestBlack) {
    Folder c;
    const std::vector<std::uint8_t> part = pattern(0x5A, 5000);
    fill_folder(c.path, {"TITLE_C.EXE"}, part, {});
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    StartupMachine sm(cfg);
    ASSERT_TRUE(sm.m->exec("TITLE_C.EXE"));
    EXPECT_EQ(sm.m->last_exit_code(), 0);
    std::vector<std::uint8_t> expect(16384, 0);
    std::copy(part.begin(), part.end(), expect.begin());
    EXPECT_EQ(screen_bytes(*sm.m), expect);
    EXPECT_EQ(sm.m->read8(0x40, 0x49), 4);  // BIOS video mode
}

TEST(Title, MissingPictureFileGivesABlankScreenInMode4) {
    Folder c;
    fill_folder(c.path, {"TITLE_C.EXE"}, {}, {});
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    StartupMachine sm(cfg);
    ASSERT_TRUE(sm.m->exec("TITLE_C.EXE"));
    EXPECT_EQ(sm.m->last_exit_code(), 0);
    EXPECT_EQ(screen_bytes(*sm.m), std::vector<std::uint8_t>(16384, 0));
    EXPECT_EQ(sm.m->read8(0x40, 0x49), 4);
}

TEST(Title, LauncherAfterTheTitleCopiesItsPictureOverIt) {
    Folder c, a;
    const std::vector<std::uint8_t> loading = pattern(0x44);
    fill_folder(c.path, {"TITLE_C.EXE", "LAUNCH_C.EXE", "VRK_C.EXE"}, loading, pattern(0x55));
    pc::Machine::Config cfg;
    cfg.drive_c = c.path;
    StartupMachine sm(cfg);
    ASSERT_TRUE(sm.m->exec("TITLE_C.EXE"));
    ASSERT_TRUE(sm.m->exec("LAUNCH_C.EXE"));
    ASSERT_EQ(sm.game.runs, 1);
    EXPECT_EQ(sm.game.screen, loading);
    EXPECT_EQ(sm.m->read8(0x40, 0x49), 4);  // the launcher set no mode
}

}  // namespace
