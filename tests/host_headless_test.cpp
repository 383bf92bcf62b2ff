// The headless runner of the real vrk-cga: command line, key-script errors,
// stop conditions and outputs.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace {

// The stop is checked against simulated time taken from the report, so the outcome does not depend
// on how fast the host is.
TEST(HostHeadless, StopsAtSimulatedTimeAndReports) {
    vrk_test::RunOptions o;
    o.stop_ms = 1500;
    o.dump = true;
    o.sound_log = true;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    // An ASSERT here, because a failed run leaves no report or output files worth reading below;
    // it ends the test and shows the program's stderr.
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    ASSERT_TRUE(r.has("passes")) << r.stderr_text;
    ASSERT_TRUE(r.has("sim_ms"));
    // The run may overshoot its stop by less than 100 ms: for a stop at 1500, a report of 1500 to
    // 1599 passes.
    EXPECT_GE(r.value("sim_ms"), 1500);
    EXPECT_LT(r.value("sim_ms"), 1600);
    EXPECT_GE(r.value("passes"), 0);
    EXPECT_EQ(vrk_test::read_file_bytes(r.dump_path).size(), 65535u);
    // rfind with position 0 can match at the very start of the text and nowhere else, so a result
    // of 0 means "starts with this header".
    EXPECT_EQ(vrk_test::read_text(r.sound_log_path).rfind("# time_ns divisor frequency_hz gate data\n", 0), 0u);
    EXPECT_TRUE(vrk_test::file_exists(r.game_dir + "/VRK_C.EXE"));
}

TEST(HostHeadless, ScreenshotSizes) {
    struct Case {
        std::vector<std::string> extra;
        bool native;
        int w, h;
    };
    // Scaled pictures are multiples of 320x240: 960x720 is three times that, which is the size
    // without --scale, and 640x480 is twice. The native shot has 200 rows instead of 240, so its
    // row would fail if the scaled size of factor 1 were written.
    const Case cases[] = {
        {{}, false, 960, 720},
        {{"--scale", "2"}, false, 640, 480},
        {{"--scale", "1"}, true, 320, 200},
    };
    for (const Case& c : cases) {
        vrk_test::RunOptions o;
        o.stop_ms = 300;
        o.shot = true;
        o.shot_native = c.native;
        o.extra_args = c.extra;
        vrk_test::RunResult r = vrk_test::run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        vrk_test::Image img = vrk_test::read_png(r.shot_path);
        EXPECT_EQ(img.width, c.w);
        EXPECT_EQ(img.height, c.h);
    }
}

// Two runs from one set of options must agree in report, memory dump, picture and sound log. This
// holds as long as nothing in a run depends on the host's clock or on leftovers of the run before.
TEST(HostHeadless, SameScriptSameResult) {
    vrk_test::RunOptions o;
    o.stop_ms = 2500;
    // The last tap comes at t1800, well before the stop at 2500, so the compared results include
    // the effects of the whole script.
    o.keys = "t500 Enter tap\nt1200 Down tap\nt1800 Enter tap\n";
    o.dump = true;
    o.shot = true;
    o.sound_log = true;
    vrk_test::RunResult a = vrk_test::run_headless(o);
    vrk_test::RunResult b = vrk_test::run_headless(o);
    ASSERT_EQ(a.exit_status, 0) << a.stderr_text;
    ASSERT_EQ(b.exit_status, 0) << b.stderr_text;
    EXPECT_EQ(a.report, b.report);
    EXPECT_EQ(vrk_test::read_file_bytes(a.dump_path), vrk_test::read_file_bytes(b.dump_path));
    // Decoded pixels are compared rather than file bytes, so the PNG encoding plays no part.
    EXPECT_EQ(vrk_test::read_png(a.shot_path).pixels, vrk_test::read_png(b.shot_path).pixels);
    EXPECT_EQ(vrk_test::read_text(a.sound_log_path), vrk_test::read_text(b.sound_log_path));
}

