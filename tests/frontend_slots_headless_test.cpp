// Saving and loading games and recording and replaying demos through the
// real program: Ctrl+S and Ctrl+L in flight, PRODUCE DEMO and SHOW DEMO.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "slot_files_fixture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using vrk_test::RunOptions;
using vrk_test::RunResult;
using vrk_test::run_headless;
using namespace slot_files;

TEST(FrontendSlotsHeadless, SaveWritesTheImageAndFlightGoesOn) {
    const long long t5 = ms_at_pass(5);
    RunOptions o;
    o.prepare = [](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT")); };
    o.keys = save_keys(t5);
    o.stop_pass = 20;
    o.dump = true;
    const RunResult r = run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), 20);
    EXPECT_EQ(r.value("end_reason"), 0);
    const std::vector<std::uint8_t> img = vrk_test::read_file_bytes(r.game_dir + "/GAME.DAT");
    ASSERT_EQ(img.size(), 65535u);
    // The image holds the handle of its own file and the frame of the save.
    EXPECT_GE(block_of<std::uint16_t>(img, offsetof(GameState, frontend.file_handle)), 5);
    EXPECT_EQ(block_of<std::uint16_t>(img, offsetof(GameState, core.frame_counter)), 5);
    EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT")), builtin_list("GAME    .DAT"));
}

TEST(FrontendSlotsHeadless, LoadBringsTheSavedFlightBack) {
    // First a save at pass 5 ...
    const long long t5 = ms_at_pass(5);
    RunOptions s;
    s.prepare = [](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT")); };
    s.keys = save_keys(t5);
    s.stop_pass = 6;
    s.dump = true;
    const RunResult saved = run_headless(s);
    ASSERT_EQ(saved.exit_status, 0) << saved.stderr_text;
    const std::string image = as_string(vrk_test::read_file_bytes(saved.game_dir + "/GAME.DAT"));
    ASSERT_EQ(image.size(), 65535u);

    // ... then another flight with the throttle up, loaded from slot 3 (the
    // same file) at pass 30, stopped at the next pass.
    const long long t30 = ms_at_pass(30);
    RunOptions l;
    l.prepare = [&](const std::string& d) {
        put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT"));
        put_file(d, "GAME.DAT", image);
    };
    l.keys = "p2 P down\np20 P up\np30 Ctrl down\np30 L down\n" + at(t30 + 300, "L up") + at(t30 + 300, "Ctrl up") +
             at(t30 + 500, "Slash tap") + at(t30 + 800, "Slash tap") + at(t30 + 1100, "Enter tap");
    l.stop_pass = 31;
    l.dump = true;
    const RunResult r = run_headless(l);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<std::uint8_t> dump = vrk_test::read_file_bytes(r.dump_path);
    // One pass after the load is one pass after the save: the flight, the
    // world and the aces table are the same.
    const std::vector<std::uint8_t> img = vrk_test::read_file_bytes(saved.dump_path);
    for (auto [off, size] : {std::pair{offsetof(GameState, flight), sizeof(FlightData)},
                             std::pair{offsetof(GameState, world), sizeof(WorldData)},
                             std::pair{offsetof(GameState, frontend.aces_table), sizeof(AcesTable)}}) {
        ASSERT_GE(dump.size(), off + size);
        EXPECT_EQ(std::memcmp(dump.data() + off, img.data() + off, size), 0) << off;
    }
    EXPECT_EQ(block_of<std::uint16_t>(dump, offsetof(GameState, core.frame_counter)),
              block_of<std::uint16_t>(img, offsetof(GameState, core.frame_counter)));
    EXPECT_EQ(block_of<std::uint16_t>(dump, offsetof(GameState, core.random_seed)),
              block_of<std::uint16_t>(img, offsetof(GameState, core.random_seed)));
}

// Ctrl+S, then Ctrl+L: neither opens a screen, the save says why it did not
// happen and the load says nothing.
TEST(FrontendSlotsHeadless, WithoutTheListNothingHappens) {
    RunOptions o;
    // A folder in the list's place: the host leaves it, and DOS cannot open it.
    o.prepare = [](const std::string& d) { std::filesystem::create_directory(d + "/SAVELIST.DAT"); };
    o.keys = "p5 Ctrl down\np5 S down\np6 S up\np7 L down\np8 L up\np8 Ctrl up\n";
    o.stop_pass = 15;
    const RunResult r = run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), 15);
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/GAME.DAT"));
    EXPECT_TRUE(std::filesystem::is_directory(r.game_dir + "/SAVELIST.DAT"));
    EXPECT_EQ(r.stderr_text, "vrk-cga: could not save " + r.game_dir +
                                 "/SAVELIST.DAT (a folder has that name); any earlier file of that name is kept\n");
}

