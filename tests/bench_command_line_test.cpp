// vrk-bench and vrk-bench-herc run only the benchmarks named and refuse a
// name they do not know, as the host programs refuse a bad argument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Runs both benchmark programs with chosen arguments through run_raw and judges them by exit
// status, stdout and stderr. Lines such as "one screen: " and "view: " serve as marks of which
// benchmark ran: the mark of the one named must be there, that of another must not. Each test
// loops over both programs, so they have to agree in status codes and in the texts compared here.
// They are looked for in the folder of VRK_CGA_EXE and must be built there first.
std::vector<std::string> bench_exes() {
    const std::filesystem::path dir = std::filesystem::path(VRK_CGA_EXE).parent_path();
    return {(dir / "vrk-bench").string(), (dir / "vrk-bench-herc").string()};
}

// Used for failure messages only. Each argument gets a space after it, so {"wav", "only-a-log"}
// gives "wav only-a-log " and an empty list gives "".
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += a + " ";
    return s;
}

TEST(BenchCommandLine, RefusesWhatItDoesNotKnowWithUsageAndRunsNothing) {
    // The second case puts a known name first: names have to be checked before the first benchmark
    // starts, or render would already have printed. The last two give wav none and one of its two
    // file names.
    const std::vector<std::vector<std::string>> cases = {
        {"no-such-name"},
        {"render", "no-such-name"},
        {"wav"},
        {"wav", "only-a-log"},
    };
    for (const std::string& exe : bench_exes()) {
        for (const auto& args : cases) {
            vrk_test::RunResult r = vrk_test::run_raw(args, exe);
            EXPECT_EQ(r.exit_status, 2) << exe << " " << joined(args) << "\n" << r.stderr_text;
            EXPECT_NE(r.stderr_text.find("usage: "), std::string::npos) << exe << " " << joined(args);
            EXPECT_EQ(r.stdout_text, "") << exe << " " << joined(args);
        }
    }
}

TEST(BenchCommandLine, RunsOnlyTheBenchmarkNamed) {
    for (const std::string& exe : bench_exes()) {
        vrk_test::RunResult r = vrk_test::run_raw({"render"}, exe);
        EXPECT_EQ(r.exit_status, 0) << exe << "\n" << r.stderr_text;
        EXPECT_NE(r.stdout_text.find("one screen: "), std::string::npos) << r.stdout_text;
        EXPECT_EQ(r.stdout_text.find("view: "), std::string::npos) << r.stdout_text;

        // The same check with the roles swapped, so a program that ignores the name and runs
        // everything fails both halves.
        vrk_test::RunResult v = vrk_test::run_raw({"view"}, exe);
        EXPECT_EQ(v.exit_status, 0) << exe << "\n" << v.stderr_text;
        EXPECT_NE(v.stdout_text.find("view: "), std::string::npos) << v.stdout_text;
        EXPECT_EQ(v.stdout_text.find("one screen: "), std::string::npos) << v.stdout_text;
    }
}

// With no display the window benchmark says that it needs one: named, the
// run ends with status 1 and a line why; among all, it is skipped and the
// others run. Its advice is the benchmark's, not the players' --headless.
TEST(BenchCommandLine, WindowWithoutADisplayIsSkippedOrRefusedWhenNamed) {
    // The skip line names all three variables as unset, so all three have to go. They are cleared
    // in the test process itself and stay cleared after this test.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const std::string skipped =
        "window at the original pace: skipped, it needs a display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are "
        "unset); run it under xvfb-run, or with SDL_VIDEODRIVER=dummy\n";
    const std::string refused = ": the window benchmark cannot run here: it needs a display\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> out;  // lines (or their starts) in stdout
        bool refused;                  // whether stderr is the refusal line alone (else empty)
    };
    // Output follows the program's own order, not that of the arguments: in the second case window
    // is named first, yet the render line is expected before the skip line.
    const std::vector<Case> cases = {
        {{"window"}, 1, {skipped}, true},
        {{"window", "render"}, 1, {"one screen: ", skipped}, true},
        {{}, 0, {"one screen: ", "flights, headless", "audio path", skipped, "view: "}, false},
    };
    for (const std::string& exe : bench_exes()) {
        const std::string name = std::filesystem::path(exe).filename().string();
        for (const Case& c : cases) {
            SCOPED_TRACE(exe + " " + joined(c.args));
            vrk_test::RunResult r = vrk_test::run_raw(c.args, exe);
            EXPECT_EQ(r.exit_status, c.status) << r.stderr_text;
            std::size_t at = 0;
            for (const std::string& line : c.out) {  // in this order
                // The leading newline ties the match to the start of a line, so a text on the very
                // first line of stdout is not found.
                const std::size_t found = r.stdout_text.find("\n" + line, at);
                ASSERT_NE(found, std::string::npos) << line << "\nin\n" << r.stdout_text;
                // Steps past the leading newline only. The skip text ends in a newline of its own,
                // which the search for "view: " still needs as its start.
                at = found + 1;
            }
            // The bracket matters: the skip line has a colon in that place and must not match.
            EXPECT_EQ(r.stdout_text.find("window at the original pace ("), std::string::npos) << r.stdout_text;
            EXPECT_EQ(r.stderr_text, c.refused ? name + refused : "");
        }
    }
}

TEST(BenchCommandLine, WavRendersTheLogAndNothingElse) {
    for (const std::string& exe : bench_exes()) {
        vrk_test::RunResult dir = vrk_test::run_raw({"--help"}, exe);  // a run folder for the files
        ASSERT_EQ(dir.exit_status, 0) << exe;
        EXPECT_NE(dir.stdout_text.find("usage: "), std::string::npos);
        const std::string log = dir.dir + "/tone.log", wav = dir.dir + "/tone.wav";
        // Gate on at 1 ms and off at 200 ms, which makes 199 ms of a 1000 Hz tone.
        vrk_test::write_text(log, "# time_ns divisor frequency_hz gate data\n"
                                  "1000000 1193 1000.0 1 1\n"
                                  "200000000 1193 1000.0 0 0\n");
        vrk_test::RunResult r = vrk_test::run_raw({"wav", log, wav}, exe);
        EXPECT_EQ(r.exit_status, 0) << exe << "\n" << r.stderr_text;
        EXPECT_TRUE(vrk_test::file_exists(wav));
        EXPECT_EQ(r.stdout_text.find("view: "), std::string::npos) << r.stdout_text;
        EXPECT_EQ(r.stdout_text.find("==="), std::string::npos) << r.stdout_text;
    }
}

}  // namespace
