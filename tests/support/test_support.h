// Helpers for tests that run the real game program headless.
//
//   #include "support/test_support.h"
//
//   vrk_test::RunOptions o;
//   o.keys = "p5 Enter tap\n"          // key script, one event a line
//            "t3000 Space down\n";
//   o.stop_pass = 40;                   // or o.stop_ms; default: 10 sim minutes
//   o.shot = true;                      // PNG at the stop (4:3 as the window)
//   o.dump = true;                      // data segment image
//   o.sound_log = true;                 // speaker change log
//   o.extra_args = {"--ega"};           // any further vrk-cga options
//   o.prepare = [](const std::string& dir) { /* put files in the game folder */ };
//   o.menu = "COMBAT PRACTICE ACE";     // the start menus' choice (below)
//   vrk_test::RunResult r = vrk_test::run_headless(o);
//   EXPECT_EQ(r.exit_status, 0) << r.stderr_text;
//   EXPECT_EQ(r.value("in_menus"), 1);
//   auto img = vrk_test::read_png(r.shot_path);
//
// Every run gets a fresh temporary folder. Inside it, `game/` is the game
// folder (passed as --dir; the program writes its program files there), and
// the key script, report, shot, dump, sound log and the program's stdout and
// stderr sit beside it. The folder is removed when the last RunResult copy
// that refers to it goes away, unless the environment variable
// VRK_KEEP_TEST_DIRS is set (then its path is printed to stderr).
//
// By default a run passes --speed max (fast, no minimum frame time); set
// RunOptions::speed_max = false for the original pacing (still never sleeps).
//
// The program starts in the start menus. Unless RunOptions::menu is empty, a
// run of vrk-cga or vrk-herc (exe left empty; also through its start-up programs with
// --run, which reach the menus within the prelude's first events) gets a
// menu prelude: key events at the first simulated milliseconds, added after
// the script's own lines (its line numbers stay), that choose the kind of
// flight and the skill in the two menus and start the flight, so `p<N>`
// counts from the flight's first frame. RunOptions::menu is "<KIND> <SKILL>"
// with KIND one of MISSION, SHOW DEMO, PRODUCE DEMO, COMBAT, COMBAT PRACTICE,
// PRACTICE and SKILL one of PILOT, COMMANDER, ACE; after MISSION a row number
// 0..6 may follow ("MISSION PILOT 3"), which chooses that row of the mission
// list. The prelude ends by kMenuPreludeEndMs (menu_prelude_end_ms() for the
// longer mission form); a bad menu text fails the run (exit_status -1, the
// reason in stderr_text).
//
// VRK_CGA_EXE and VRK_HERC_EXE (the two executables) and VRK_SOURCE_DIR (the
// source tree) are defined for every test by the build.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/menu_prelude.h"