// Runs a key script from power-on to the end of frame 20; skipped when the
// game has not reached its frame loop by then without keys.
vrk_test::RunResult run_frames(const std::string& keys) {
    vrk_test::RunOptions o;
    o.keys = keys;
    o.stop_pass = 20;
    // Whichever stop comes first ends the run. The time limit bounds a script under which frame 20
    // does not come; callers look at "passes" and skip for themselves, since GTEST_SKIP returns
    // from the function it stands in.
    o.stop_ms = 60000;
    return vrk_test::run_headless(o);
}

TEST(HostHeadless, ScriptKeysReachTheGame) {
    vrk_test::RunResult idle = run_frames("");
    ASSERT_EQ(idle.exit_status, 0) << idle.stderr_text;
    if (idle.value("passes") < 20) GTEST_SKIP() << "the game does not fly without keys";
    // The baseline: with no keys the throttle stays at 0, so a value above 0 in the second run
    // must come from the scripted P.
    EXPECT_EQ(idle.value("throttle"), 0);
    // P goes down in frame 5 and is not released, so it is still held when the run stops at frame
    // 20.
    vrk_test::RunResult r = run_frames("p5 P down\n");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_GT(r.value("throttle"), 0);
}

TEST(HostHeadless, GreyKeysActAsTheirKeypadTwins) {
    // The grey Up arrow comes with an E0h prefix, which the game ignores.
    vrk_test::RunResult idle = run_frames("");
    if (idle.value("passes") < 20) GTEST_SKIP() << "the game does not fly without keys";
    // The scripts differ in the key alone. None releases it, so the stick is read with the key
    // still held.
    const char* scripts[] = {"p5 Up down\n", "p5 Kp8 down\n", "p5 Quote down\n"};
    std::vector<long long> stick;
    for (const char* s : scripts) {
        vrk_test::RunResult r = run_frames(s);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        stick.push_back(r.value("stick"));
    }
    // Without this check the two equalities below would also pass if the game ignored the three
    // keys alike.
    EXPECT_NE(stick[0], idle.value("stick"));
    EXPECT_EQ(stick[0], stick[1]);
    EXPECT_EQ(stick[1], stick[2]);
}

// The frames before the stop and the stop frame itself are shot; a frame the
// run never ends is a missing output, and the run fails for it.
TEST(HostHeadless, StopPassAndShotAtFrame) {
    vrk_test::RunOptions o;
    o.stop_pass = 12;
    o.stop_ms = 60000;
    // The second shot is of the stop frame itself: the picture has to be taken before the stop
    // ends the run.
    o.shots_at = {{5, "f5.png"}, {12, "f12.png"}};
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    if (r.value("passes") < 12) GTEST_SKIP() << "the game does not fly without keys";
    EXPECT_EQ(r.value("passes"), 12);
    EXPECT_EQ(vrk_test::read_png(r.shot_at_paths[0]).width, 960);
    EXPECT_EQ(vrk_test::read_png(r.shot_at_paths[1]).width, 960);

    // The options still hold the shots of frames 5 and 12, so this one gets index 2. Frame 500
    // lies far past the stop at frame 12.
    o.shots_at.emplace_back(500, "never.png");
    vrk_test::RunResult missed = vrk_test::run_headless(o);
    EXPECT_EQ(missed.exit_status, 1) << missed.stderr_text;
    EXPECT_NE(missed.stderr_text.find("vrk-cga: frame 500 did not end"), std::string::npos) << missed.stderr_text;
    // One missed shot must not cost the others: frame 12 is still written at the default width,
    // and no file appears for frame 500.
    EXPECT_EQ(vrk_test::read_png(missed.shot_at_paths[1]).width, 960);
    EXPECT_FALSE(vrk_test::file_exists(missed.shot_at_paths[2]));
}

TEST(HostHeadless, BadScriptLineStopsWithItsNumber) {
    vrk_test::RunOptions o;
    o.stop_ms = 100;
    // The bad key stands on the third line. Comment lines count too, so the message must say 3,
    // not 2.
    o.keys = "# fine\np1 Enter tap\np2 Nokey tap\n";
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.stderr_text.find("keys.txt:3:"), std::string::npos) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("Nokey"), std::string::npos) << r.stderr_text;
}