TEST(FrontendSlotsHeadless, EscLeavesTheSaveScreenWithoutEjecting) {
    const long long t5 = ms_at_pass(5);
    RunOptions o;
    o.prepare = [](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT")); };
    o.keys = "p5 Ctrl down\np5 S down\n" + at(t5 + 300, "S up") + at(t5 + 300, "Ctrl up") +
             at(t5 + 500, "Enter tap") + at(t5 + 700, "Quote tap") + at(t5 + 900, "Ctrl down") +
             at(t5 + 950, "Q down") + at(t5 + 1100, "Q up") + at(t5 + 1100, "Ctrl up") + at(t5 + 1300, "Esc tap");
    o.stop_pass = 12;
    o.dump = true;
    const RunResult r = run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), 12);  // Ctrl+Q in the screen did not quit
    EXPECT_EQ(r.value("end_reason"), 0);
    EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/GAME.DAT"));
    EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/HAME.DAT"));
    // The edited letter stays in the list in memory only.
    const std::vector<std::uint8_t> dump = vrk_test::read_file_bytes(r.dump_path);
    ASSERT_GE(dump.size(), offsetof(GameState, frontend.game_slot_names) + 13);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dump.data() + offsetof(GameState, frontend.game_slot_names))),
              "HAME    .DAT");
    EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT")), builtin_list("GAME    .DAT"));
}

}  // namespace