namespace vrk_test {

// Keys of a vertical lift-off from the home pad: refuelled by pass 14,
// nozzles to 90 at pass 15, the throttle up to 0xF8 from pass 18 to 82.
inline const std::string kLiftOffKeys = "p15 3 down\np17 3 up\np18 P down\np82 P up\n";

// The two host programs: vrk-cga (the CGA build) and vrk-herc (the
// Hercules build). Both have the same options, menus and menu keys, so the
// prelude below serves both.
enum class Program { cga, herc };
inline const char* program_name(Program p) { return p == Program::herc ? "vrk-herc" : "vrk-cga"; }
// The executable of a program (VRK_CGA_EXE, VRK_HERC_EXE).
std::string program_exe(Program p);

struct RunOptions {
    Program program = Program::cga;  // which host program runs, when exe is empty
    std::string exe;   // empty: the executable of `program`
    std::string keys;  // key script text; empty: no --keys
    long long stop_pass = -1;  // --stop-pass when >= 0
    long long stop_ms = -1;    // --stop-ms when >= 0
    bool speed_max = true;     // --speed max
    bool report = true;        // --report (parsed into RunResult::report)
    bool shot = false;         // --shot at the stop
    bool shot_native = false;  // with shot: --shot-native (raw 320x200, Hercules 720x348)
    std::vector<std::pair<long long, std::string>> shots_at;  // --shot-at N:name (name inside the run folder)
    bool dump = false;         // --dump
    bool sound_log = false;    // --sound-log
    std::string joystick;      // --joystick X,Y,BUTTONS when not empty
    std::vector<std::string> extra_args;  // "{dir}" in one stands for the game folder
    // Called with the game folder (already created, still empty) before the
    // run, e.g. to place slot files or saved games.
    std::function<void(const std::string& game_dir)> prepare;
    std::string menu = "COMBAT PILOT";  // the start menus' choice; empty: no prelude
    // When >= 0: no file the program writes may grow past this many bytes
    // (its writes beyond fail as on a full disk).
    long long file_size_limit = -1;
    // A window run instead: --mute and no --headless, and none of the
    // options above that need it (no menu prelude, key script, stops or
    // outputs, so the run must end by itself); SDL's video driver is the
    // environment's (SDL_VIDEODRIVER=dummy draws nowhere).
    bool window = false;
    // When not empty, a bash command line that runs the program the user's
    // way, with redirections and pipes: "{run}" stands for the program and
    // its arguments, "{tmp}" for the run folder. Its stdout and stderr and
    // its status are the run's.
    std::string shell;
};


// A fresh folder under the system's temporary folder, removed with all in it
// when the last pointer to it goes (unless VRK_KEEP_TEST_DIRS is set).
struct TempDir {
    std::string path;  // empty when it could not be made
    ~TempDir();
};
std::shared_ptr<TempDir> make_temp_dir();

// Runs `body` in a child process, as the user without privileges (uid and
// gid 65534) when the superuser runs the test; the child's exit code is
// what `body` returns (100: that user could not be taken), -1 when it did
// not exit. Its stderr goes to `err`.
int run_as_nobody(const std::function<int()>& body, std::string& err);

struct RunResult {
    int exit_status = -1;  // process exit status; -1 when it did not exit normally
    std::map<std::string, long long> report;             // number fields
    std::map<std::string, std::string> report_words;     // every field as written (run_end stop ...)
    std::string dir;             // the run folder
    std::string game_dir;        // dir + "/game"
    std::string shot_path;       // set when RunOptions::shot
    std::vector<std::string> shot_at_paths;  // one per RunOptions::shots_at
    std::string dump_path;       // set when RunOptions::dump
    std::string sound_log_path;  // set when RunOptions::sound_log
    std::string stdout_text;
    std::string stderr_text;
    std::shared_ptr<TempDir> keep;  // owns the run folder

    bool has(const std::string& name) const { return report.count(name) != 0; }
    // The report value, or `missing` (default -999999) when absent.
    long long value(const std::string& name, long long missing = -999999) const;
    // The field as written ("stop" for run_end), or "" when absent.
    std::string word(const std::string& name) const;
};

RunResult run_headless(const RunOptions& opts);

// Whether a run's flight ended before its --stop-pass: the run then went on
// in the menus to the 10-minute bound and ended with status 1, run_end
// bound and the line that the frame was never reached.
bool stop_pass_missed(const RunResult& r);

// Runs the executable with exactly these arguments (nothing added) and
// captures exit status, stdout and stderr. For command-line tests.
RunResult run_raw(const std::vector<std::string>& args, const std::string& exe = "");

// A PNG read back: 0xRRGGBB pixels, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Image read_png(const std::string& path);  // empty image (0x0) on failure

// One line of a sound log.
struct SoundLogEntry {
    long long time_ns = 0;
    int divisor = 0;
    double frequency_hz = 0;
    bool gate = false;
    bool data = false;
};
std::vector<SoundLogEntry> read_sound_log(const std::string& path);

std::vector<std::uint8_t> read_file_bytes(const std::string& path);
std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

}  // namespace vrk_test
