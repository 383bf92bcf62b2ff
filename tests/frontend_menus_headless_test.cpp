// The start menus and the mission list driven by keys through the real
// program; both builds' menus take the same keys, so both programs run them.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

using vrk_test::RunOptions;
using vrk_test::RunResult;

class FrontendMenusHeadless : public ::testing::TestWithParam<vrk_test::Program> {
protected:
    RunResult run(const std::string& menu, const std::string& keys, long long stop_ms, long long stop_pass = -1) const;
};

RunResult FrontendMenusHeadless::run(const std::string& menu, const std::string& keys, long long stop_ms,
                                     long long stop_pass) const {
    RunOptions o;
    o.program = GetParam();
    o.menu = menu;
    o.keys = keys;
    o.stop_ms = stop_ms;
    o.stop_pass = stop_pass;
    RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

TEST_P(FrontendMenusHeadless, ProgramStartWaitsOnCombatAndCommander) {
    const RunResult r = run("", "", 3000);
    EXPECT_EQ(r.value("passes"), 0);
    EXPECT_EQ(r.value("in_menus"), 1);
    EXPECT_EQ(r.value("simulation_type"), 3);
    EXPECT_EQ(r.value("skill_level"), 1);
    EXPECT_EQ(r.value("mission_number"), 6);
}

TEST_P(FrontendMenusHeadless, PreludeChoicesGiveTheirFlights) {
    struct Case {
        const char* menu;
        long long type, skill, flags, produce_demo;
    } cases[] = {
        {"COMBAT PILOT", 3, 0, 1 << 3, 0},
        {"COMBAT COMMANDER", 3, 1, 1 << 3, 0},
        {"PRACTICE ACE", 5, 2, 1 << 5, 0},
        {"PRODUCE DEMO PILOT", 2, 0, (1 << 2) | (1 << 3), 255},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.menu, "", -1, 3);
        EXPECT_EQ(r.value("passes"), 3) << c.menu;
        EXPECT_EQ(r.value("in_menus"), 0) << c.menu;
        EXPECT_EQ(r.value("simulation_type"), c.type) << c.menu;
        EXPECT_EQ(r.value("menu_cursor"), c.type) << c.menu;
        EXPECT_EQ(r.value("skill_level"), c.skill) << c.menu;
        EXPECT_EQ(r.value("simulation_choice"), c.flags) << c.menu;
        EXPECT_EQ(r.value("produce_demo"), c.produce_demo) << c.menu;
        EXPECT_EQ(r.value("mission_number"), 6) << c.menu;
        EXPECT_EQ(r.value("mountains_off"), 0) << c.menu;
    }
}

TEST_P(FrontendMenusHeadless, CombatPracticeStartsHighAndGearUp) {
    const RunResult r = run("COMBAT PRACTICE PILOT", "", -1, 1);
    EXPECT_NEAR(r.value("altitude"), 16000, 200);
    EXPECT_EQ(r.value("gear"), 1);
    EXPECT_EQ(r.value("on_ground"), 0);
}

// Cursor moves of the first menu from COMBAT (3), without a prelude.
TEST_P(FrontendMenusHeadless, FirstMenuWrapsLeftAndRightButNotUpAndDown) {
    struct Case {
        const char* keys;  // key names pressed one after another
        long long type;
    } cases[] = {
        {"Up Left", 5},           // MISSION, then left to PRACTICE
        {"Up Right Right Right", 3},  // PRODUCE DEMO, then right to COMBAT
        {"Down", 3},              // down from the bottom row: nothing
        {"Up Up", 0},             // up from the top row: nothing
        {"Left", 2},              // from COMBAT left to PRODUCE DEMO
        {"Z X X", 4},             // the letter keys move too
    };
    for (const Case& c : cases) {
        std::string keys;
        long long t = 100;
        std::string k;
        auto press = [&](const std::string& name) {
            keys += "t" + std::to_string(t) + " " + name + " down\nt" + std::to_string(t + 40) + " " + name + " up\n";
            t += 100;
        };
        for (const char* p = c.keys;; ++p) {
            if (*p == ' ' || *p == 0) {
                if (!k.empty()) press(k);
                k.clear();
                if (*p == 0) break;
            } else {
                k += *p;
            }
        }
        press("Enter");
        const RunResult r = run("", keys, t + 500);
        EXPECT_EQ(r.value("simulation_type"), c.type) << c.keys;
        EXPECT_EQ(r.value("in_menus"), 1) << c.keys;  // the second menu waits
    }
}