namespace {

const char kFlightKeys[] = "p2 P down\np6 Z down\np9 Z up\np10 Slash down\np14 Slash up\np18 L tap\np20 P up\n";

TEST(FrontendDemoHeadless, RecordingThenPlaybackReproducesTheFlight) {
    // The recorded flight: ejected at pass 25, the demo saved into slot 1.
    const long long t26 = ms_at_pass(26, "PRODUCE DEMO PILOT");
    RunOptions rec;
    rec.menu = "PRODUCE DEMO PILOT";
    rec.prepare = [](const std::string& d) { put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT")); };
    rec.keys = std::string(kFlightKeys) + "p25 Esc down\np26 Esc up\n" + at(t26 + 500, "Enter tap") + at(t26 + 900, "Enter tap");
    rec.stop_ms = t26 + 2000;
    const RunResult r = run_headless(rec);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("end_reason"), 9);
    const std::vector<std::uint8_t> demo = vrk_test::read_file_bytes(r.game_dir + "/DEMO.DAT");
    ASSERT_EQ(demo.size(), 3000u);
    // Records: frame, key, state; the L key is not among them; the end
    // record (key 0x2C, state 0) follows the last, then zeros.
    std::size_t n = 0;
    int last_frame = 0;
    for (; n + 5 <= demo.size(); n += 5) {
        const int frame = demo[n] | (demo[n + 1] << 8), key = demo[n + 2] | (demo[n + 3] << 8);
        if (key == 0x2C && demo[n + 4] == 0) break;
        EXPECT_NE(key, 37);
        EXPECT_GE(frame, last_frame);
        last_frame = frame;
    }
    ASSERT_LT(n, demo.size());
    EXPECT_EQ(n / 5, 8u);  // P, Z, Slash and Esc, each pressed and released
    EXPECT_EQ(demo[n + 2], 0x2C);
    for (std::size_t i = n + 5; i < demo.size(); ++i) ASSERT_EQ(demo[i], 0) << i;
    EXPECT_EQ(demo[2], 24);  // P first
    EXPECT_EQ(demo[4], 0xFF);

    // The same flight recorded again up to pass 22, and played back to the
    // same pass: the flight and the world are the same.
    RunOptions rec22 = rec;
    rec22.keys = kFlightKeys;
    rec22.stop_ms = -1;
    rec22.stop_pass = 22;
    rec22.dump = true;
    const RunResult a = run_headless(rec22);
    // Enter in the demo load screen chooses slot 1.
    const RunOptions play = demo_playback(demo, 22);
    const RunResult b = run_headless(play);
    ASSERT_EQ(a.exit_status, 0) << a.stderr_text;
    ASSERT_EQ(b.exit_status, 0) << b.stderr_text;
    EXPECT_EQ(b.value("passes"), 22);
    const std::vector<std::uint8_t> da = vrk_test::read_file_bytes(a.dump_path);
    const std::vector<std::uint8_t> db = vrk_test::read_file_bytes(b.dump_path);
    for (auto [off, size] : {std::pair{offsetof(GameState, flight), sizeof(FlightData)},
                             std::pair{offsetof(GameState, world), sizeof(WorldData)}}) {
        ASSERT_GE(da.size(), off + size);
        ASSERT_GE(db.size(), off + size);
        EXPECT_EQ(std::memcmp(da.data() + off, db.data() + off, size), 0) << off;
    }
    EXPECT_EQ(block_of<std::uint16_t>(da, offsetof(GameState, core.random_seed)),
              block_of<std::uint16_t>(db, offsetof(GameState, core.random_seed)));
    EXPECT_EQ(block_of<std::uint8_t>(db, offsetof(GameState, frontend.demo_playing)), 0xFF);
    EXPECT_EQ(block_of<std::uint8_t>(da, offsetof(GameState, frontend.demo_recording)), 0xFF);
}

TEST(FrontendDemoHeadless, WithoutTheListTheRecordingIsNotStored) {
    RunOptions o;
    o.menu = "PRODUCE DEMO PILOT";
    o.prepare = [](const std::string& d) { std::filesystem::create_directory(d + "/DEMOLIST.DAT"); };
    o.keys = "p3 P down\np5 Esc tap\n";
    o.stop_pass = 40;
    const RunResult r = run_headless(o);
    ASSERT_TRUE(vrk_test::stop_pass_missed(r)) << r.exit_status << "\n" << r.stderr_text;  // the flight ends first
    EXPECT_EQ(r.value("end_reason"), 9);
    EXPECT_EQ(r.value("in_menus"), 1);  // at the debrief, no demo screen on the way
    EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/DEMO.DAT"));
    EXPECT_NE(r.stderr_text.find("vrk-cga: could not save " + r.game_dir +
                                 "/DEMOLIST.DAT (a folder has that name); any earlier file of that name is kept\n"),
              std::string::npos)
        << r.stderr_text;
}

TEST(FrontendDemoHeadless, TheDemoSlotScreenRunsInTheMenus) { expect_demo_slot_screen_in_menus(vrk_test::Program::cga); }

}  // namespace

