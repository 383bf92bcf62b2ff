// The game program run headless: pace, eject, quit, two flights in a row and
// the joystick key.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "core/game_state.h"
#include "support/test_support.h"

namespace {

using vrk_test::RunOptions;
using vrk_test::RunResult;
using vrk_test::run_headless;

RunResult run(const std::string& keys, long long stop_ms, bool original_pace = false,
              const std::string& joystick = "") {
    RunOptions o;
    o.keys = keys;
    o.joystick = joystick;
    o.stop_ms = stop_ms;
    o.speed_max = !original_pace;
    o.dump = true;
    o.sound_log = true;
    RunResult r = run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r;
}

TEST(CoreProgram, FliesAtAboutEightPassesASecond) {
    const RunResult r = run("", 10000, true);
    EXPECT_GE(r.value("passes"), 76);
    EXPECT_LE(r.value("passes"), 81);
    // The stop can fall inside a pass that has begun but not been counted.
    EXPECT_GE(r.value("frame_counter"), r.value("passes") - 1);
    EXPECT_LE(r.value("frame_counter"), r.value("passes"));
    EXPECT_EQ(r.value("in_menus"), 0);
    EXPECT_EQ(r.value("end_reason"), 0);
}

TEST(CoreProgram, EscEndsTheFlightAfterOneMorePass) {
    const RunResult r = run("p10 Esc down\n", 20000);
    EXPECT_EQ(r.value("end_reason"), 9);
    EXPECT_EQ(r.value("frame_counter"), 11);
    EXPECT_EQ(r.value("passes"), 11);
    EXPECT_EQ(r.value("in_menus"), 1);  // the debrief waits for Enter
}

TEST(CoreProgram, CtrlQRestartsTheMachine) {
    const RunResult r = run("p5 Ctrl down\np5 Q down\n", 60000);
    EXPECT_EQ(r.value("passes"), 5);
    EXPECT_LT(r.value("sim_ms"), 60000);  // the run ended with the reset, not the stop
}

TEST(CoreProgram, CtrlQInTheDebriefWaitQuits) {
    const RunResult r = run("p10 Esc tap\nt5000 Ctrl down\nt5000 Q down\n", 60000);
    EXPECT_EQ(r.value("end_reason"), 9);
    EXPECT_LT(r.value("sim_ms"), 6000);
}

// Bytes of one block of the data segment image.
std::vector<std::uint8_t> block(const RunResult& r, std::size_t offset, std::size_t size) {
    const std::vector<std::uint8_t> img = vrk_test::read_file_bytes(r.dump_path);
    EXPECT_GE(img.size(), offset + size);
    if (img.size() < offset + size) return {};
    return std::vector<std::uint8_t>(img.begin() + offset, img.begin() + offset + size);
}

TEST(CoreProgram, TwoFlightsInARowStartFromTheSameState) {
    // A: three passes into the first flight.
    RunOptions oa;
    oa.dump = true;
    oa.stop_pass = 3;
    const RunResult ra = run_headless(oa);
    // B: fly ten passes with the controls changed (Esc seen in pass 9, one
    // more pass), pass the two Enter waits, then three passes into the
    // second flight. An even count keeps the two halves of the map tick,
    // which a new flight does not reset, in step with A.
    RunOptions ob;
    ob.keys = "p2 P down\np2 F tap\np2 S tap\np2 B tap\np2 4 tap\np2 Z down\np2 Period down\n"
              "p7 P up\np7 Z up\np7 Period up\np9 Esc tap\n"
              "t3000 Enter tap\nt3500 Enter tap\n"
              "t4000 Enter tap\nt4500 Enter tap\n";  // the two menus keep COMBAT at PILOT
    ob.dump = true;
    ob.stop_pass = 10 + 3;
    const RunResult rb = run_headless(ob);
    ASSERT_EQ(ra.exit_status, 0) << ra.stderr_text;
    ASSERT_EQ(rb.exit_status, 0) << rb.stderr_text;
    EXPECT_GT(rb.value("sim_ms"), 4500);
    EXPECT_EQ(rb.value("in_menus"), 0);
    for (const auto& [name, value] : ra.report) {
        // The last debrief's score survives into the next flight.
        if (name == "passes" || name == "sim_ms" || name == "score") continue;
        EXPECT_EQ(rb.value(name), value) << name;
    }
    EXPECT_EQ(block(ra, offsetof(GameState, world), sizeof(WorldData)),
              block(rb, offsetof(GameState, world), sizeof(WorldData)));
    EXPECT_EQ(block(ra, offsetof(GameState, flight), sizeof(FlightData)),
              block(rb, offsetof(GameState, flight), sizeof(FlightData)));
    EXPECT_EQ(block(ra, offsetof(GameState, core) + offsetof(CoreData, controls), sizeof(ControlBlock)),
              block(rb, offsetof(GameState, core) + offsetof(CoreData, controls), sizeof(ControlBlock)));
}

TEST(CoreProgram, HoldingJStopsThePassesAndSoundsASteadyTone) {
    // A centred stick: without one, reading the game port takes so long
    // that the passes after the toggle slow down.
    const RunResult without = run("", 6000, true, "128,128,0");
    const RunResult with = run("t3000 J down\nt5000 J up\n", 6000, true, "128,128,0");
    // About two seconds of passes are missing (16 at 8 a second).
    EXPECT_GE(without.value("passes") - with.value("passes"), 14);
    EXPECT_LE(without.value("passes") - with.value("passes"), 18);
    EXPECT_EQ(with.value("joystick_on"), 255);  // one press toggles once
    const auto log = vrk_test::read_sound_log(with.sound_log_path);
    bool seen_tone = false;
    for (const auto& e : log) {
        const long long ms = e.time_ns / 1000000;
        if (ms >= 3200 && ms < 4990) {
            ADD_FAILURE() << "speaker changed at " << ms << " ms while J was held";
        }
        if (ms < 3200 && ms >= 3000 && e.gate && e.data && e.divisor == 596) seen_tone = true;
    }
    EXPECT_TRUE(seen_tone);
    // Two presses toggle the joystick on and off again.
    const RunResult twice = run("t3000 J tap\nt4000 J tap\n", 6000);
    EXPECT_EQ(twice.value("joystick_on"), 0);
}

}  // namespace