TEST_P(FrontendMenusHeadless, F1InTheFirstMenuTurnsTheMountainsOff) {
    const RunResult first = run("", "t100 F1 down\nt140 F1 up\nt300 Enter tap\nt600 Left tap\nt900 Enter tap\n", -1, 2);
    EXPECT_EQ(first.value("mountains_off"), 255);
    EXPECT_EQ(first.value("passes"), 2);
    const RunResult second = run("", "t300 Enter tap\nt500 F1 down\nt540 F1 up\nt900 Enter tap\n", -1, 2);
    EXPECT_EQ(second.value("mountains_off"), 0);
    EXPECT_EQ(second.value("skill_level"), 1);
}

TEST_P(FrontendMenusHeadless, CtrlQInAMenuQuits) {
    for (const char* keys : {"t200 Ctrl down\nt200 Q down\n", "t100 Enter tap\nt400 Ctrl down\nt400 Q down\n"}) {
        const RunResult r = run("", keys, 60000);
        EXPECT_LT(r.value("sim_ms"), 60000) << keys;
        EXPECT_EQ(r.value("passes"), 0) << keys;
    }
}

TEST_P(FrontendMenusHeadless, MissionListChoosesTheHighlightedRow) {
    const RunResult r = run("MISSION PILOT 3", "", -1, 2);
    EXPECT_EQ(r.value("in_menus"), 0);
    EXPECT_EQ(r.value("simulation_type"), 0);
    EXPECT_EQ(r.value("mission_number"), 3);
    EXPECT_EQ(r.value("simulation_choice"), 1);
    // Up from row 0 goes to row 6; the list stays until Enter.
    const RunResult up = run("", "t100 Up tap\nt400 Enter tap\nt700 Left tap\nt1000 Enter tap\nt2000 Up tap\n", 3000);
    EXPECT_EQ(up.value("in_menus"), 1);
    EXPECT_EQ(up.value("mission_number"), 6);
    EXPECT_EQ(up.value("passes"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, FrontendMenusHeadless,
                         ::testing::Values(vrk_test::Program::cga, vrk_test::Program::herc),
                         [](const auto& info) { return info.param == vrk_test::Program::herc ? "herc" : "cga"; });

}  // namespace

namespace {

// The keyboard repeats a held key half a second after the press: Enter held
// through the first menu's choice ends the second menu (which cleared it) at
// the first repeat; a shorter hold leaves the second menu waiting.
TEST_P(FrontendMenusHeadless, EnterHeldThroughTheFirstMenuEndsTheSecondAtTheRepeat) {
    const struct {
        long long hold_ms;
        long long in_menus;
    } cases[] = {{450, 1}, {560, 0}};
    for (const auto& c : cases) {
        const std::string keys = "t1000 Enter down\nt" + std::to_string(1000 + c.hold_ms) + " Enter up\n";
        const RunResult r = run("", keys, 3000);
        EXPECT_EQ(r.value("in_menus"), c.in_menus) << c.hold_ms;
        EXPECT_EQ(r.value("simulation_type"), 3) << c.hold_ms;
        EXPECT_EQ(r.value("skill_level"), 1) << c.hold_ms;
        EXPECT_EQ(r.value("passes") > 0, c.in_menus == 0) << c.hold_ms;
    }
}

}  // namespace