namespace {

// A recording that the recorder ends at frame 1920 reaches the demo slot
// screen like one the player ends, and plays back to the same end.
TEST(FrontendDemoHeadless, RecordingEndedAtTheFrameLimitIsSavedAndPlaysBack) {
    const std::string kMenu = "PRODUCE DEMO PILOT";
    RunOptions rec;
    rec.menu = kMenu;
    rec.prepare = [](const std::string& d) { put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT")); };
    rec.keys = "p2 P down\np8 P up\n";
    rec.stop_pass = 1921;
    rec.dump = true;
    const RunResult before = run_headless(rec);  // the last pass of the flight
    ASSERT_EQ(before.exit_status, 0) << before.stderr_text;
    EXPECT_EQ(before.value("end_reason"), 9);
    const long long t_end = before.value("sim_ms");

    rec.stop_pass = -1;
    rec.dump = false;
    rec.keys += at(t_end + 500, "Enter tap") + at(t_end + 900, "Enter tap");
    rec.stop_ms = t_end + 2000;
    const RunResult r = run_headless(rec);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("in_menus"), 1);  // at the debrief
    const std::vector<std::uint8_t> demo = vrk_test::read_file_bytes(r.game_dir + "/DEMO.DAT");
    ASSERT_EQ(demo.size(), 3000u);
    // P pressed and released, the recorder's Esc at frame 1920, the end record.
    ASSERT_GE(demo.size(), 20u);
    EXPECT_EQ(demo[10] | (demo[11] << 8), 1920);
    EXPECT_EQ(demo[12], 0);
    EXPECT_EQ(demo[14], 0xFF);
    EXPECT_EQ(demo[17], 0x2C);

    // Enter in the demo load screen chooses slot 1.
    const RunOptions play = demo_playback(demo, 1921);
    const RunResult p = run_headless(play);
    ASSERT_EQ(p.exit_status, 0) << p.stderr_text;
    EXPECT_EQ(p.value("end_reason"), 9);
    const std::vector<std::uint8_t> da = vrk_test::read_file_bytes(before.dump_path);
    const std::vector<std::uint8_t> db = vrk_test::read_file_bytes(p.dump_path);
    ASSERT_GE(da.size(), offsetof(GameState, flight) + sizeof(FlightData));
    ASSERT_GE(db.size(), offsetof(GameState, flight) + sizeof(FlightData));
    EXPECT_EQ(std::memcmp(da.data() + offsetof(GameState, flight), db.data() + offsetof(GameState, flight),
                          sizeof(FlightData)),
              0);
}

// The player's own Esc still held when the slot screen opens cancels it.
TEST(FrontendDemoHeadless, EscHeldIntoTheDemoScreenStoresNothing) {
    const long long t26 = ms_at_pass(26, "PRODUCE DEMO PILOT");
    RunOptions o;
    o.menu = "PRODUCE DEMO PILOT";
    o.prepare = [](const std::string& d) { put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT")); };
    o.keys = "p25 Esc down\n" + at(t26 + 500, "Enter tap") + at(t26 + 900, "Enter tap");
    o.stop_ms = t26 + 2000;
    const RunResult r = run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("end_reason"), 9);
    EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/DEMO.DAT"));
}

}  // namespace

namespace {

std::string slot_entry(const std::vector<std::uint8_t>& list, int slot) {
    return std::string(list.begin() + 13 * slot, list.begin() + 13 * slot + 12);
}

// Ctrl+S at pass 5, Enter on slot 1, `edit` in the name editor, then Enter.
std::string save_with_edit(long long t5, const std::string& edit) {
    return "p5 Ctrl down\np5 S down\n" + at(t5 + 300, "S up") + at(t5 + 300, "Ctrl up") + at(t5 + 500, "Enter tap") +
           edit + at(t5 + 1100, "Enter tap");
}

// Every name DOS takes reaches the disk: blanks inside the stem, digits and
// lower case from a hand-edited list.
TEST(FrontendSlotsHeadless, SavesUnderNamesWithBlanksDigitsAndLowerCaseLand) {
    const long long t5 = ms_at_pass(5);
    const struct {
        const char* list_name;
        std::string edit;  // keys in the name editor
        const char* file;
        const char* listed;  // slot 1 of the list afterwards
    } cases[] = {
        {"GAME    .DAT", at(t5 + 700, "Right tap") + at(t5 + 900, "Down tap"), "G ME.DAT", "G ME    .DAT"},
        {"GAME1   .DAT", "", "GAME1.DAT", "GAME1   .DAT"},
        {"game    .DAT", "", "GAME.DAT", "game    .DAT"},
    };
    for (const auto& c : cases) {
        RunOptions o;
        o.prepare = [&](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list(c.list_name)); };
        o.keys = save_with_edit(t5, c.edit);
        o.stop_pass = 20;
        const RunResult r = run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        EXPECT_EQ(r.value("passes"), 20) << c.file;
        EXPECT_EQ(vrk_test::read_file_bytes(r.game_dir + "/" + c.file).size(), 65535u) << c.file;
        const std::vector<std::uint8_t> list = vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT");
        ASSERT_EQ(list.size(), 65u) << c.file;
        EXPECT_EQ(slot_entry(list, 0), c.listed) << c.file;
        EXPECT_EQ(slot_entry(list, 1), c.list_name) << c.file;
    }
}