// Status 2 stands for a command line or key script that is refused, as against 1 for a run that
// fails.
TEST(HostHeadless, BadArgumentsExitWithTwo) {
    // The scale bounds are tested just outside the range: 0 and 11 are refused, while other tests
    // here run with 1 and 10. Most rows spell out --headless so that the argument after it is the
    // one at fault; the --report row leaves it out because that is its error.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--scale", "0"},
        {"--headless", "--scale", "11"},
        {"--headless", "--speed", "fast"},
        {"--headless", "--stop-ms", "abc"},
        {"--headless", "--stop-pass"},
        {"--headless", "--shot-at", "5"},
        {"--headless", "--shot-at", "x:a.png"},
        {"--headless", "--joystick", "1,2"},
        {"--headless", "--joystick", "1,2,16"},
        {"--headless", "--mute=yes"},
        {"--report", "r.txt"},  // headless only
        {"--headless", "--keys", "/nonexistent/keys.txt"},
    };
    for (const auto& args : cases) {
        vrk_test::RunResult r = vrk_test::run_raw(args);
        // The rows share one loop, so the joined arguments tell which of them failed.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.exit_status, 2) << joined << "\n" << r.stderr_text;
        EXPECT_FALSE(r.stderr_text.empty()) << joined;
    }
}

TEST(HostHeadless, HelpExitsWithZero) {
    vrk_test::RunResult r = vrk_test::run_raw({"--help"});
    EXPECT_EQ(r.exit_status, 0);
    // The usage asked for goes to stdout, unlike the error messages, which the other tests look
    // for in stderr.
    EXPECT_NE(r.stdout_text.find("--headless"), std::string::npos);
}

TEST(HostWindow, NoDisplayPointsToHeadless) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Naming a driver that needs a display keeps SDL from falling back to another one. These
    // environment changes last for the rest of the test process and pass to its children; the next
    // test sets the driver anew.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    vrk_test::RunResult r = vrk_test::run_raw({"--mute", "--dir", "/nonexistent-vrk-dir/never-created"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.stderr_text.find("--headless"), std::string::npos) << r.stderr_text;
}

TEST(HostWindow, RunsInAWindowUntilClosed) {
    // SDL's dummy video and audio drivers: a real window run without a
    // display. A termination request closes the window like its close button.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id in the name keeps test processes that run at the same time out of one
    // another's folders.
    std::string dir = (std::filesystem::temp_directory_path() / ("vrk-window-test-" + std::to_string(getpid()))).string();
    std::string exe = VRK_CGA_EXE;
    std::vector<std::string> args = {exe, "--dir", dir};
    // argv points into the strings of args, so args must not change until the spawn is done. The
    // null pointer at the end marks where the list stops.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Real time, not simulated: the program needs it to fill its folder and open the window. A
    // SIGTERM that came before SDL handles it would kill the process, and WIFEXITED below would be
    // false.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(vrk_test::file_exists(dir + "/VRK_C.EXE"));
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// --- what the user names: key scripts, output paths, stop values -----------

TEST(HostHeadless, AFolderAsKeyScriptIsABadScript) {
    // An existing folder can be opened by name, so it needs a reason of its own, but the status is
    // still that of a bad key script.
    vrk_test::RunResult folder = vrk_test::run_raw({"--headless", "--stop-ms", "100", "--keys", "/tmp"});
    EXPECT_EQ(folder.exit_status, 2) << folder.stderr_text;
    EXPECT_NE(folder.stderr_text.find("folder"), std::string::npos) << folder.stderr_text;
}

// A key script that cannot be read gives the system's reason. The
// superuser reads any file, so the run is then that of a user without
// privileges.
TEST(HostHeadless, AKeyScriptWithoutReadPermissionGivesTheReason) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vrk-keys-denied-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string keys = dir + "/keys.txt";
    vrk_test::write_text(keys, "p1 Enter tap\n");
    // The permissions go after the file is written. The folder stays open to other users, so that
    // the refusal comes from the script's own mode and not from the path to it.
    std::filesystem::permissions(keys, std::filesystem::perms::none);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
    std::string err;
    const int status = vrk_test::run_as_nobody([&] {
        // execl returns only when it fails; the 101 after it then tells a program that did not
        // start from the expected 2. The cast gives the variadic call a terminator of pointer
        // type.
        execl(VRK_CGA_EXE, VRK_CGA_EXE, "--headless", "--keys", keys.c_str(), static_cast<char*>(nullptr));
        return 101;
    }, err);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, 2) << err;
    // The whole of stderr is compared, so a second line or a different wording fails too.
    EXPECT_EQ(err, "vrk-cga: cannot read key script " + keys + ": Permission denied\n");
}

