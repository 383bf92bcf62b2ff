// Saved games and demos of the Hercules build through vrk-herc: a game saved
// in flight and loaded back exactly (the back-end's block with it), and a
// demo recorded and played back to the same flight. The images are read
// with this build's layout.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/game_state.h"
#include "slot_files_fixture.h"
#include "support/test_support.h"

namespace {

using vrk_test::RunOptions;
using vrk_test::RunResult;
using namespace slot_files;

RunResult run(RunOptions o) {
    o.program = vrk_test::Program::herc;
    RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

void expect_same(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t off,
                 std::size_t size) {
    ASSERT_GE(a.size(), off + size);
    ASSERT_GE(b.size(), off + size);
    EXPECT_EQ(std::memcmp(a.data() + off, b.data() + off, size), 0) << off;
}

TEST(HercSlotsHeadless, SavedGameLoadsBackExactly) {
    const long long t5 = ms_at_pass(5, "COMBAT PILOT", vrk_test::Program::herc);
    RunOptions s;
    s.prepare = [](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT")); };
    s.keys = save_keys(t5);
    s.stop_pass = 6;
    s.dump = true;
    const RunResult saved = run(s);
    const std::vector<std::uint8_t> image = vrk_test::read_file_bytes(saved.game_dir + "/GAME.DAT");
    ASSERT_EQ(image.size(), 65535u);
    // The image is this build's data area: the back-end's block lies inside
    // it, with the page on display and the row tables.
    static_assert(offsetof(GameState, display) + sizeof(DisplayData) <= 65535);
    const auto page = block_of<std::uint16_t>(image, offsetof(GameState, display.front_page));
    EXPECT_TRUE(page == 0xB000 || page == 0xB800) << page;
    EXPECT_EQ(block_of<std::uint16_t>(image, offsetof(GameState, display.row_offsets) + 2 * 5), 0x2000 + 90);
    EXPECT_EQ(block_of<std::uint16_t>(image, offsetof(GameState, core.frame_counter)), 5);

    // Another flight with the throttle up, loaded from slot 3 (the same
    // file) at pass 30 and stopped one pass later.
    const long long t30 = ms_at_pass(30, "COMBAT PILOT", vrk_test::Program::herc);
    RunOptions l;
    l.prepare = [&](const std::string& d) {
        put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT"));
        put_file(d, "GAME.DAT", as_string(image));
    };
    l.keys = "p2 P down\np20 P up\np30 Ctrl down\np30 L down\n" + at(t30 + 300, "L up") + at(t30 + 300, "Ctrl up") +
             at(t30 + 500, "Slash tap") + at(t30 + 800, "Slash tap") + at(t30 + 1100, "Enter tap");
    l.stop_pass = 31;
    l.dump = true;
    const RunResult r = run(l);
    const std::vector<std::uint8_t> after = vrk_test::read_file_bytes(r.dump_path);
    const std::vector<std::uint8_t> before = vrk_test::read_file_bytes(saved.dump_path);
    // One pass after the load is one pass after the save.
    expect_same(after, before, offsetof(GameState, flight), sizeof(FlightData));
    expect_same(after, before, offsetof(GameState, world), sizeof(WorldData));
    expect_same(after, before, offsetof(GameState, frontend.aces_table), sizeof(AcesTable));
    expect_same(after, before, offsetof(GameState, display.row_offsets), sizeof(DisplayData::row_offsets));
    expect_same(after, before, offsetof(GameState, display.rows_swapped), sizeof(std::uint16_t));
    expect_same(after, before, offsetof(GameState, display.shake_phase), sizeof(std::uint16_t));
    EXPECT_EQ(block_of<std::uint16_t>(after, offsetof(GameState, core.frame_counter)),
              block_of<std::uint16_t>(before, offsetof(GameState, core.frame_counter)));
    EXPECT_EQ(block_of<std::uint16_t>(after, offsetof(GameState, core.random_seed)),
              block_of<std::uint16_t>(before, offsetof(GameState, core.random_seed)));
    EXPECT_EQ(r.value("end_reason"), 0);
}

// Saved games that this build did not write (random bytes, a CGA build's
// file, a short file) are loaded and flown on: whatever they hold, the
// program neither crashes nor writes outside its memory.
TEST(HercSlotsHeadless, ForeignOrDamagedSavedGamesAreFlownOn) {
    const long long t10 = ms_at_pass(10, "COMBAT PILOT", vrk_test::Program::herc);
    std::string noise(65535, '\0');
    std::uint32_t seed = 99;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    std::string cga_like(65535, '\0');
    for (std::size_t i = 0; i < cga_like.size(); ++i) cga_like[i] = static_cast<char>(i * 7 + (i >> 9));
    for (const std::string* image : {&noise, &cga_like}) {
        for (std::size_t length : {image->size(), std::size_t{1000}}) {
            RunOptions l;
            const std::string bytes = image->substr(0, length);
            l.prepare = [&](const std::string& d) {
                put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT"));
                put_file(d, "GAME.DAT", bytes);
            };
            l.keys = "p10 Ctrl down\np10 L down\n" + at(t10 + 300, "L up") + at(t10 + 300, "Ctrl up") +
                     at(t10 + 600, "Enter tap");
            l.stop_ms = t10 + 20000;
            const RunResult r = run(l);
            EXPECT_EQ(r.exit_status, 0) << length;
        }
    }
}

// Forward flight with the gear down, fast enough for the view to shake;
// pass 301 is a shaken frame.
const std::string kForward =
    vrk_test::kLiftOffKeys + "p200 Quote down\np220 Quote up\np260 5 tap\np262 Slash down\np276 Slash up\n";

// In forward flight with the gear down the view shakes: every second frame
// the row tables are exchanged. Ejecting puts them back before the debrief.
TEST(HercSlotsHeadless, TheEndOfAFlightPutsTheShakenRowsBack) {
    const std::size_t swapped = offsetof(GameState, display.rows_swapped);
    const std::size_t rows = offsetof(GameState, display.row_offsets);
    // Frames 300 and 301: the second, the last of the ejected flight, is a
    // shaken one.
    for (long long pass : {300LL, 301LL}) {
        RunOptions o;
        o.keys = kForward;
        o.stop_pass = pass;
        o.dump = true;
        const RunResult r = run(o);
        EXPECT_NE(r.value("shake_request"), 0);
        EXPECT_EQ(block_of<std::uint16_t>(vrk_test::read_file_bytes(r.dump_path), swapped), pass == 301 ? 1 : 0);
    }

    const long long t301 = ms_at_pass(301, "COMBAT PILOT", vrk_test::Program::herc);
    RunOptions o;
    o.keys = kForward + "p300 Esc tap\n";
    o.stop_ms = t301 + 3000;
    o.dump = true;
    const RunResult r = run(o);
    EXPECT_EQ(r.value("end_reason"), 9);
    EXPECT_EQ(r.value("in_menus"), 1);
    EXPECT_EQ(r.value("shake_request"), 0);
    const std::vector<std::uint8_t> d = vrk_test::read_file_bytes(r.dump_path);
    EXPECT_EQ(block_of<std::uint16_t>(d, swapped), 0);
    for (int y = 0; y < 190; ++y)
        ASSERT_EQ(block_of<std::uint16_t>(d, rows + 2 * y), 0x2000 * (y & 3) + 90 * (y >> 2)) << y;
}

// The slot screens draw through the row table. Opened from a shaken frame
// (at pass 301 of the forward flight above), the save and load choosers, the
// name editor and the demo save screen that Ctrl+Q brings up while a demo is
// recorded are the very pictures of the same screens opened on the pad: the
// rows are put back before the screen. The game saved there holds them
// unshaken, and the flight goes on shaking.
TEST(HercSlotsHeadless, SlotScreensOpenedInAShakenFrameAreThoseOpenedOnThePad) {
    const std::size_t swapped = offsetof(GameState, display.rows_swapped);
    const std::size_t rows = offsetof(GameState, display.row_offsets);
    // Simulated ms at the end of pass 301 of the forward flight, a shaken frame.
    auto shaken_301 = [&](const std::string& menu) {
        RunOptions o;
        o.menu = menu;
        o.keys = kForward;
        o.stop_pass = 301;
        o.dump = true;
        const RunResult r = run(o);
        EXPECT_NE(r.value("shake_request"), 0);
        EXPECT_EQ(block_of<std::uint16_t>(vrk_test::read_file_bytes(r.dump_path), swapped), 1) << menu;
        return r.value("sim_ms");
    };
    // The screen as shown `after` ms past the pass where Ctrl and the key
    // went down (t: that pass's ms), with Enter on slot 1 for the editor.
    auto screen = [&](const std::string& menu, const std::string& flight, const std::string& pass, long long t,
                      const char* key, bool editor) {
        RunOptions o;
        o.menu = menu;
        o.prepare = [](const std::string& d) {
            put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT"));
            put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT"));
        };
        o.keys = flight + "p" + pass + " Ctrl down\np" + pass + " " + key + " down\n" +
                 at(t + 300, std::string(key) + " up") + at(t + 300, "Ctrl up");
        if (editor) o.keys += at(t + 500, "Enter tap");
        o.stop_ms = t + (editor ? 1100 : 600);
        o.shot = true;
        o.shot_native = true;
        const RunResult r = run(o);
        EXPECT_EQ(r.word("run_end"), "stop");
        return vrk_test::read_png(r.shot_path);
    };
    const struct {
        const char* what;
        const char* menu;
        const char* key;
        bool editor;
    } cases[] = {{"save chooser", "COMBAT PILOT", "S", false},
                 {"load chooser", "COMBAT PILOT", "L", false},
                 {"name editor", "COMBAT PILOT", "S", true},
                 {"demo save at the quit", "PRODUCE DEMO PILOT", "Q", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long long t_pad = ms_at_pass(5, c.menu, vrk_test::Program::herc);
        const vrk_test::Image a = screen(c.menu, "", "5", t_pad, c.key, c.editor);
        const vrk_test::Image b = screen(c.menu, kForward, "301", shaken_301(c.menu), c.key, c.editor);
        ASSERT_EQ(a.width, 720);
        ASSERT_EQ(a.height, 348);
        ASSERT_EQ(b.width, 720);
        ASSERT_EQ(b.height, 348);
        int differ = 0, first_row = -1;
        for (int y = 0; y < 348; ++y)
            for (int x = 0; x < 720; ++x)
                if (a.at(x, y) != b.at(x, y) && differ++ == 0) first_row = y;
        EXPECT_EQ(differ, 0) << "first at row " << first_row;
    }

    // Saved in the shaken frame: the image holds the rows unshaken and the
    // request as the flight model left it.
    RunOptions save;
    save.prepare = [](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT")); };
    const long long t_shaken = shaken_301("COMBAT PILOT");
    save.keys = kForward + "p301 Ctrl down\np301 S down\n" + at(t_shaken + 300, "S up") +
                at(t_shaken + 300, "Ctrl up") + at(t_shaken + 500, "Enter tap") + at(t_shaken + 900, "Enter tap");
    save.stop_pass = 303;
    save.dump = true;
    const RunResult saved = run(save);
    const std::vector<std::uint8_t> image = vrk_test::read_file_bytes(saved.game_dir + "/GAME.DAT");
    ASSERT_EQ(image.size(), 65535u);
    EXPECT_EQ(block_of<std::uint16_t>(image, swapped), 0);
    EXPECT_NE(block_of<std::uint16_t>(image, offsetof(GameState, flight.shake_request)), 0);
    for (int y = 0; y < 190; ++y)
        ASSERT_EQ(block_of<std::uint16_t>(image, rows + 2 * y), 0x2000 * (y & 3) + 90 * (y >> 2)) << y;
    // Pass 302 is not shaken, 303 is again.
    EXPECT_EQ(saved.value("passes"), 303);
    EXPECT_EQ(block_of<std::uint16_t>(vrk_test::read_file_bytes(saved.dump_path), swapped), 1);
}

TEST(HercSlotsHeadless, TheDemoSlotScreenRunsInTheMenus) { expect_demo_slot_screen_in_menus(vrk_test::Program::herc); }

const char kFlightKeys[] = "p2 P down\np6 Z down\np9 Z up\np10 Slash down\np14 Slash up\np18 L tap\np20 P up\n";

TEST(HercSlotsHeadless, DemoRecordedThenPlayedBackGivesTheSameFlight) {
    const long long t26 = ms_at_pass(26, "PRODUCE DEMO PILOT", vrk_test::Program::herc);
    RunOptions rec;
    rec.menu = "PRODUCE DEMO PILOT";
    rec.prepare = [](const std::string& d) { put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT")); };
    rec.keys = std::string(kFlightKeys) + "p25 Esc down\np26 Esc up\n" + at(t26 + 500, "Enter tap") +
               at(t26 + 900, "Enter tap");
    rec.stop_ms = t26 + 2000;
    const RunResult saved = run(rec);
    EXPECT_EQ(saved.value("end_reason"), 9);
    const std::vector<std::uint8_t> demo = vrk_test::read_file_bytes(saved.game_dir + "/DEMO.DAT");
    ASSERT_EQ(demo.size(), 3000u);
    EXPECT_EQ(demo[2], 24);  // P first

    RunOptions rec22 = rec;
    rec22.keys = kFlightKeys;
    rec22.stop_ms = -1;
    rec22.stop_pass = 22;
    rec22.dump = true;
    const RunResult a = run(rec22);
    const RunOptions play = demo_playback(demo, 22, vrk_test::Program::herc);
    const RunResult b = run(play);
    EXPECT_EQ(b.value("passes"), 22);
    const std::vector<std::uint8_t> da = vrk_test::read_file_bytes(a.dump_path);
    const std::vector<std::uint8_t> db = vrk_test::read_file_bytes(b.dump_path);
    expect_same(da, db, offsetof(GameState, flight), sizeof(FlightData));
    expect_same(da, db, offsetof(GameState, world), sizeof(WorldData));
    EXPECT_EQ(block_of<std::uint16_t>(da, offsetof(GameState, core.random_seed)),
              block_of<std::uint16_t>(db, offsetof(GameState, core.random_seed)));
    EXPECT_EQ(block_of<std::uint8_t>(db, offsetof(GameState, frontend.demo_playing)), 0xFF);
    EXPECT_EQ(block_of<std::uint8_t>(da, offsetof(GameState, frontend.demo_recording)), 0xFF);
}

}  // namespace