// A save that cannot be written whole (the disk fills up) leaves the earlier
// save and the list as they were, and says so in one line on stderr.
TEST(FrontendSlotsHeadless, SaveOnAFullDiskKeepsThePreviousSaveAndTheList) {
    const long long t5 = ms_at_pass(5);
    std::string old_save(65535, '\0');
    for (std::size_t i = 0; i < old_save.size(); ++i) old_save[i] = static_cast<char>(i * 13);
    const struct {
        const char* what;
        std::string edit;
    } cases[] = {
        {"over the earlier save", ""},
        {"under an edited name", at(t5 + 700, "Up tap")},  // GAME -> HAME
    };
    for (const auto& c : cases) {
        RunOptions o;
        o.prepare = [&](const std::string& d) {
            put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT"));
            put_file(d, "GAME.DAT", old_save);
        };
        o.keys = save_with_edit(t5, c.edit);
        o.stop_pass = 20;
        o.file_size_limit = 20000;  // room for the program files and pictures, not a save
        const RunResult r = run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        EXPECT_EQ(r.value("passes"), 20) << c.what;
        EXPECT_EQ(r.value("end_reason"), 0) << c.what;
        EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/GAME.DAT")), old_save) << c.what;
        EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT")), builtin_list("GAME    .DAT"))
            << c.what;
        EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/HAME.DAT")) << c.what;
        int hidden = 0;
        for (const auto& e : fs::directory_iterator(r.game_dir)) hidden += e.path().filename().string()[0] == '.';
        EXPECT_EQ(hidden, 0) << c.what;
        const std::string file = c.edit.empty() ? "GAME.DAT" : "HAME.DAT";
        EXPECT_NE(r.stderr_text.find("could not save " + r.game_dir + "/" + file), std::string::npos)
            << c.what << ": " << r.stderr_text;
    }
}

}  // namespace