TEST(HostHeadless, StopValuesBeyondADayAreRefused) {
    // A day is 24 * 60 * 60 * 1000 = 86400000 ms, so 86400001 is the first value past it, as
    // 2000001 is for frames. The value of 10^12 does not fit in 32 bits and must be refused rather
    // than wrap into the range.
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--stop-ms", "86400001"},
        {"--headless", "--stop-ms", "1000000000000"},
        {"--headless", "--stop-pass", "2000001"},
    };
    for (const auto& args : refused) {
        vrk_test::RunResult r = vrk_test::run_raw(args);
        EXPECT_EQ(r.exit_status, 2) << args[2] << "\n" << r.stderr_text;
        // The message has to name the limit of the option that was given, hence the choice by
        // args[1].
        EXPECT_NE(r.stderr_text.find(args[1] == "--stop-ms" ? "86400000" : "2000000"), std::string::npos)
            << r.stderr_text;
    }
}

TEST(HostHeadless, EchoedKeyNamesAreCutAndEscaped) {
    vrk_test::RunOptions o;
    o.stop_ms = 100;
    // The zero byte is added as a string of its own, because a std::string made from a literal
    // ends at the first zero.
    o.keys = "p1 " + std::string("Bad\x01") + std::string(1, '\0') + std::string(100000, 'K') + " tap\n";
    vrk_test::RunResult r = vrk_test::run_headless(o);
    EXPECT_EQ(r.exit_status, 2);
    // A key name of more than 100000 bytes must still give a message below 300 bytes in total.
    EXPECT_LT(r.stderr_text.size(), 300u) << r.stderr_text.size();
    // The doubled backslashes match the visible text \x01 and \x00: control bytes reach the
    // terminal spelled out, not raw.
    EXPECT_NE(r.stderr_text.find("unknown key 'Bad\\x01\\x00KKK"), std::string::npos) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("...'"), std::string::npos) << r.stderr_text;
}

// A run whose outputs cannot be written (a file size limit the child
// inherits) leaves the files that were at those paths as they were, and
// nothing beside them.
TEST(HostHeadless, AFailedWriteLeavesTheTargetAsItWas) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vrk-failed-write-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string game = dir + "/game";
    // At scale 10 the screenshot is meant to outgrow the limit of 16384 bytes set below; the dump,
    // at 65535 bytes, does so at any scale.
    const std::vector<std::string> args = {"--headless", "--dir", game, "--stop-ms", "300", "--scale", "10",
                                           "--shot", dir + "/shot.png", "--dump", dir + "/dump.bin"};
    // This run without a limit also shows that the arguments are good, so the later failure comes
    // from the limit. Its two outputs are then replaced by texts that are easy to recognise.
    ASSERT_EQ(vrk_test::run_raw(args).exit_status, 0);  // fills the game folder
    vrk_test::write_text(dir + "/shot.png", "an earlier screenshot");
    vrk_test::write_text(dir + "/dump.bin", "an earlier dump");

    // An ignored signal stays ignored across exec, so the setting reaches the program that is
    // started.
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. A process without privileges could not raise a lowered hard
    // limit again, and the old value must come back after the run.
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    vrk_test::RunResult r = vrk_test::run_raw(args);
    // Limit and signal are put back before the checks, since both apply to the test process itself
    // and to the tests after this one.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(r.exit_status, 1) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("cannot write"), std::string::npos) << r.stderr_text;
    EXPECT_EQ(vrk_test::read_text(dir + "/shot.png"), "an earlier screenshot");
    EXPECT_EQ(vrk_test::read_text(dir + "/dump.bin"), "an earlier dump");
    // The temporary files of writes begin with .vrk-; one left here would mean that a failed write
    // did not clean up after itself.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".vrk-", 0), std::string::npos) << e.path();
    std::filesystem::remove_all(dir);
}

