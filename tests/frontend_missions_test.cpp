// The goal tests of the missions, the kind-of-flight set-up, the menu
// highlight rectangles and the briefing texts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/core.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "frontend/frontend.h"
#include "frontend/menus.h"
#include "frontend/mission_texts.h"
#include "support/game_machine.h"

namespace {

// Exercises frontend rules directly on the global gs state and on CGA screen memory, with no key
// input. The fixture starts a simulated machine, registers the core handlers and then writes a
// known world. A test changes a few fields, calls one frontend function and reads the result back
// from gs or from the screen bytes. Because gs is shared and outlives a call, a test that loops
// over cases has to restore what the case before it changed. The briefing test needs no machine,
// since it reads constant tables.
class FrontendMissionsTest : public ::testing::Test {
public:
    // Public, like the helpers below, because the goal cases reach the fixture through a
    // FrontendMissionsTest reference, and the goal test runs this again for each case.
    void SetUp() override {
        m_.start(vrk_test::with_display_data());
        core_handlers_register();
        // A world in which nothing is destroyed yet, at the start of a flight.
        for (WorldObject& o : gs.world.world_area.world_objects) o.state = 1;
        // Starting place of the object that the tank goals look at. With z at 0x9000 missions 0
        // and 4 are unmet; the cases move it to 0x39000 to meet that condition.
        gs.world.world_area.world_objects[28].z = 0x00009000;
        // Mission 5 depends on these three loads being untouched: 9 chaff, 9 flares and 2 missiles
        // pass with three kills, while one less of any of them fails.
        gs.world.weapons_state.chaff_count = 9;
        gs.world.weapons_state.flare_count = 9;
        gs.flight.player_aircraft.missiles = 2;
    }
    WorldObject& obj(int i) { return gs.world.world_area.world_objects[i]; }
    // Both ends are included: destroy(22, 24) clears three objects, and destroy(21, 21) just one.
    void destroy(int first, int last) {
        for (int i = first; i <= last; ++i) obj(i).state = 0;
    }
    // Copies the 16 KB of screen memory by value, so a picture taken before a change can be
    // compared with the one after it.
    std::vector<std::uint8_t> screen_copy() {
        const std::uint8_t* s = m_->ram() + cga::kScreenBase;
        return {s, s + 0x4000};
    }
    vrk_test::GameMachine m_;
};

// One row of the goal table: set prepares the state on top of a fresh SetUp, and met is the result
// expected for that mission. The name appears when a check fails.
struct GoalCase {
    const char* name;
    int mission;
    std::function<void(FrontendMissionsTest&)> set;
    bool met;
};

TEST_F(FrontendMissionsTest, GoalTestsOfEveryMission) {
    // Keeps all 16 bits of each coordinate, so a case can pass 0x101 and 0x202. The goal test must
    // still see block (1, 2), the low bytes alone.
    auto block = [](int x, int z) { gs.world.current_block = BlockPos{std::uint16_t(x), std::uint16_t(z)}; };
    auto tanks_moved = [](FrontendMissionsTest& t) { t.obj(28).z = 0x00039000; };
    // The near misses matter as much as the met goals, since each leaves out one condition. An
    // object's state counts as standing by its hit points, not by the whole word: 0x8000 is
    // destroyed although it isn't zero, and 0x8001 still stands. The last two rows show that a
    // goal counts just for the chosen mission, and that number 7 is never met even with objects 0
    // to 53 destroyed.
    const GoalCase cases[] = {
        {"tanks at start", 0, [](FrontendMissionsTest&) {}, false},
        {"first column set up again", 0, tanks_moved, true},
        {"one MiG", 1, [](FrontendMissionsTest&) { gs.frontend.kills.aircraft = 1; }, false},
        {"two MiGs", 1, [](FrontendMissionsTest&) { gs.frontend.kills.aircraft = 2; }, true},
        {"two of three SAMs", 2, [](FrontendMissionsTest& t) { t.destroy(22, 23); }, false},
        {"SAMs 22-24", 2, [](FrontendMissionsTest& t) { t.destroy(22, 24); }, true},
        {"site 21, landed in (1,2)", 3,
         [&](FrontendMissionsTest& t) { t.destroy(21, 21); block(1, 2); gs.frontend.game_options.landed_on_pad = 1; }, true},
        {"site 21 in (1,2), not landed", 3, [&](FrontendMissionsTest& t) { t.destroy(21, 21); block(1, 2); }, false},
        {"landed in (1,2), site standing", 3,
         [&](FrontendMissionsTest&) { block(1, 2); gs.frontend.game_options.landed_on_pad = 1; }, false},
        {"site 21, landed in (1,1)", 3,
         [&](FrontendMissionsTest& t) { t.destroy(21, 21); block(1, 1); gs.frontend.game_options.landed_on_pad = 1; }, false},
        {"block high bytes ignored", 3,
         [&](FrontendMissionsTest& t) { t.destroy(21, 21); block(0x101, 0x202); gs.frontend.game_options.landed_on_pad = 1; }, true},
        {"block cleared in (1,0)", 4, [&](FrontendMissionsTest& t) { tanks_moved(t); t.destroy(22, 26); block(1, 0); }, true},
        {"block cleared, outside in (2,0)", 4, [&](FrontendMissionsTest& t) { tanks_moved(t); t.destroy(22, 26); block(2, 0); }, false},
        {"site 26 standing", 4, [&](FrontendMissionsTest& t) { tanks_moved(t); t.destroy(22, 25); }, false},
        {"tanks not moved", 4, [&](FrontendMissionsTest& t) { t.destroy(22, 26); }, false},
        {"three MiGs clean", 5, [](FrontendMissionsTest&) { gs.frontend.kills.aircraft = 3; }, true},
        {"one flare used", 5, [](FrontendMissionsTest&) { gs.frontend.kills.aircraft = 3; gs.world.weapons_state.flare_count = 8; }, false},
        {"one chaff used", 5, [](FrontendMissionsTest&) { gs.frontend.kills.aircraft = 3; gs.world.weapons_state.chaff_count = 8; }, false},
        {"one missile used", 5, [](FrontendMissionsTest&) { gs.frontend.kills.aircraft = 3; gs.flight.player_aircraft.missiles = 1; }, false},
        {"base standing", 6, [](FrontendMissionsTest&) {}, false},
        {"base destroyed", 6, [](FrontendMissionsTest& t) { t.obj(12).state = 0; }, true},
        {"base hidden, no hit points", 6, [](FrontendMissionsTest& t) { t.obj(12).state = 0x8000; }, true},
        {"base hidden, standing", 6, [](FrontendMissionsTest& t) { t.obj(12).state = 0x8001; }, false},
        {"base destroyed, mission 1 tested", 1, [](FrontendMissionsTest& t) { t.obj(12).state = 0; }, false},
        {"no such mission", 7, [](FrontendMissionsTest& t) { t.destroy(0, 53); }, false},
    };
    for (const GoalCase& c : cases) {
        // Without a fresh start, the flare count of 8 left by one case would make the next one,
        // about chaff, fail its goal for the wrong reason.
        SetUp();
        c.set(*this);
        GameOptions& o = gs.frontend.game_options;
        o.mission_number = static_cast<std::uint8_t>(c.mission);
        o.mission_complete = c.met ? 0 : 1;  // the test must overwrite the last result
        mission_goal_check();
        EXPECT_EQ(o.mission_complete, c.met ? 1 : 0) << c.name;
        // The check uses up the landing flag whether or not the goal is met: the case with site 21
        // standing sets it to 1, fails, and must still read 0 here.
        EXPECT_EQ(o.landed_on_pad, 0) << c.name;
    }
}

// Type 4 must replace the parked aircraft's state as a whole: height, speed, throttle, raised gear
// and the ground flag have to agree with each other.
TEST_F(FrontendMissionsTest, CombatPracticeStartsInTheAir) {
    gs.frontend.game_options.simulation_type = 4;
    game_type_setup();
    const PlayerAircraft& p = gs.flight.player_aircraft;
    EXPECT_EQ(p.fuel.high, 0xF8);
    EXPECT_EQ(p.fuel.low, 0);
    EXPECT_EQ(p.altitude, 16000);
    EXPECT_EQ(p.x, 0x10000u);
    EXPECT_EQ(p.z, 0u);
    EXPECT_EQ(p.heading, 0);
    EXPECT_EQ(p.throttle, 0xC800);
    EXPECT_EQ(p.gear_up, 1);
    EXPECT_EQ(p.speed, 0x7800);
    EXPECT_EQ(p.speed_sixteenth, 8);
    EXPECT_EQ(p.stick_pitch, 0x0C00);
    EXPECT_EQ(gs.flight.flight_flags.on_ground, 0);
    EXPECT_EQ(gs.frontend.game_options.mission_number, 6);  // untouched here
}

// Kind n sets flag n and clears the others, except that kind 2 also sets flag 3 and turns on demo
// recording.
TEST_F(FrontendMissionsTest, ChoiceFlagsOfEachKind) {
    struct Case {
        int type;
        std::uint8_t flags[6];
        std::uint8_t produce_demo;
    };
    const Case cases[] = {
        {2, {0, 0, 0xFF, 0xFF, 0, 0}, 0xFF},
        {3, {0, 0, 0, 0xFF, 0, 0}, 0},
        {4, {0, 0, 0, 0, 0xFF, 0}, 0},
        {5, {0, 0, 0, 0, 0, 0xFF}, 0},
    };
    for (const Case& c : cases) {
        GameOptions& o = gs.frontend.game_options;
        // Filled with 0xFF first, so a flag that the set-up fails to clear shows up in the
        // comparison.
        std::memset(o.simulation_choice, 0xFF, sizeof o.simulation_choice);
        o.simulation_type = static_cast<std::uint16_t>(c.type);
        o.mission_number = 6;
        game_type_setup();
        EXPECT_EQ(0, std::memcmp(o.simulation_choice, c.flags, 6)) << c.type;
        EXPECT_EQ(o.produce_demo, c.produce_demo) << c.type;
        EXPECT_EQ(gs.frontend.demo_recording, c.produce_demo) << c.type;
        EXPECT_EQ(gs.frontend.demo_playing, 0) << c.type;
        EXPECT_EQ(o.mission_number, 6) << c.type;
        // Kind 2 leaves recording on at 0xFF, while kind 3 expects 0, so the flag is cleared
        // between cases.
        gs.frontend.demo_recording = 0;
    }
}

TEST_F(FrontendMissionsTest, ProgramStartChoices) {
    game_options_start_values();
    const GameOptions& o = gs.frontend.game_options;
    EXPECT_EQ(o.simulation_type, 3);
    EXPECT_EQ(o.menu_cursor, 3);
    EXPECT_EQ(o.skill_level, 1);
    EXPECT_EQ(o.mission_number, 6);
    EXPECT_EQ(o.mission_complete, 0);
    EXPECT_EQ(o.mountains_off, 0);
    for (std::uint8_t f : o.simulation_choice) EXPECT_EQ(f, 0);
}

// Entries 0 to 8 serve the two start menus and 9 to 15 the mission rows, which lie 15 lines apart:
// 71, 116 and 161 are three rows from each other.
TEST_F(FrontendMissionsTest, HighlightRectangles) {
    struct Row { int entry; std::uint16_t x, y, width; };
    const Row rows[] = {{0, 86, 68, 20}, {1, 242, 68, 21}, {2, 412, 68, 20}, {3, 86, 95, 20},
                        {4, 242, 96, 21}, {5, 412, 96, 20}, {6, 86, 137, 20}, {7, 242, 138, 21},
                        {8, 412, 138, 20}, {9, 84, 71, 60}, {12, 84, 116, 60}, {15, 84, 161, 60}};
    for (const Row& r : rows) {
        EXPECT_EQ(menu_rects[r.entry].x, r.x) << r.entry;
        EXPECT_EQ(menu_rects[r.entry].y, r.y) << r.entry;
        EXPECT_EQ(menu_rects[r.entry].width, r.width) << r.entry;
        EXPECT_EQ(menu_rects[r.entry].spare, 0) << r.entry;
    }
}

// A toggle exchanges colours 0 and 3 inside the rectangle and keeps 1 and 2;
// a second toggle gives the picture back.
TEST_F(FrontendMissionsTest, HighlightToggleSwapsColoursZeroAndThree) {
    // The item is what the highlight function receives, and entry is its place in menu_rects: the
    // second menu adds 6 (2 gives 8) and the mission list adds 9 (6 gives 15). The height isn't in
    // the table, so it is given here.
    struct Toggle { void (*fn)(int); int item; int entry; int lines; };
    const Toggle toggles[] = {{menu1_highlight, 3, 3, 22}, {menu2_highlight, 2, 8, 23}, {mission_row_highlight, 6, 15, 12}};
    for (const Toggle& t : toggles) {
        std::uint8_t* s = m_->ram() + cga::kScreenBase;
        for (int i = 0; i < 0x4000; ++i) s[i] = 0x1B;  // pixels 0, 1, 2, 3
        const auto before = screen_copy();
        t.fn(t.item);
        const MenuRect& r = menu_rects[t.entry];
        // x counts eight units to a screen byte, while width is already in bytes. For entry 3, 86
        // >> 3 gives column 10, and a width of 20 ends at column 29.
        const int col = r.x >> 3;
        EXPECT_EQ(s[cga::screen_offset(r.y, col)], 0xD8) << t.entry;  // 3, 1, 2, 0
        EXPECT_EQ(s[cga::screen_offset(r.y + t.lines - 1, col + r.width - 1)], 0xD8) << t.entry;
        EXPECT_EQ(s[cga::screen_offset(r.y + t.lines, col)], 0x1B) << t.entry;
        EXPECT_EQ(s[cga::screen_offset(r.y, col + r.width)], 0x1B) << t.entry;
        EXPECT_EQ(s[cga::screen_offset(r.y - 1, col)], 0x1B) << t.entry;
        t.fn(t.item);
        EXPECT_EQ(screen_copy(), before) << t.entry;
    }
}

TEST(FrontendBriefings, LinesAsWritten) {
    // Text lengths by mission and line; a 0 marks the end of a shorter briefing, so missions 0 and
    // 2 have two lines.
    const std::size_t lengths[7][3] = {{30, 32, 0}, {32, 32, 32}, {32, 32, 0}, {33, 31, 33},
                                       {33, 35, 35}, {33, 33, 32}, {35, 33, 33}};
    for (int m = 0; m < 7; ++m) {
        const MissionBriefing& b = mission_briefings[m];
        for (int i = 0; i < 3; ++i) {
            if (lengths[m][i] == 0) {
                EXPECT_EQ(b.line_count, i) << m;
                break;
            }
            // Stops the test before it reads a line beyond the briefing's own count.
            ASSERT_LT(i, b.line_count) << m;
            EXPECT_EQ(std::strlen(b.lines[i].text), lengths[m][i]) << m << " line " << i;
        }
    }
    EXPECT_EQ(std::string(mission_briefings[6].lines[0].text).substr(0, 10), "FLY       ");
    EXPECT_EQ(mission_briefings[6].lines[0].cga_column, 21);
    EXPECT_EQ(mission_briefings[4].lines[0].cga_column, 22);
    EXPECT_EQ(mission_briefings[0].lines[1].cga_line, 33);
    // A line made up of blanks still counts as a line, with its full 32 characters.
    EXPECT_EQ(std::string(mission_briefings[5].lines[2].text), std::string(32, ' '));
}

}  // namespace