namespace {

// One field of a saved game set to a given value.
struct Patch {
    std::size_t offset;
    std::size_t size;  // 1 or 2
    std::uint16_t value;
};

template <typename... P>
std::vector<Patch> patches(P... p) {
    return {p...};
}

#define FIELD(f, v) Patch{offsetof(GameState, f), sizeof(GameState::f), static_cast<std::uint16_t>(v)}

// Every field of a saved game may hold any value: odd x in the map and scope
// dots, indices and steps beyond their tables. Each damaged image, loaded
// at pass 5, runs 200 frames (or ends its flight and goes on through the
// debrief and the menus) without a fault; the sanitizer tree checks it.
TEST(FrontendSlotsHeadless, DamagedSavedGamesRunCleanly) {
    // An airborne flight with fighters about as the image to damage.
    RunOptions base;
    base.menu = "COMBAT PRACTICE PILOT";
    base.stop_pass = 60;
    base.dump = true;
    const RunResult b = run_headless(base);
    ASSERT_EQ(b.exit_status, 0) << b.stderr_text;
    const std::vector<std::uint8_t> image = vrk_test::read_file_bytes(b.dump_path);
    ASSERT_EQ(image.size(), 65535u);

    std::vector<Patch> trail;
    for (std::size_t i = 0; i < 60; ++i)
        trail.push_back(Patch{offsetof(GameState, world.world_area.map_trail) + i * sizeof(MapTrailPoint), 1, 0xFF});
    const struct {
        const char* what;
        std::vector<Patch> patch;
    } cases[] = {
        {"fighter blip at odd x", patches(FIELD(world.fighter_blip.x, 0x15F))},
        {"missile blip at odd x", patches(FIELD(world.threat_state.missile_blip.x, 0x7FFF))},
        {"fighter bar tip at odd x", patches(FIELD(world.threat_state.fighter_bar_tip.x, 0x7FFF),
                                             FIELD(world.threat_state.fighter_bar_tip.y, 0xFFFF))},
        {"missile bar tip at odd x", patches(FIELD(world.threat_state.missile_bar_tip.x, 0x7FFF),
                                             FIELD(world.threat_state.enemy_missile_life, 200))},
        {"trail at odd x", trail},
        {"map cursor and erase dot at odd x",
         patches(FIELD(display.map_cursor.map_cursor_x, 0x7FFF), FIELD(display.map_cursor.map_cursor_y, 0xFFFF),
                 FIELD(display.map_erase_dot.map_erase_x, 0x7FFF), FIELD(display.map_erase_dot.map_erase_y, 0xFFFF))},
        {"tank turn and columns", patches(FIELD(world.tank_turn, 0xFFFF), FIELD(world.column_leader[0], 0xFF),
                                          FIELD(world.column_end[1], 0xFF), FIELD(world.column_leader[3], 0xFF))},
        {"supply-point pointer", patches(FIELD(world.weapons_state.gs_pointer_on, 1),
                                         FIELD(world.weapons_state.gs_pointer_index, 0xFFFF))},
        {"block far outside the map", patches(FIELD(world.current_block.x, 0x7FFF), FIELD(world.current_block.z, 0xFFFF))},
        {"missile target and animation steps",
         patches(FIELD(view.lock_view_state.missile_target, 0xFFFF), FIELD(view.lock_view_state.player_missile_life, 100),
                 FIELD(view.lock_view_state.launch_animation_step, 0xFFFF),
                 FIELD(view.lock_view_state.incoming_missile_step, 0x8000))},
        {"display list head", patches(FIELD(view.display_list.head, 0xFFFF))},
        {"ambient record", patches(FIELD(world.ambient_next, 0xFFFF))},
        {"menu choices, then the flight ends",
         patches(FIELD(frontend.game_options.menu_cursor, 0xFFFF), FIELD(frontend.game_options.skill_level, 0xFFFF),
                 FIELD(frontend.game_options.simulation_type, 0xFFFF), FIELD(frontend.game_options.mission_number, 0xFF),
                 FIELD(flight.end_reason, 9))},
    };
    const long long t5 = ms_at_pass(5);
    std::string keys = "p5 Ctrl down\np5 L down\n" + at(t5 + 300, "L up") + at(t5 + 300, "Ctrl up") +
                       at(t5 + 500, "Enter tap");
    for (long long t = t5 + 5000; t < t5 + 60000; t += 3000) keys += at(t, "Enter tap");  // through any debrief
    for (const auto& c : cases) {
        std::string damaged = as_string(image);
        for (const Patch& p : c.patch) {
            damaged[p.offset] = static_cast<char>(p.value & 0xFF);
            if (p.size == 2) damaged[p.offset + 1] = static_cast<char>(p.value >> 8);
        }
        RunOptions o;
        o.prepare = [&](const std::string& d) {
            put_file(d, "SAVELIST.DAT", builtin_list("GAME    .DAT"));
            put_file(d, "GAME.DAT", damaged);
        };
        o.keys = keys;
        o.stop_pass = 205;
        o.stop_ms = t5 + 90000;
        const RunResult r = run_headless(o);
        EXPECT_EQ(r.exit_status, 0) << c.what << ": " << r.stderr_text;
        EXPECT_EQ(r.stderr_text.find("runtime error"), std::string::npos) << c.what << ": " << r.stderr_text;
        EXPECT_EQ(r.stderr_text.find("Sanitizer"), std::string::npos) << c.what << ": " << r.stderr_text;
        EXPECT_GT(r.value("passes"), 5) << c.what;
    }
}

#undef FIELD

}  // namespace

namespace {

// Down held in the save screen's chooser moves one slot at the press and one
// at each repeat of the keyboard (after 500 ms, then 10.9 a second): held
// for 1040 ms it makes 7 moves, from slot 1 round to slot 3.
TEST(FrontendSlotsHeadless, HeldDownStepsTheChooserAtTheKeyboardsRate) {
    const long long t5 = ms_at_pass(5);
    RunOptions o;
    o.prepare = [](const std::string& d) {
        put_file(d, "SAVELIST.DAT",
                 std::string("AAAA    .DAT\0BBBB    .DAT\0CCCC    .DAT\0DDDD    .DAT\0EEEE    .DAT\0", 65));
    };
    o.keys = "p5 Ctrl down\np5 S down\n" + at(t5 + 300, "S up") + at(t5 + 300, "Ctrl up") + at(t5 + 500, "Down down") +
             at(t5 + 1540, "Down up") + at(t5 + 1700, "Enter tap") + at(t5 + 2100, "Enter tap");
    o.stop_pass = 10;
    const RunResult r = run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), 10);
    EXPECT_TRUE(vrk_test::file_exists(r.game_dir + "/CCCC.DAT"));
    for (const char* other : {"AAAA.DAT", "BBBB.DAT", "DDDD.DAT", "EEEE.DAT"})
        EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/" + other)) << other;
}

}  // namespace