// --- the report: how the run ended ------------------------------------------

TEST(HostHeadless, ReportSaysHowTheRunEnded) {
    struct Case {
        const char* what;
        std::string keys;
        std::vector<std::string> extra;
        std::function<void(const std::string&)> prepare;
        int status;
        const char* run_end;
        const char* says = "";  // in stderr: the line of the --stop-pass never reached
    };
    // The rows share a stop at frame 20, which the first alone reaches. In the others the quit in
    // frame 5, the end of the last program or the refused file comes first, so the status is 1 and
    // stderr says what ended the run.
    const Case cases[] = {
        {"stop", "", {}, nullptr, 0, "stop"},
        {"quit", "p5 Ctrl down\np5 Q down\n", {}, nullptr, 1, "reset",
         "vrk-cga: frame 20 was never reached; the run ended when the machine restarted (the game's quit)\n"},
        {"program end", "", {"--run", "ADAPTER.EXE"}, nullptr, 1, "program_end",
         "vrk-cga: frame 20 was never reached; the run ended when the last program ended\n"},
        {"failed load", "", {}, [](const std::string& d) { vrk_test::write_text(d + "/VRK_C.EXE", "not a program"); },
         1, "load_failed", "vrk-cga: frame 20 was never reached; the run ended when a program could not be loaded\n"},
    };
    for (const Case& c : cases) {
        vrk_test::RunOptions o;
        o.keys = c.keys;
        o.stop_pass = 20;
        o.extra_args = c.extra;
        // prepare gets the game folder's path and puts the damaged program file there before the
        // program starts.
        o.prepare = c.prepare;
        vrk_test::RunResult r = vrk_test::run_headless(o);
        EXPECT_EQ(r.exit_status, c.status) << c.what << "\n" << r.stderr_text;
        EXPECT_EQ(r.word("run_end"), c.run_end) << c.what;
        EXPECT_NE(r.stderr_text.find(c.says), std::string::npos) << c.what << "\n" << r.stderr_text;
    }
}

TEST(HostHeadless, NoDemoRecordsBeforeAnyRecording) {
    vrk_test::RunOptions o;
    o.stop_pass = 5;
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("demo_records"), 0);
}

}  // namespace

namespace {

// A game folder from an earlier version holds program files that ask for no
// memory: each is brought up to date at start, and the game runs. A file of
// that name that is no program file is the user's and stays as it is.
TEST(HostHeadless, ProgramFilesOfAnEarlierVersionAreBroughtUpToDate) {
    // The old file is 105 bytes: MZ at the start, a 9-byte mark at 20h and the program's name
    // right after it, at 20h + 9 = 29h. The length passed with the mark keeps its closing zero,
    // which would otherwise be lost.
    std::string old_stub(105, '\0');
    old_stub[0] = 'M';
    old_stub[1] = 'Z';
    old_stub.replace(0x20, 9, std::string("VRK-PROG\0", 9));
    old_stub.replace(0x29, 9, "VRK_C.EXE");
    vrk_test::RunOptions o;
    o.stop_pass = 3;
    o.prepare = [&](const std::string& d) {
        vrk_test::write_text(d + "/VRK_C.EXE", old_stub);
        // This text does not begin with MZ, so it must not be taken for an old program file,
        // whatever its name.
        vrk_test::write_text(d + "/TITLE_C.EXE", "the user's own file");
    };
    const vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    EXPECT_EQ(r.value("passes"), 3);
    const std::string now = vrk_test::read_text(r.game_dir + "/VRK_C.EXE");
    // The size going from 105 to 112 bytes shows the file was rewritten. The 18 bytes from 20h to
    // 31h, mark and name, must be the same as before.
    EXPECT_EQ(now.size(), 112u);
    EXPECT_EQ(now.substr(0x20, 0x29 + 9 - 0x20), old_stub.substr(0x20, 0x29 + 9 - 0x20));
    EXPECT_EQ(vrk_test::read_text(r.game_dir + "/TITLE_C.EXE"), "the user's own file");
}

}  // namespace
