// Helpers of the headless tests of saved games and demos, for either host
// program: slot lists and files put into a game folder before a run, key
// events at simulated milliseconds, fields read from an image, and the run
// that plays DEMO.DAT back from slot 1.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace slot_files {

// A slot list naming the same file five times, as the game disk brings it.
inline std::string builtin_list(const char* name) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += std::string(name) + '\0';
    return s;
}

inline void put_file(const std::string& dir, const std::string& name, const std::string& bytes) {
    vrk_test::write_text(dir + "/" + name, bytes);
}

inline std::string as_string(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// One key-script line at MS simulated milliseconds.
inline std::string at(long long ms, const std::string& event) {
    return "t" + std::to_string(ms) + " " + event + "\n";
}

// Ctrl+S at pass 5; in the save screen: Enter on slot 1, Enter in the
// editor (t5: the simulated milliseconds at pass 5).
inline std::string save_keys(long long t5) {
    return "p5 Ctrl down\np5 S down\n" + at(t5 + 300, "S up") + at(t5 + 300, "Ctrl up") + at(t5 + 500, "Enter tap") +
           at(t5 + 900, "Enter tap");
}

// Simulated milliseconds at the start of pass n of a flight with this menu
// choice: the slot screens hold the program still, so their keys are placed
// by time after it.
inline long long ms_at_pass(long long n, const std::string& menu = "COMBAT PILOT",
                            vrk_test::Program program = vrk_test::Program::cga) {
    vrk_test::RunOptions o;
    o.program = program;
    o.menu = menu;
    o.stop_pass = n;
    const vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
    return r.value("sim_ms");
}

template <typename T>
T block_of(const std::vector<std::uint8_t>& image, std::size_t offset) {
    T v{};
    EXPECT_GE(image.size(), offset + sizeof v);
    if (image.size() >= offset + sizeof v) std::memcpy(&v, image.data() + offset, sizeof v);
    return v;
}

// A SHOW DEMO run that plays `demo` from slot 1 (Enter in the demo load
// screen) up to the end of pass `stop_pass`, with a dump at the stop.
inline vrk_test::RunOptions demo_playback(const std::vector<std::uint8_t>& demo, long long stop_pass,
                                          vrk_test::Program program = vrk_test::Program::cga) {
    vrk_test::RunOptions play;
    play.program = program;
    play.menu = "SHOW DEMO PILOT";
    play.prepare = [demo](const std::string& d) {
        put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT"));
        put_file(d, "DEMO.DAT", as_string(demo));
    };
    play.keys = at(vrk_test::kMenuPreludeEndMs + 200, "Enter down") + at(vrk_test::kMenuPreludeEndMs + 240, "Enter up");
    play.stop_pass = stop_pass;
    play.dump = true;
    return play;
}

// The demo slot screen that ends a PRODUCE DEMO flight of `program`, ended
// at pass 25 by Esc and by Ctrl+Q, is a slot screen: in_menus is 1 while it
// waits for keys, and nothing is saved yet.
inline void expect_demo_slot_screen_in_menus(vrk_test::Program program) {
    const long long t26 = ms_at_pass(26, "PRODUCE DEMO PILOT", program);
    const struct {
        const char* keys;
        long long passes;  // the last pass flown
    } ends[] = {{"p25 Esc down\np26 Esc up\n", 26},  // the flight ends at the end of the next pass
                {"p25 Ctrl down\np25 Q down\np26 Q up\np26 Ctrl up\n", 25}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.keys);
        vrk_test::RunOptions o;
        o.program = program;
        o.menu = "PRODUCE DEMO PILOT";
        o.prepare = [](const std::string& d) { put_file(d, "DEMOLIST.DAT", builtin_list("DEMO    .DAT")); };
        o.keys = std::string("p3 P down\np8 P up\n") + end.keys;
        o.stop_ms = t26 + 300;
        const vrk_test::RunResult r = vrk_test::run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        EXPECT_EQ(r.word("run_end"), "stop");
        EXPECT_EQ(r.value("passes"), end.passes);
        EXPECT_EQ(r.value("demo_recording"), 0);  // the recording is over
        EXPECT_EQ(r.value("in_menus"), 1);
        EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/DEMO.DAT"));
    }
}

}  // namespace slot_files
