// What a hostile user tries on either host program, run as the README's user
// would: file-size limits, damaged or missing program files, memory filled
// with resident copies, options of the other build, slot names that are
// those of the slot lists. Each run ends with its status and a message that
// starts with the program's name, and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "slot_files_fixture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using vrk_test::Program;
using vrk_test::RunOptions;
using vrk_test::RunResult;
using namespace slot_files;

// Names in a folder that start with a dot: the temporary files of writes.
std::vector<std::string> hidden_files(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string()[0] == '.') found.push_back(e.path().string());
    return found;
}

// The number of lit pixels of a screenshot.
long long lit_pixels(const std::string& png) {
    const vrk_test::Image img = vrk_test::read_png(png);
    return std::count_if(img.pixels.begin(), img.pixels.end(), [](std::uint32_t v) { return v != 0; });
}

// Every line of a run's stderr starts with the program's name.
void expect_lines_named(const std::string& text, const char* program, const std::string& what) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        EXPECT_EQ(line.rfind(std::string(program) + ": ", 0), 0u) << what << ": " << line;
}

// A 32-byte executable header with the given page count and header
// paragraphs, followed by `body` bytes of code.
std::string exe_header(std::uint16_t pages, std::uint16_t header_paras, const std::string& body) {
    std::string f(32, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    f[4] = static_cast<char>(pages & 0xFF);
    f[5] = static_cast<char>(pages >> 8);
    f[8] = static_cast<char>(header_paras & 0xFF);
    f[9] = static_cast<char>(header_paras >> 8);
    f[0x10] = 0x00;  // SP 0100h
    f[0x11] = 0x01;
    f[0x18] = 0x1C;
    return f + body;
}

// A program that has DOS load and run the file `name` (itself), then halts:
// mov ax, 4B00h; mov dx, 010Ch; int 21h; hlt; the name at image offset 0Ch.
// One page of 64 bytes, SS:SP 0:20h.
std::string self_loading(const std::string& name) {
    std::string body("\xB8\x00\x4B\xBA\x0C\x01\xCD\x21\xF4", 9);
    body.resize(0x0C, '\0');
    body += name;
    body.resize(32, '\0');
    std::string f = exe_header(1, 2, body);
    f[2] = static_cast<char>(f.size());
    f[0x10] = 0x20;
    f[0x11] = 0x00;
    return f;
}

// --run FILE `times` times, then --run THEN.
std::vector<std::string> runs(const char* file, int times, const char* then) {
    std::vector<std::string> args;
    for (int i = 0; i < times; ++i) args.insert(args.end(), {"--run", file});
    args.insert(args.end(), {"--run", then});
    return args;
}

struct Hostile {
    std::string what;
    RunOptions run;
    int status;
    std::vector<std::string> says;  // in stderr; {dir} stands for the game folder
    std::function<void(const RunResult&)> check = nullptr;
    // For a window run: SDL_VIDEODRIVER (nullptr: unset; no display is ever reachable).
    const char* video_driver = "dummy";
};

// Runs one case (a window run with no display to reach): its status, its lines (each starting with the program's
// name, none when it says nothing), no temporary file left, then its check.
void expect_run(const Hostile& c) {
    const char* program = vrk_test::program_name(c.run.program);
    const std::string what = std::string(program) + ", " + c.what;
    if (c.video_driver)
        setenv("SDL_VIDEODRIVER", c.video_driver, 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    const RunResult r = vrk_test::run_headless(c.run);
    EXPECT_EQ(r.exit_status, c.status) << what << "\n" << r.stderr_text;
    for (std::string s : c.says) {
        for (std::size_t at; (at = s.find("{dir}")) != std::string::npos;) s.replace(at, 5, r.game_dir);
        EXPECT_NE(r.stderr_text.find(s), std::string::npos) << what << "\nwants: " << s << "\n" << r.stderr_text;
    }
    if (c.says.empty()) {
        EXPECT_EQ(r.stderr_text, "") << what;
    }
    // The usage block after a bad argument is no message.
    expect_lines_named(r.stderr_text.substr(0, r.stderr_text.find("\nusage: ")), program, what);
    EXPECT_EQ(hidden_files(r.game_dir), std::vector<std::string>{}) << what;
    EXPECT_EQ(hidden_files(r.dir), std::vector<std::string>{}) << what;
    if (c.check) c.check(r);
}

RunOptions on(Program p, RunOptions o) {
    o.program = p;
    return o;
}

TEST(HostHostile, EachRunEndsWithItsStatusAndReason) {
    const long long t5_cga = ms_at_pass(5);
    const long long t5_herc = ms_at_pass(5, "COMBAT PILOT", Program::herc);
    const long long t26 = ms_at_pass(26, "PRODUCE DEMO PILOT");
    const std::string old_save(65535, 'S');
    const std::string save_list = builtin_list("GAME    .DAT"), demo_list = builtin_list("DEMO    .DAT");

    // A save past a file-size limit of 40 KB (room for the program files and
    // pictures, not for a save): the earlier save and the list stay, the
    // game goes on.
    auto save_under_limit = [&](Program p, long long t5) {
        RunOptions o;
        o.program = p;
        o.prepare = [&](const std::string& d) {
            put_file(d, "SAVELIST.DAT", save_list);
            put_file(d, "GAME.DAT", old_save);
        };
        o.keys = save_keys(t5);
        o.stop_pass = 20;
        o.file_size_limit = 40960;
        return o;
    };
    auto save_kept = [&](const RunResult& r) {
        EXPECT_EQ(r.value("passes"), 20);
        EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/GAME.DAT")), old_save);
        EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT")), save_list);
    };
    // A game slot or a demo slot that names a slot list: nothing is written.
    auto game_slot_named = [&](const char* list, Program p, long long t5) {
        RunOptions o;
        o.program = p;
        o.prepare = [=](const std::string& d) {
            put_file(d, "SAVELIST.DAT", builtin_list(list));
            put_file(d, "DEMOLIST.DAT", demo_list);
        };
        o.keys = save_keys(t5);
        o.stop_pass = 20;
        return o;
    };
    auto lists_kept = [&](const char* list) {
        return [=](const RunResult& r) {
            EXPECT_EQ(r.value("passes"), 20);
            EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT")), builtin_list(list));
            EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/DEMOLIST.DAT")), demo_list);
        };
    };
    RunOptions demo_slot;
    demo_slot.menu = "PRODUCE DEMO PILOT";
    demo_slot.prepare = [&](const std::string& d) {
        put_file(d, "SAVELIST.DAT", save_list);
        put_file(d, "DEMOLIST.DAT", builtin_list("SAVELIST.DAT"));
    };
    demo_slot.keys = "p3 P down\np8 P up\np25 Esc down\np26 Esc up\n" + at(t26 + 500, "Enter tap") +
                     at(t26 + 900, "Enter tap");
    demo_slot.stop_ms = t26 + 2000;

    RunOptions dump;
    dump.dump = true;
    dump.stop_pass = 3;
    dump.file_size_limit = 40960;
    // Runs of vrk-herc's start-up alone: a program file put in the game
    // folder first, or a sequence of --run.
    RunOptions load;
    load.menu = "";
    load.stop_ms = 3000;
    auto herc_with = [&](const char* file, const std::string& bytes) {
        RunOptions o = on(Program::herc, load);
        o.prepare = [=](const std::string& d) { put_file(d, file, bytes); };
        return o;
    };
    auto herc_runs = [&](const char* file, int times, const char* then) {
        RunOptions o = on(Program::herc, load);
        o.extra_args = runs(file, times, then);
        return o;
    };
    // vrk-cga's --run MINE.EXE, then `then`.
    auto mine = [&](const std::string& bytes, std::vector<std::string> then) {
        RunOptions o = load;
        o.prepare = [=](const std::string& d) { put_file(d, "MINE.EXE", bytes); };
        o.extra_args = {"--run", "MINE.EXE"};
        o.extra_args.insert(o.extra_args.end(), then.begin(), then.end());
        return o;
    };
    auto stop_at_20s = [](RunOptions o) {
        o.stop_ms = 20000;
        return o;
    };
    auto no_stop = [](RunOptions o) {
        o.stop_ms = -1;
        return o;
    };
    // A run in a host stack of 1 MB.
    auto in_small_stack = [](RunOptions o) {
        o.shell = "ulimit -s 1024 && exec {run}";
        return o;
    };
    std::string unknown_code = exe_header(1, 2, std::string("\x0F\x0B", 2));  // its entry: an opcode it lacks
    unknown_code[2] = static_cast<char>(unknown_code.size());
    std::string endless_loop = exe_header(1, 2, "\xEB\xFE");  // jmp to itself
    endless_loop[2] = static_cast<char>(endless_loop.size());

    // A launcher whose game cannot be loaded, a program the machine stops,
    // outputs into pipes and logs, messages, stops never reached, memory
    // boundaries.
    auto run_end_is = [](const char* word) {
        return [=](const RunResult& r) { EXPECT_EQ(r.word("run_end"), word); };
    };
    // A run in which the machine stopped one program: what ended the run,
    // and the count of programs stopped.
    auto stopped_then = [](const char* word) {
        return [=](const RunResult& r) {
            EXPECT_EQ(r.word("run_end"), word);
            EXPECT_EQ(r.value("programs_stopped"), 1);
        };
    };
    auto launcher_runs = [](const RunResult& r) {
        EXPECT_EQ(r.word("run_end"), "load_failed");
        EXPECT_EQ(r.value("launch_loading_shows"), 1);  // it ran and found its game
    };
    const std::vector<std::string> cga_launch = {"--run", "TITLE_C.EXE", "--run", "LAUNCH_C.EXE"};
    const std::vector<std::string> herc_launch = {"--run", "TITLE_H.EXE", "--run", "LAUNCH_H.EXE"};
    // The start-up programs with a damaged game program file.
    auto launch_damaged = [&](Program p, bool window) {
        RunOptions o = on(p, load);
        const char* game = p == Program::herc ? "VRK_H.EXE" : "VRK_C.EXE";
        o.prepare = [=](const std::string& d) { put_file(d, game, "not a program"); };
        o.extra_args = p == Program::herc ? herc_launch : cga_launch;
        o.window = window;
        return o;
    };
    // vrk-cga in a folder shared with vrk-herc, whose resident programs it runs too.
    auto cga_runs = [&](const char* file, int times, const char* then) {
        RunOptions o = load;
        o.prepare = [](const std::string& d) {
            vrk_test::run_raw({"--headless", "--dir", d, "--stop-ms", "1"}, vrk_test::program_exe(Program::herc));
        };
        o.extra_args = runs(file, times, then);
        return o;
    };
    auto as_window = [](RunOptions o) {
        o.window = true;
        return o;
    };
    auto shell = [&](Program p, const char* line) {
        RunOptions o = on(p, load);
        o.stop_ms = 100;
        o.report = false;
        o.shell = line;
        return o;
    };
    auto log_is = [](const std::string& start, const std::string& end) {
        return [=](const RunResult& r) {
            const std::string log = vrk_test::read_text(r.dir + "/log");
            EXPECT_EQ(log.substr(0, start.size()), start) << log;
            EXPECT_GE(log.size(), end.size());
            EXPECT_EQ(log.substr(log.size() - std::min(log.size(), end.size())), end) << log;
            EXPECT_NE(log.find("run_end stop\n"), std::string::npos) << log;
        };
    };
    auto stdout_is = [](const char* text) {
        return [=](const RunResult& r) { EXPECT_EQ(r.stdout_text, text); };
    };
    RunOptions menus_only;  // the menus never left
    menus_only.menu = "";
    auto shot_under_limit = [&](Program p, bool at) {
        RunOptions o;
        o.program = p;
        o.stop_pass = 3;
        if (at)
            o.shots_at = {{2, "early.png"}};
        else
            o.shot = true;
        o.extra_args = {"--scale", "10"};
        o.file_size_limit = 40960;
        return o;
    };
    auto with_video = [](Hostile h, const char* driver) {
        h.video_driver = driver;
        return h;
    };
    // A --stop-pass frame past whatever ends the run first.
    auto stop_pass_past = [](RunOptions o, long long pass) {
        o.stop_pass = pass;
        return o;
    };
    RunOptions quit;  // the game's quit, in the flight's frame 20
    quit.keys = "p20 Ctrl down\np20 Q down\n";
    RunOptions adapter = load;  // the adapter probe alone, which ends at once
    adapter.stop_ms = -1;
    adapter.extra_args = {"--run", "ADAPTER.EXE"};
    RunOptions stop_ms_first = menus_only;
    stop_ms_first.stop_ms = 100;
    auto refused_start = [&](Program p) {
        return p == Program::herc ? herc_with("RES_COCK.EXE", "not a program") : [&] {
            RunOptions o = load;
            o.prepare = [](const std::string& d) { put_file(d, "VRK_C.EXE", "not a program"); };
            return o;
        }();
    };
    auto missed = [](Program p, long long pass, const std::string& how) {
        return std::string(vrk_test::program_name(p)) + ": frame " + std::to_string(pass) +
               " was never reached; the run ended " + how + "\n";
    };
    // Outputs of a run whose launcher's game DOS refuses: the launcher's
    // picture and the game's state at the end.
    auto launch_outputs = [&](Program p) {
        RunOptions o = launch_damaged(p, false);
        o.shot = true;
        o.dump = true;
        return o;
    };
    auto outputs_written = [](const RunResult& r) {
        EXPECT_EQ(r.word("run_end"), "load_failed");
        const vrk_test::Image img = vrk_test::read_png(r.shot_path);
        EXPECT_GT(std::count_if(img.pixels.begin(), img.pixels.end(), [](std::uint32_t v) { return v != 0; }), 10000)
            << "the launcher's picture";
        EXPECT_EQ(vrk_test::read_file_bytes(r.dump_path).size(), 65535u);
    };
    // A run in which no program ran: each output that needs one is named.
    auto nothing_runs = [&](Program p, std::vector<std::string> args) {
        RunOptions o = on(p, load);
        o.extra_args = std::move(args);
        o.shot = true;
        o.dump = true;
        o.shots_at = {{3, "early.png"}};
        return o;
    };
    auto outputs_named = [](Program p, bool report) {
        return [=](const RunResult& r) {
            const std::string n = vrk_test::program_name(p);
            for (const std::string& f : {r.shot_path, r.dump_path, r.shot_at_paths[0]})
                EXPECT_NE(r.stderr_text.find(n + ": no program ran; no " + f + "\n"), std::string::npos)
                    << f << "\n" << r.stderr_text;
            if (report) {
                EXPECT_EQ(r.word("run_end"), "load_failed");
            } else {
                EXPECT_NE(r.stderr_text.find(n + ": no program ran; no " + r.dir + "/report.txt\n"), std::string::npos);
            }
            for (const std::string& f : {r.shot_path, r.dump_path, r.shot_at_paths[0]})
                EXPECT_FALSE(vrk_test::file_exists(f)) << f;
        };
    };
    // A key script by way of a pipe, a FIFO or a process substitution: the
    // first menus left, and the game's quit in the flight's frame 20.
    const std::string quit_script = "'t1000 Right tap\\nt1500 Right tap\\nt2000 Enter tap\\nt3000 Enter tap\\n"
                                    "p20 Ctrl down\\np20 Q down\\n'";
    auto keys_through = [&](Program p, const std::string& line) {
        RunOptions o = shell(p, line.c_str());
        o.shell = line;
        o.stop_ms = -1;
        return o;
    };
    // Another user plants links to a file of the caller's at every name the
    // temporary file of a write could be guessed to take (the process's id
    // and a count), beside the outputs or in a new game folder: the run
    // writes its files all the same and never through a link.
    const std::string plant = "echo secret >{tmp}/victim; bash -c 'for i in $(seq 0 99); do "
                              "ln -s \"$0/victim\" \"$0/$1/.vrk-$$-$i.part\"; done; shift; exec \"$@\"' {tmp} ";
    auto planted_beside_outputs = [&](Program p) {
        return shell(p, ("mkdir {tmp}/shared; " + plant +
                         "shared {run} --shot {tmp}/shared/x.png --report {tmp}/shared/r.txt --dump {tmp}/shared/d.bin")
                            .c_str());
    };
    auto planted_in_game_folder = [&](Program p) {
        return shell(p, (plant + "game {run}; s=$?; n=$(find {tmp}/game -maxdepth 1 -name '.vrk-*' -type l | wc -l); "
                                 "rm -f {tmp}/game/.vrk-*; [ \"$n\" = 100 ] || exit 9; exit $s")
                            .c_str());
    };
    auto victim_kept = [](const RunResult& r) { EXPECT_EQ(vrk_test::read_text(r.dir + "/victim"), "secret\n"); };
    auto outputs_beside_links = [=](const RunResult& r) {
        victim_kept(r);
        for (const char* f : {"/shared/x.png", "/shared/r.txt", "/shared/d.bin"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(r.dir + f))) << f;
        EXPECT_GT(lit_pixels(r.dir + "/shared/x.png"), 0);
        EXPECT_NE(vrk_test::read_text(r.dir + "/shared/r.txt").find("run_end stop\n"), std::string::npos);
        EXPECT_EQ(hidden_files(r.dir + "/shared").size(), 100u);  // the planted links, as they were
    };
    auto game_folder_beside_links = [=](const char* file) {
        return [=](const RunResult& r) {
            victim_kept(r);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(r.game_dir + "/" + file)));
        };
    };
    // A file replaced keeps its permission bits: a report, a saved game only
    // its owner may read.
    const auto owner_only = fs::perms::owner_read | fs::perms::owner_write;
    RunOptions private_report = load;
    private_report.stop_ms = 100;
    private_report.prepare = [=](const std::string& d) {
        put_file(d, "../report.txt", "old");
        fs::permissions(d + "/../report.txt", owner_only);
    };
    auto report_kept_private = [=](const RunResult& r) {
        EXPECT_EQ(r.word("run_end"), "stop");
        EXPECT_EQ(fs::status(r.dir + "/report.txt").permissions(), owner_only);
    };
    auto private_save = [&](Program p, long long t5) {
        RunOptions o;
        o.program = p;
        o.prepare = [&, owner_only](const std::string& d) {
            put_file(d, "SAVELIST.DAT", save_list);
            put_file(d, "GAME.DAT", old_save);
            fs::permissions(d + "/GAME.DAT", owner_only);
        };
        o.keys = save_keys(t5);
        o.stop_pass = 20;
        return o;
    };
    auto save_kept_private = [&, owner_only](const RunResult& r) {
        EXPECT_EQ(r.value("passes"), 20);
        const std::string saved = as_string(vrk_test::read_file_bytes(r.game_dir + "/GAME.DAT"));
        EXPECT_EQ(saved.size(), 65535u);
        EXPECT_NE(saved, old_save);
        EXPECT_EQ(fs::status(r.game_dir + "/GAME.DAT").permissions(), owner_only);
    };
    auto empty_path = [&](Program p, const char* option) {
        RunOptions o = on(p, load);
        o.keys = "p1 Enter tap\n";  // an earlier --keys
        o.extra_args = {option, ""};
        return o;
    };

    // The program's stdout is a pipe whose reader has gone before it starts:
    // a FIFO opened for writing, its only reader then closed.
    auto reader_gone = [&](Program p, RunOptions o, const std::string& args) {
        o.program = p;
        o.shell = "mkfifo {tmp}/gone; exec 3<>{tmp}/gone 4>{tmp}/gone 3<&-; {run} " + args + " >&4";
        return o;
    };
    RunOptions flight;  // a flight to frame 5, its report and sound log into files
    flight.stop_pass = 5;
    flight.sound_log = true;
    auto others_written = [](const RunResult& r) {
        EXPECT_EQ(r.word("run_end"), "stop");
        EXPECT_EQ(r.value("passes"), 5);
        EXPECT_EQ(vrk_test::read_text(r.sound_log_path).rfind("# time_ns divisor frequency_hz gate data\n", 0), 0u);
    };
    RunOptions log_into_pipe = flight;
    log_into_pipe.sound_log = false;
    log_into_pipe.dump = true;
    RunOptions help = load;
    help.report = false;
    help.extra_args = {"--help"};
    // An option that names one file given twice, or two of them that lead to
    // one file: a bad argument; nothing is read or written.
    auto with_args = [&](Program p, RunOptions o, std::vector<std::string> args) {
        o = on(p, o);
        o.extra_args = std::move(args);
        return o;
    };
    auto nothing_written = [](const RunResult& r) {
        EXPECT_FALSE(vrk_test::file_exists(r.dir + "/report.txt"));
        for (const char* f : {"/shot.png", "/s2.png", "/r2.txt", "/dump.bin", "/sound.log", "/a.png"})
            EXPECT_FALSE(vrk_test::file_exists(r.dir + f)) << f;
        EXPECT_FALSE(vrk_test::file_exists(r.game_dir + "/VRK_C.EXE"));  // no run began
    };
    RunOptions shot_load = load;
    shot_load.shot = true;
    RunOptions shot_only = shot_load;
    shot_only.report = false;
    RunOptions report_there = load;  // an earlier report, and a link to it in the game folder
    report_there.prepare = [](const std::string& d) {
        put_file(d, "../report.txt", "earlier");
        fs::create_symlink("../report.txt", d + "/out.lnk");
    };
    RunOptions keys_load = load;
    keys_load.keys = "p1 Enter tap\n";
    keys_load.report = false;
    RunOptions shots_one_file = load;
    shots_one_file.shots_at = {{2, "a.png"}, {3, "a.png"}};

    const Hostile cases[] = {
        {"save over a file-size limit", save_under_limit(Program::cga, t5_cga), 0,
         {"vrk-cga: could not save {dir}/GAME.DAT (File too large); any earlier file of that name is kept"}, save_kept},
        {"save over a file-size limit", save_under_limit(Program::herc, t5_herc), 0,
         {"vrk-herc: could not save {dir}/GAME.DAT (File too large)"}, save_kept},
        {"--dump over a file-size limit", dump, 1, {"vrk-cga: cannot write", "File too large"}},
        {"--dump over a file-size limit", on(Program::herc, dump), 1, {"vrk-herc: cannot write", "File too large"}},
        {"a game slot named DEMOLIST.DAT", game_slot_named("DEMOLIST.DAT", Program::cga, t5_cga), 0,
         {"vrk-cga: could not save {dir}/DEMOLIST.DAT (that name is a slot list's own)"}, lists_kept("DEMOLIST.DAT")},
        {"a game slot named savelist.dat", game_slot_named("savelist.dat", Program::herc, t5_herc), 0,
         {"vrk-herc: could not save {dir}/SAVELIST.DAT (that name is a slot list's own)"}, lists_kept("savelist.dat")},
        {"a demo slot named SAVELIST.DAT", demo_slot, 0, {"vrk-cga: could not save {dir}/SAVELIST.DAT"},
         [&](const RunResult& r) {
             EXPECT_EQ(r.value("in_menus"), 1);  // at the debrief
             EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/SAVELIST.DAT")), save_list);
             EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/DEMOLIST.DAT")), builtin_list("SAVELIST.DAT"));
         }},
        {"--run of a file that is not there", [&] { RunOptions o = load; o.extra_args = {"--run", "NOTHERE.EXE"}; return o; }(),
         1, {"vrk-cga: cannot load NOTHERE.EXE from {dir}: file not found (DOS error 2)"}},
        {"a truncated resident program", herc_with("RES_COCK.EXE", exe_header(65, 2, "\xCD\x20")), 1,
         {"vrk-herc: cannot load RES_COCK.EXE from {dir}: not a valid executable (DOS error 0Bh)"}},
        {"a header larger than its file", herc_with("RES_MENU.EXE", exe_header(1, 0x40, std::string(480, '\0'))), 1,
         {"vrk-herc: cannot load RES_MENU.EXE from {dir}: not a valid executable (DOS error 0Bh)"}},
        {"code the small processor does not run", herc_with("RES_COCK.EXE", unknown_code), 1,
         {"vrk-herc: RES_COCK.EXE stopped at an instruction the machine does not run (0Fh"}, stopped_then("stop")},
        {"the game after seven resident copies", herc_runs("RES_MENU.EXE", 7, "VRK_H.EXE"), 1,
         {"vrk-herc: cannot load VRK_H.EXE from {dir}: not enough memory (DOS error 8)"}},
        {"the game after six resident copies", herc_runs("RES_MENU.EXE", 6, "VRK_H.EXE"), 0, {},
         [](const RunResult& r) { EXPECT_EQ(r.value("in_menus"), 1); }},

        // A launcher whose game DOS refuses ends quietly, with code 0; the
        // host says which program could not load which file.
        {"the launcher with a damaged game", launch_damaged(Program::cga, false), 1,
         {"vrk-cga: LAUNCH_C.EXE cannot load VRK_C.EXE from {dir}: not a valid executable (DOS error 0Bh)"},
         launcher_runs},
        {"the launcher with a damaged game", launch_damaged(Program::herc, false), 1,
         {"vrk-herc: LAUNCH_H.EXE cannot load VRK_H.EXE from {dir}: not a valid executable (DOS error 0Bh)"},
         launcher_runs},
        {"the launcher with a damaged game, in a window", launch_damaged(Program::cga, true), 1,
         {"vrk-cga: LAUNCH_C.EXE cannot load VRK_C.EXE from {dir}: not a valid executable (DOS error 0Bh)"}},
        {"the launcher with a damaged game, in a window", launch_damaged(Program::herc, true), 1,
         {"vrk-herc: LAUNCH_H.EXE cannot load VRK_H.EXE from {dir}: not a valid executable (DOS error 0Bh)"}},
        // Memory: the last count of resident copies that fits and the first refused.
        {"the launcher after six resident copies", herc_runs("RES_COCK.EXE", 6, "LAUNCH_H.EXE"), 0, {},
         [](const RunResult& r) { EXPECT_EQ(r.value("in_menus"), 1); }},
        {"the launcher after seven resident copies", herc_runs("RES_COCK.EXE", 7, "LAUNCH_H.EXE"), 1,
         {"vrk-herc: LAUNCH_H.EXE cannot load VRK_H.EXE from {dir}: not enough memory (DOS error 8)"}, launcher_runs},
        {"the launcher after seven resident copies, in a window", as_window(herc_runs("RES_COCK.EXE", 7, "LAUNCH_H.EXE")),
         1, {"vrk-herc: LAUNCH_H.EXE cannot load VRK_H.EXE from {dir}: not enough memory (DOS error 8)"}},
        {"the launcher after 16 resident copies", herc_runs("RES_COCK.EXE", 16, "LAUNCH_H.EXE"), 1,
         {"vrk-herc: LAUNCH_H.EXE cannot load VRK_H.EXE from {dir}: not enough memory (DOS error 8)"}, launcher_runs},
        {"the launcher after 17 resident copies", herc_runs("RES_COCK.EXE", 17, "LAUNCH_H.EXE"), 1,
         {"vrk-herc: cannot load LAUNCH_H.EXE from {dir}: not enough memory (DOS error 8)"}, run_end_is("load_failed")},
        {"the game after six resident copies", cga_runs("RES_COCK.EXE", 6, "VRK_C.EXE"), 0, {},
         [](const RunResult& r) { EXPECT_EQ(r.value("in_menus"), 1); }},
        {"the game after seven resident copies", cga_runs("RES_COCK.EXE", 7, "VRK_C.EXE"), 1,
         {"vrk-cga: cannot load VRK_C.EXE from {dir}: not enough memory (DOS error 8)"}},
        {"the launcher after six resident copies", cga_runs("RES_COCK.EXE", 6, "LAUNCH_C.EXE"), 0, {},
         [](const RunResult& r) { EXPECT_EQ(r.value("in_menus"), 1); }},
        {"the launcher after 17 resident copies", cga_runs("RES_COCK.EXE", 17, "LAUNCH_C.EXE"), 1,
         {"vrk-cga: LAUNCH_C.EXE cannot load VRK_C.EXE from {dir}: not enough memory (DOS error 8)"}, launcher_runs},
        {"the launcher after 18 resident copies", cga_runs("RES_COCK.EXE", 18, "LAUNCH_C.EXE"), 1,
         {"vrk-cga: cannot load LAUNCH_C.EXE from {dir}: not enough memory (DOS error 8)"}, run_end_is("load_failed")},

        // A program that the small processor stops fails the run.
        {"a program that runs for too long", herc_with("RES_MENU.EXE", endless_loop), 1,
         {"vrk-herc: RES_MENU.EXE stopped: it ran for too long"}, stopped_then("stop")},
        {"code the small processor does not run", mine(unknown_code, {}), 1,
         {"vrk-cga: MINE.EXE stopped at an instruction the machine does not run"}, stopped_then("program_stopped")},
        // The report says what ended the run, and that a program was stopped.
        {"a resident program that never returns, then --stop-ms", stop_at_20s(herc_with("RES_COCK.EXE", endless_loop)),
         1, {"vrk-herc: RES_COCK.EXE stopped: it ran for too long\n"}, [&](const RunResult& r) {
             stopped_then("stop")(r);
             EXPECT_EQ(r.value("sim_ms"), 20000);
             EXPECT_EQ(r.value("in_menus"), 1);  // the game ran after it
         }},
        {"a resident program that never returns, then the 10-minute bound",
         stop_pass_past(no_stop(herc_with("RES_COCK.EXE", endless_loop)), 5), 1,
         {"vrk-herc: RES_COCK.EXE stopped: it ran for too long\n", missed(Program::herc, 5, "at the 10-minute bound")},
         stopped_then("bound")},
        {"a program stopped, then one that ends", mine(unknown_code, {"--run", "ADAPTER.EXE"}), 1,
         {"vrk-cga: MINE.EXE stopped at an instruction the machine does not run"}, stopped_then("program_end")},
        {"a program stopped, then --stop-pass past the last one's end",
         stop_pass_past(mine(endless_loop, {"--run", "ADAPTER.EXE"}), 5), 1,
         {"vrk-cga: MINE.EXE stopped: it ran for too long\n", missed(Program::cga, 5, "when the last program ended")},
         stopped_then("program_end")},
        {"a stopped program last, then --stop-pass", stop_pass_past(mine(endless_loop, {}), 5), 1,
         {missed(Program::cga, 5, "when a program was stopped")}, stopped_then("program_stopped")},
        // A program that loads itself: the loads nest no deeper than 16, with
        // one line, whatever stack the host has.
        {"a program that loads itself, in a 1 MB stack",
         in_small_stack(herc_with("RES_COCK.EXE", self_loading("RES_COCK.EXE"))), 1,
         {"vrk-herc: RES_COCK.EXE stopped: loads nested too deep (16 programs running one inside another)\n"},
         [&](const RunResult& r) {
             stopped_then("stop")(r);
             EXPECT_EQ(std::count(r.stderr_text.begin(), r.stderr_text.end(), '\n'), 1) << r.stderr_text;
             EXPECT_EQ(r.value("in_menus"), 1);  // the game ran after it
         }},
        {"a program that loads itself, in a 1 MB stack", in_small_stack(mine(self_loading("MINE.EXE"), {})), 1,
         {"vrk-cga: MINE.EXE stopped: loads nested too deep (16 programs running one inside another)\n"},
         [&](const RunResult& r) {
             stopped_then("program_stopped")(r);
             EXPECT_EQ(std::count(r.stderr_text.begin(), r.stderr_text.end(), '\n'), 1) << r.stderr_text;
         }},
        {"a program that loads itself, in a window", [&] {
             RunOptions o = in_small_stack(as_window(herc_with("RES_COCK.EXE", self_loading("RES_COCK.EXE"))));
             o.extra_args = {"--run", "RES_COCK.EXE"};
             return o;
         }(), 1, {"vrk-herc: RES_COCK.EXE stopped: loads nested too deep (16 programs running one inside another)\n"}},
        {"code the small processor does not run, in a window", [&] {
             RunOptions o = as_window(herc_with("RES_COCK.EXE", unknown_code));
             o.extra_args = {"--run", "RES_COCK.EXE"};
             return o;
         }(), 1, {"vrk-herc: RES_COCK.EXE stopped at an instruction the machine does not run"}},

        // Outputs into pipes, logs and FIFOs are written where they point.
        {"--report /dev/stdout into a pipe", shell(Program::cga, "set -o pipefail; {run} --report /dev/stdout | grep -x 'run_end stop'"),
         0, {}, stdout_is("run_end stop\n")},
        {"--report /dev/stderr into a pipe",
         shell(Program::herc, "set -o pipefail; {run} --report /dev/stderr 2>&1 >/dev/null | grep -x 'run_end stop'"), 0,
         {}, stdout_is("run_end stop\n")},
        {"--report /dev/stdout appended to a log",
         shell(Program::cga, "echo earlier >{tmp}/log; ( echo x; {run} --report /dev/stdout; echo y ) >>{tmp}/log"), 0,
         {}, log_is("earlier\nx\npasses ", "\ny\n")},
        {"--report /dev/fd/3 appended to a log",
         shell(Program::herc, "echo earlier >{tmp}/log; {run} --report /dev/fd/3 3>>{tmp}/log"), 0, {},
         log_is("earlier\npasses ", "\n")},
        {"--report into a FIFO",
         shell(Program::cga, "mkfifo {tmp}/fifo; cat {tmp}/fifo >{tmp}/log & {run} --report {tmp}/fifo; s=$?; wait; "
                             "test -p {tmp}/fifo && exit $s"),
         0, {}, log_is("passes ", "\n")},
        {"--shot over a file-size limit", shot_under_limit(Program::cga, false), 1,
         {"vrk-cga: cannot write ", "/shot.png: File too large"}},
        {"--shot over a file-size limit", shot_under_limit(Program::herc, false), 1,
         {"vrk-herc: cannot write ", "/shot.png: File too large"}},
        {"--shot-at over a file-size limit", shot_under_limit(Program::cga, true), 1,
         {"vrk-cga: cannot write ", "/early.png: File too large"}},

        // Temporary files: links planted at guessable names are never written;
        // a file replaced keeps its mode.
        {"outputs beside links at guessable temporary names", planted_beside_outputs(Program::cga), 0, {},
         outputs_beside_links},
        {"outputs beside links at guessable temporary names", planted_beside_outputs(Program::herc), 0, {},
         outputs_beside_links},
        {"a new game folder with links at guessable temporary names", planted_in_game_folder(Program::cga), 0, {},
         game_folder_beside_links("VRK_C.EXE")},
        {"a new game folder with links at guessable temporary names", planted_in_game_folder(Program::herc), 0, {},
         game_folder_beside_links("RES_COCK.EXE")},
        {"a report of mode 600 written afresh", private_report, 0, {}, report_kept_private},
        {"a report of mode 600 written afresh", on(Program::herc, private_report), 0, {}, report_kept_private},
        {"a save over a saved game of mode 600", private_save(Program::cga, t5_cga), 0, {}, save_kept_private},
        {"a save over a saved game of mode 600", private_save(Program::herc, t5_herc), 0, {}, save_kept_private},

        // Messages: every line names the program, and gives the system's reason.
        with_video({"no display at all", as_window(on(Program::cga, load)), 1,
                    {"vrk-cga: no display available", "vrk-cga: run it with --headless"}}, nullptr),
        with_video({"no display at all", as_window(on(Program::herc, load)), 1,
                    {"vrk-herc: no display available", "vrk-herc: run it with --headless"}}, nullptr),
        with_video({"SDL_VIDEODRIVER set but empty", as_window(on(Program::cga, load)), 1,
                    {"vrk-cga: no display available", "vrk-cga: run it with --headless"}}, ""),
        with_video({"SDL_VIDEODRIVER set but empty", as_window(on(Program::herc, load)), 1,
                    {"vrk-herc: no display available", "vrk-herc: run it with --headless"}}, ""),
        {"a game folder under a file", [&] { RunOptions o = load; o.extra_args = {"--dir", "/dev/null/game"}; return o; }(),
         1, {"vrk-cga: cannot create the game folder /dev/null/game: Not a directory"}},
        {"a game folder under a file", [&] { RunOptions o = on(Program::herc, load); o.extra_args = {"--dir", "/dev/null/game"}; return o; }(),
         1, {"vrk-herc: cannot create the game folder /dev/null/game: Not a directory"}},

        // Stops: the 10-minute bound is told apart from a stop asked for, and
        // a --stop-pass that it cuts short is a failure; frame 0 is refused.
        {"no stop", menus_only, 0, {}, run_end_is("bound")},
        {"no stop", on(Program::herc, menus_only), 0, {}, run_end_is("bound")},
        {"a --stop-pass never reached", [&] { RunOptions o = menus_only; o.stop_pass = 5; return o; }(), 1,
         {"vrk-cga: frame 5 was never reached; the run ended at the 10-minute bound"}, run_end_is("bound")},
        {"a --stop-pass never reached", [&] { RunOptions o = on(Program::herc, menus_only); o.stop_pass = 5; return o; }(), 1,
         {"vrk-herc: frame 5 was never reached; the run ended at the 10-minute bound"}, run_end_is("bound")},
        {"--stop-pass 0", [&] { RunOptions o = menus_only; o.stop_pass = 0; return o; }(), 2,
         {"vrk-cga: --stop-pass: frames count from 1 (got 0)"}},
        {"--stop-pass 0", [&] { RunOptions o = on(Program::herc, menus_only); o.stop_pass = 0; return o; }(), 2,
         {"vrk-herc: --stop-pass: frames count from 1 (got 0)"}},
        {"--shot-at 0:FILE", [&] { RunOptions o = menus_only; o.shots_at = {{0, "zero.png"}}; return o; }(), 2,
         {"vrk-cga: --shot-at: frames count from 1 (got 0)"}},
        {"--shot-at 0:FILE", [&] { RunOptions o = on(Program::herc, menus_only); o.shots_at = {{0, "zero.png"}}; return o; }(), 2,
         {"vrk-herc: --shot-at: frames count from 1 (got 0)"}},
        // A --stop-pass frame the run never reaches fails, whatever ended the
        // run first; the report still says what did.
        {"a --stop-pass past the game's quit", stop_pass_past(quit, 500), 1,
         {missed(Program::cga, 500, "when the machine restarted (the game's quit)")}, run_end_is("reset")},
        {"a --stop-pass past the game's quit", stop_pass_past(on(Program::herc, quit), 500), 1,
         {missed(Program::herc, 500, "when the machine restarted (the game's quit)")}, run_end_is("reset")},
        {"a --stop-pass past the last program's end", stop_pass_past(adapter, 5), 1,
         {missed(Program::cga, 5, "when the last program ended")}, run_end_is("program_end")},
        {"a --stop-pass past the last program's end", stop_pass_past(on(Program::herc, adapter), 5), 1,
         {missed(Program::herc, 5, "when the last program ended")}, run_end_is("program_end")},
        {"a --stop-pass past --stop-ms", stop_pass_past(stop_ms_first, 5), 1,
         {missed(Program::cga, 5, "at --stop-ms 100")}, run_end_is("stop")},
        {"a --stop-pass past --stop-ms", stop_pass_past(on(Program::herc, stop_ms_first), 5), 1,
         {missed(Program::herc, 5, "at --stop-ms 100")}, run_end_is("stop")},
        {"a --stop-pass past a failed load", stop_pass_past(refused_start(Program::cga), 5), 1,
         {"vrk-cga: cannot load VRK_C.EXE", missed(Program::cga, 5, "when a program could not be loaded")},
         run_end_is("load_failed")},
        {"a --stop-pass past a failed load", stop_pass_past(refused_start(Program::herc), 5), 1,
         {"vrk-herc: cannot load RES_COCK.EXE", missed(Program::herc, 5, "when a program could not be loaded")},
         run_end_is("load_failed")},
        {"a --stop-pass past a launcher's failed load", stop_pass_past(launch_damaged(Program::cga, false), 5), 1,
         {missed(Program::cga, 5, "when a program could not be loaded")}, launcher_runs},

        // Every output asked for is written, or named with the reason.
        {"--shot and --dump after the launcher's refused game", launch_outputs(Program::cga), 1,
         {"vrk-cga: LAUNCH_C.EXE cannot load VRK_C.EXE"}, outputs_written},
        {"--shot and --dump after the launcher's refused game", launch_outputs(Program::herc), 1,
         {"vrk-herc: LAUNCH_H.EXE cannot load VRK_H.EXE"}, outputs_written},
        {"outputs when the first program cannot be loaded", nothing_runs(Program::cga, {"--run", "NOTHERE.EXE"}), 1,
         {"vrk-cga: cannot load NOTHERE.EXE"}, outputs_named(Program::cga, true)},
        {"outputs when the first program cannot be loaded", nothing_runs(Program::herc, {"--run", "NOTHERE.EXE"}), 1,
         {"vrk-herc: cannot load NOTHERE.EXE"}, outputs_named(Program::herc, true)},
        {"outputs when the game folder cannot be made", nothing_runs(Program::cga, {"--dir", "/dev/null/game"}), 1,
         {"vrk-cga: cannot create the game folder /dev/null/game"}, outputs_named(Program::cga, false)},
        {"outputs when the game folder cannot be made", nothing_runs(Program::herc, {"--dir", "/dev/null/game"}), 1,
         {"vrk-herc: cannot create the game folder /dev/null/game"}, outputs_named(Program::herc, false)},

        // Key scripts from whatever can be read; the reason of one that cannot.
        {"a key script from a pipe",
         keys_through(Program::cga, "set -o pipefail; printf " + quit_script +
                                        " | {run} --keys /dev/stdin --report /dev/stdout | grep -x 'run_end reset'"),
         0, {}, stdout_is("run_end reset\n")},
        {"a key script from a process substitution",
         keys_through(Program::herc, "set -o pipefail; {run} --keys <(printf " + quit_script +
                                         ") --report /dev/stdout | grep -x 'run_end reset'"),
         0, {}, stdout_is("run_end reset\n")},
        {"a key script from a FIFO",
         keys_through(Program::cga, "set -o pipefail; mkfifo {tmp}/keys; printf " + quit_script +
                                        " >{tmp}/keys & {run} --keys {tmp}/keys --report /dev/stdout | grep -x 'run_end reset'"),
         0, {}, stdout_is("run_end reset\n")},
        {"a key script that is not there",
         [&] { RunOptions o = load; o.extra_args = {"--keys", "{dir}/none.keys"}; return o; }(), 2,
         {"vrk-cga: cannot read key script {dir}/none.keys: No such file or directory\n"}},
        {"a key script that is not there",
         [&] { RunOptions o = on(Program::herc, load); o.extra_args = {"--keys", "{dir}/none.keys"}; return o; }(), 2,
         {"vrk-herc: cannot read key script {dir}/none.keys: No such file or directory\n"}},
        {"a folder as key script", [&] { RunOptions o = load; o.extra_args = {"--keys", "{dir}"}; return o; }(), 2,
         {"vrk-cga: cannot read key script {dir}: it is a folder\n"}},
        {"/dev/zero as key script", with_args(Program::cga, load, {"--keys", "/dev/zero"}), 2,
         {"vrk-cga: cannot read key script /dev/zero: it is larger than 16 MiB, more than a key script needs\n"}},
        {"/dev/zero as key script", with_args(Program::herc, load, {"--keys", "/dev/zero"}), 2,
         {"vrk-herc: cannot read key script /dev/zero: it is larger than 16 MiB, more than a key script needs\n"}},

        // A reader that has gone is a failed output, as a full disk is: named
        // with its reason; the other outputs are written.
        {"--dump into a pipe whose reader has gone", reader_gone(Program::cga, flight, "--dump /dev/stdout"), 1,
         {"vrk-cga: cannot write /dev/stdout: Broken pipe\n"}, others_written},
        {"--dump into a pipe whose reader has gone", reader_gone(Program::herc, flight, "--dump /dev/stdout"), 1,
         {"vrk-herc: cannot write /dev/stdout: Broken pipe\n"}, others_written},
        {"--sound-log into a pipe whose reader has gone",
         reader_gone(Program::cga, log_into_pipe, "--sound-log /dev/stdout"), 1,
         {"vrk-cga: cannot write /dev/stdout: Broken pipe\n"},
         [](const RunResult& r) {
             EXPECT_EQ(r.word("run_end"), "stop");
             EXPECT_EQ(vrk_test::read_file_bytes(r.dump_path).size(), 65535u);
         }},
        {"--shot into a pipe whose reader has gone", reader_gone(Program::herc, flight, "--shot /dev/stdout"), 1,
         {"vrk-herc: cannot write /dev/stdout: Broken pipe\n"}, others_written},
        {"--help into a pipe whose reader has gone", reader_gone(Program::cga, help, ""), 1,
         {"vrk-cga: cannot write the usage to stdout: Broken pipe\n"}},
        {"--help into a pipe whose reader has gone", reader_gone(Program::herc, help, ""), 1,
         {"vrk-herc: cannot write the usage to stdout: Broken pipe\n"}},

        // An option that names one file, given twice; two options that name
        // one file, by any spelling; /dev/null takes any number.
        {"--shot twice", with_args(Program::cga, shot_load, {"--shot", "{dir}/../s2.png"}), 2,
         {"vrk-cga: --shot may be given only once\n"}, nothing_written},
        {"--report twice", with_args(Program::herc, load, {"--report", "{dir}/../r2.txt"}), 2,
         {"vrk-herc: --report may be given only once\n"}, nothing_written},
        {"--dump twice", with_args(Program::cga, load, {"--dump", "{dir}/../dump.bin", "--dump", "{dir}/../d2.bin"}),
         2, {"vrk-cga: --dump may be given only once\n"}, nothing_written},
        {"--sound-log twice",
         with_args(Program::herc, load, {"--sound-log", "{dir}/../sound.log", "--sound-log", "{dir}/../l2.log"}), 2,
         {"vrk-herc: --sound-log may be given only once\n"}, nothing_written},
        {"--keys twice", with_args(Program::cga, load, {"--keys", "{dir}/../bad.keys", "--keys", "{dir}/../good.keys"}),
         2, {"vrk-cga: --keys may be given only once\n"}, nothing_written},
        {"--shot and --report into one file", with_args(Program::cga, shot_only, {"--report", "{dir}/../shot.png"}), 2,
         {"/shot.png and --report {dir}/../shot.png name the same file\n"}, nothing_written},
        {"--dump through a link to the report", with_args(Program::herc, report_there, {"--dump", "{dir}/out.lnk"}), 2,
         {"vrk-herc: --dump {dir}/out.lnk and --report ", "/report.txt name the same file\n"},
         [](const RunResult& r) { EXPECT_EQ(vrk_test::read_text(r.dir + "/report.txt"), "earlier"); }},
        {"--dump and --sound-log into stdout",
         with_args(Program::cga, load, {"--dump", "/dev/stdout", "--sound-log", "/dev/fd/1"}), 2,
         {"vrk-cga: --dump /dev/stdout and --sound-log /dev/fd/1 name the same file\n"}, nothing_written},
        {"--sound-log over the key script", with_args(Program::herc, keys_load, {"--sound-log", "{dir}/../keys.txt"}), 2,
         {"/keys.txt and --sound-log {dir}/../keys.txt name the same file\n"},
         [](const RunResult& r) { EXPECT_EQ(vrk_test::read_text(r.dir + "/keys.txt"), "p1 Enter tap\n"); }},
        {"--shot-at twice into one file", on(Program::cga, shots_one_file), 2,
         {"/a.png and --shot-at ", "/a.png name the same file\n"}, nothing_written},
        {"every output into /dev/null",
         with_args(Program::cga, load, {"--shot", "/dev/null", "--dump", "/dev/null", "--sound-log", "/dev/null"}),
         0, {}, run_end_is("stop")},
    };
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const Hostile& c : cases) expect_run(c);
    // An empty path is a bad argument, as an empty --dir is (an empty
    // --keys does not drop an earlier one); so is --shot-at with no file.
    for (Program p : {Program::cga, Program::herc}) {
        const std::string n = vrk_test::program_name(p);
        for (const char* option : {"--report", "--shot", "--dump", "--sound-log", "--keys", "--dir"})
            expect_run({std::string("an empty ") + option, empty_path(p, option), 2,
                        {n + ": " + option + (std::string(option) == "--dir" ? " needs a folder\n" : " needs a file\n")}});
        RunOptions o = on(p, load);
        o.extra_args = {"--shot-at", "5:"};
        expect_run({"--shot-at 5:", o, 2, {n + ": --shot-at takes N:FILE.png, not '5:'\n"}});
    }
}

// What a user's game folder holds: each entry's kind and bytes (a link: its
// target), by name.
using Folder = std::map<std::string, std::string>;
Folder folder_of(const std::string& dir) {
    Folder f;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink()) f[name] = "link " + fs::read_symlink(e.path()).string();
        else if (e.is_directory()) f[name] = "folder";
        else f[name] = as_string(vrk_test::read_file_bytes(e.path().string()));
    }
    return f;
}

// The game folder as a user has it: set up by a first run of the program
// (`p`), then `put` adds or changes the user's files; `read_only` then takes
// the write permission from the folder and everything in it (chmod -R a-w).
// The programs go by the permission bits, so this holds for the superuser
// too. `kept` (when given) receives what the folder held: the check's
// reference that nothing in it changed.
std::function<void(const std::string&)> user_folder(Program p, std::function<void(const std::string&)> put,
                                                     bool read_only, std::shared_ptr<Folder> kept = nullptr) {
    return [=](const std::string& d) {
        vrk_test::run_raw({"--headless", "--dir", d, "--stop-ms", "1"}, vrk_test::program_exe(p));
        if (put) put(d);
        if (kept) *kept = folder_of(d);
        if (!read_only) return;
        const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        for (const auto& e : fs::recursive_directory_iterator(d))
            if (!e.is_symlink()) fs::permissions(e.path(), write, fs::perm_options::remove);
        fs::permissions(d, write, fs::perm_options::remove);
    };
}

// A read-only game folder is a write-protected disk: what the programs read
// from it works in both builds (saved games, demos, the loading pictures and
// the launchers' prompt), and a save opens its slot screen and ends with the
// line of a save that did not happen. Saves the machine refuses for their
// names or for what their file is say so too. Program files cut short are
// written afresh; a program of the other build is named. Nothing else in the
// folder changes.
TEST(HostHostile, ReadOnlyFoldersRefusedSlotsAndProgramFilesOfTheUser) {
    const Program both[] = {Program::cga, Program::herc};
    std::map<Program, long long> t5, t26;
    std::map<Program, std::string> image;  // a saved game of each build, at the end of its pass 40
    std::map<Program, std::string> stub;   // the program file of the game, as the host writes it
    for (Program p : both) {
        t5[p] = ms_at_pass(5, "COMBAT PILOT", p);
        t26[p] = ms_at_pass(26, "PRODUCE DEMO PILOT", p);
        RunOptions o;
        o.program = p;
        o.stop_pass = 40;
        o.dump = true;
        const RunResult r = vrk_test::run_headless(o);
        ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
        ASSERT_EQ(r.value("frame_counter"), 40);
        image[p] = as_string(vrk_test::read_file_bytes(r.dump_path));
        stub[p] = as_string(vrk_test::read_file_bytes(r.game_dir + (p == Program::cga ? "/VRK_C.EXE" : "/VRK_H.EXE")));
    }
    const std::string save_list = builtin_list("GAME    .DAT");
    const char* const game[] = {"VRK_C.EXE", "VRK_H.EXE"};
    auto game_file = [&](Program p) { return std::string(game[p == Program::herc]); };
    auto keys_load = [&](Program p) {
        return "p5 Ctrl down\np5 L down\n" + at(t5[p] + 300, "L up") + at(t5[p] + 300, "Ctrl up") +
               at(t5[p] + 500, "Enter tap");
    };
    std::vector<Hostile> cases;
    // A slot list put out of reach: a folder or a link in its place, or no
    // read permission left (the permission bits decide, for the superuser too).
    auto list_folder = [](std::string list) {
        return [=](const std::string& d) {
            fs::remove(d + "/" + list);
            fs::create_directory(d + "/" + list);
        };
    };
    auto list_link = [](std::string list) {
        return [=](const std::string& d) {
            put_file(d, "../OUTSIDE.DAT", "keep");
            fs::remove(d + "/" + list);
            fs::create_symlink("../OUTSIDE.DAT", d + "/" + list);
        };
    };
    auto list_unreadable = [](std::string list) {
        return [=](const std::string& d) {
            fs::permissions(d + "/" + list, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                            fs::perm_options::remove);
        };
    };
    // A PRODUCE DEMO flight in place of Ctrl+S: it ends with Esc, then
    // Enter twice, as for slot 1, saves the demo.
    auto demo_save = [&](RunOptions& o, Program p) {
        o.menu = "PRODUCE DEMO PILOT";
        o.keys = "p3 P down\np8 P up\np25 Esc down\np26 Esc up\n" + at(t26[p] + 500, "Enter tap") +
                 at(t26[p] + 900, "Enter tap");
        o.stop_pass = -1;
        o.stop_ms = t26[p] + 2000;
    };
    auto unchanged = [](std::shared_ptr<Folder> kept, std::function<void(const RunResult&)> more = nullptr) {
        return [=](const RunResult& r) {
            EXPECT_EQ(folder_of(r.game_dir), *kept) << "the folder changed";
            if (more) more(r);
        };
    };

    for (Program p : both) {
        const char* name = vrk_test::program_name(p);
        const std::string n = name;
        // Loads of a saved game and of a demo.
        {
            auto kept = std::make_shared<Folder>();
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(p, [&, p](const std::string& d) { put_file(d, "GAME.DAT", image[p]); }, true, kept);
            o.keys = keys_load(p);
            o.stop_pass = 6;
            cases.push_back({"a saved game loaded from a read-only folder", o, 0, {},
                             unchanged(kept, [](const RunResult& r) { EXPECT_EQ(r.value("frame_counter"), 41); })});
        }
        {
            std::string demo(3000, '\0');
            const unsigned char records[] = {2, 0, 24, 0, 0xFF, 20, 0, 24, 0, 0, 21, 0, 0x2C, 0, 0};
            demo.replace(0, sizeof records, reinterpret_cast<const char*>(records), sizeof records);
            auto kept = std::make_shared<Folder>();
            RunOptions o = demo_playback({}, 22, p);
            o.prepare = user_folder(p, [demo](const std::string& d) { put_file(d, "DEMO.DAT", demo); }, true, kept);
            o.dump = false;
            cases.push_back({"a demo played from a read-only folder", o, 0, {}, unchanged(kept, [](const RunResult& r) {
                                 EXPECT_EQ(r.value("demo_playing"), 255);
                                 EXPECT_GT(r.value("throttle"), 0);  // P held from frame 2 to 20
                             })});
        }
        // The loading picture, the launcher's, and its prompt for the game
        // disk when the game is nowhere (its name in the folder is a folder,
        // the disk in A: holds no game).
        const std::string title = p == Program::cga ? "TITLE_C.EXE" : "TITLE_H.EXE";
        const std::string launch = p == Program::cga ? "LAUNCH_C.EXE" : "LAUNCH_H.EXE";
        {
            auto kept = std::make_shared<Folder>();
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(p, nullptr, true, kept);
            o.menu = "";
            o.stop_ms = 3000;
            o.shot = true;
            o.extra_args = {"--run", title};
            cases.push_back({"the loading picture from a read-only folder", o, 0, {},
                             unchanged(kept, [](const RunResult& r) { EXPECT_GT(lit_pixels(r.shot_path), 10000); })});
            o.extra_args = {"--run", title, "--run", launch};
            cases.push_back({"the launcher in a read-only folder", o, 0, {}, unchanged(kept, [](const RunResult& r) {
                                 EXPECT_EQ(r.value("launch_loading_shows"), 1);
                                 EXPECT_EQ(r.value("in_menus"), 1);  // the game runs
                             })});
            auto kept2 = std::make_shared<Folder>();
            o.prepare = [=](const std::string& d) {
                const std::string disk = d + "/../disk_a";
                fs::create_directory(disk);
                user_folder(p, [=](const std::string& g) {
                    fs::remove(g + "/" + game_file(p));
                    fs::create_directory(g + "/" + game_file(p));
                }, true, kept2)(d);
                fs::permissions(disk, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            };
            o.extra_args.insert(o.extra_args.end(), {"--drive-a", "{dir}/../disk_a"});
            cases.push_back({"the launcher's disk prompt with a read-only disk in A:", o, 0, {},
                             unchanged(kept2, [](const RunResult& r) {
                                 EXPECT_GE(r.value("launch_prompt_shows"), 1);
                                 EXPECT_GT(lit_pixels(r.shot_path), 10000);
                             })});
            // The disk in A: holds a file under the game's name: one that is
            // no copy of its program file is refused and named as the disk's
            // (the host never writes a floppy); a copy starts the game.
            for (bool copy : {false, true}) {
                RunOptions f = o;
                f.prepare = [=, &stub](const std::string& d) {
                    const std::string disk = d + "/../disk_a";
                    fs::create_directory(disk);
                    put_file(disk, game_file(p), copy ? stub[p] : "not a program");
                    user_folder(p, [=](const std::string& g) {
                        fs::remove(g + "/" + game_file(p));
                        fs::create_directory(g + "/" + game_file(p));
                    }, false)(d);
                };
                const std::string kept_bytes = copy ? stub[p] : "not a program";
                auto disk_kept = [=](const RunResult& r) {
                    EXPECT_EQ(vrk_test::read_text(r.dir + "/disk_a/" + game_file(p)), kept_bytes);
                };
                if (copy)
                    cases.push_back({"a copy of the game's program file in A:", f, 0, {}, [=](const RunResult& r) {
                                         disk_kept(r);
                                         EXPECT_EQ(r.value("in_menus"), 1);  // the game runs
                                     }});
                else
                    cases.push_back({"a file under the game's name in A:", f, 1,
                                     {n + ": " + launch + " cannot load " + game_file(p) +
                                      " from {dir}/../disk_a: not a valid executable (DOS error 0Bh); {dir}/../disk_a/" +
                                      game_file(p) + " on the disk in A: is no copy of the program file " + n +
                                      " writes into its game folder: copy that file onto the disk, or remove it\n"},
                                     disk_kept});
            }
        }
        // Saves into a read-only folder: over an earlier file, and a new one.
        for (bool earlier : {true, false}) {
            auto kept = std::make_shared<Folder>();
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(p, [=](const std::string& d) {
                if (earlier) put_file(d, "GAME.DAT", std::string(65535, 'S'));
            }, true, kept);
            o.keys = save_keys(t5[p]);
            o.stop_pass = 20;
            cases.push_back({earlier ? "a save over a file in a read-only folder" : "a new save in a read-only folder", o,
                             0,
                             {n + ": could not save {dir}/GAME.DAT (" +
                              (earlier ? "the file is read-only" : "the folder is read-only") + ")"},
                             unchanged(kept, [](const RunResult& r) { EXPECT_EQ(r.value("passes"), 20); })});
        }
        // Slots the machine refuses for their names, and for what their file
        // is: each is a save that did not happen, and says why.
        const struct {
            const char* slot;
            std::string says;
        } refused[] = {
            {"CON     .DAT", "{dir}/CON.DAT (CON is a DOS device)"},
            {"nul     .dat", "{dir}/NUL.DAT (NUL is a DOS device)"},
            {"AUX     .DAT", "{dir}/AUX.DAT (AUX is a DOS device)"},
            {"PRN     .DAT", "{dir}/PRN.DAT (PRN is a DOS device)"},
            {"COM1    .DAT", "{dir}/COM1.DAT (COM1 is a DOS device)"},
            {"LPT1    .DAT", "{dir}/LPT1.DAT (LPT1 is a DOS device)"},
            {"CLOCK$  .DAT", "{dir}/CLOCK$.DAT (CLOCK$ is a DOS device)"},
            {"        .DAT", "{dir}/        .DAT (the name is all blanks)"},
            {"G\\AME   .DAT", "{dir}/G\\AME.DAT (DOS takes no '\\' in a file name)"},
            {"G:ME    .DAT", "{dir}/G:ME.DAT (DOS takes no ':' in a file name)"},
            {"G*ME    .DAT", "{dir}/G*ME.DAT (DOS takes no '*' in a file name)"},
        };
        for (const auto& c : refused) {
            auto kept = std::make_shared<Folder>();
            RunOptions o;
            o.program = p;
            const std::string slot = c.slot;
            o.prepare = user_folder(p, [=](const std::string& d) { put_file(d, "SAVELIST.DAT", builtin_list(slot.c_str())); },
                                    false, kept);
            o.keys = save_keys(t5[p]);
            o.stop_pass = 20;
            cases.push_back({"a slot named " + slot, o, 0, {n + ": could not save " + c.says}, unchanged(kept)});
        }
        const struct {
            const char* what;
            std::function<void(const std::string&)> make;
            const char* file;  // the entry in the game folder that has the slot's name
            const char* says;
            bool outside = false;  // the link leads to ../OUTSIDE.DAT, which must keep its text
            bool demo = false;     // the save of a recorded demo at the end of a PRODUCE DEMO flight, not Ctrl+S
        } taken[] = {
            {"a slot whose file is a folder", [](const std::string& d) { fs::create_directory(d + "/GAME.DAT"); },
             "GAME.DAT", "a folder has that name"},
            {"a slot whose file is a link",
             [](const std::string& d) {
                 put_file(d, "../OUTSIDE.DAT", "keep");
                 fs::create_symlink("../OUTSIDE.DAT", d + "/GAME.DAT");
             },
             "GAME.DAT", "a link has that name", true},
            {"a slot whose file is a dangling link",
             [](const std::string& d) { fs::create_symlink("../NOWHERE.DAT", d + "/game.dat"); }, "game.dat",
             "a link has that name"},
            // A save needs its slot list: without it no slot screen opens.
            {"a game slot list that is a folder", list_folder("SAVELIST.DAT"), "SAVELIST.DAT", "a folder has that name"},
            {"a game slot list that is a link", list_link("SAVELIST.DAT"), "SAVELIST.DAT", "a link has that name", true},
            {"a game slot list that cannot be read", list_unreadable("SAVELIST.DAT"), "SAVELIST.DAT",
             "the file is not readable"},
            {"a demo slot list that is a folder", list_folder("DEMOLIST.DAT"), "DEMOLIST.DAT", "a folder has that name",
             false, true},
            {"a demo slot list that is a link", list_link("DEMOLIST.DAT"), "DEMOLIST.DAT", "a link has that name", true,
             true},
            {"a demo slot list that cannot be read", list_unreadable("DEMOLIST.DAT"), "DEMOLIST.DAT",
             "the file is not readable", false, true},
        };
        for (const auto& c : taken) {
            auto kept = std::make_shared<Folder>();
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(p, c.make, false, kept);
            o.keys = save_keys(t5[p]);
            o.stop_pass = 20;
            if (c.demo) demo_save(o, p);
            cases.push_back({c.what, o, 0, {n + ": could not save {dir}/" + c.file + " (" + c.says + ")"},
                             unchanged(kept, [outside = c.outside, demo = c.demo](const RunResult& r) {
                                 EXPECT_EQ(r.value("in_menus"), demo ? 1 : 0);  // the game goes on
                                 if (!demo) {
                                     EXPECT_EQ(r.value("passes"), 20);
                                 }
                                 if (outside) {
                                     ASSERT_TRUE(vrk_test::file_exists(r.dir + "/OUTSIDE.DAT"));
                                     EXPECT_EQ(vrk_test::read_text(r.dir + "/OUTSIDE.DAT"), "keep");
                                 }
                                 EXPECT_FALSE(vrk_test::file_exists(r.dir + "/NOWHERE.DAT"));
                             })});
        }
        // A slot list that is read-only in a folder that is not: the slot
        // file is saved (over the earlier one, or beside it under the slot's
        // new name), the list and any earlier file of another name stay, and
        // a second line says which file was saved and that the list was not.
        const struct {
            const char* what;
            const char* list;     // the read-only list
            const char* earlier;  // the earlier slot file, slot 1's in the list
            const char* saved;    // the file the save writes
            bool demo;            // the save of a recorded demo at the end of a PRODUCE DEMO flight
        } unlisted[] = {
            {"a save into slot 1 with its slot list read-only", "SAVELIST.DAT", "GAME.DAT", "GAME.DAT", false},
            {"a save renamed by a letter with its slot list read-only", "SAVELIST.DAT", "GAME.DAT", "HAME.DAT",
             false},
            {"a demo saved with its slot list read-only", "DEMOLIST.DAT", "DEMO.DAT", "DEMO.DAT", true},
        };
        for (const auto& c : unlisted) {
            const std::string list = c.list, earlier_file = c.earlier, saved = c.saved;
            const bool renamed = earlier_file != saved;
            const std::string earlier(c.demo ? 3000 : 65535, 'E');
            auto kept = std::make_shared<Folder>();
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(p, [=](const std::string& d) {
                put_file(d, earlier_file, earlier);
                fs::permissions(d + "/" + list, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            }, false, kept);
            if (c.demo) {
                demo_save(o, p);
            } else {  // Ctrl+S, Enter on slot 1, Up for the next letter when renamed, Enter
                o.keys = "p5 Ctrl down\np5 S down\n" + at(t5[p] + 300, "S up") + at(t5[p] + 300, "Ctrl up") +
                         at(t5[p] + 500, "Enter tap") + (renamed ? at(t5[p] + 700, "Up tap") : "") +
                         at(t5[p] + 900, "Enter tap");
                o.stop_pass = 20;
            }
            cases.push_back(
                {c.what, o, 0,
                 {n + ": could not save {dir}/" + list +
                      " (the file is read-only); any earlier file of that name is kept\n" + n + ": saved {dir}/" + saved +
                      ", but not {dir}/" + list + ": the slot list still names the slots as before" +
                      (renamed ? " (slot 1: " + earlier_file + ")" : "") + "\n"},
                 [=, demo = c.demo](const RunResult& r) {
                     EXPECT_EQ(r.value("in_menus"), demo ? 1 : 0);  // the game goes on
                     Folder now = folder_of(r.game_dir), was = *kept;
                     ASSERT_EQ(now.count(saved), 1u);
                     EXPECT_EQ(now[saved].size(), demo ? 3000u : 65535u);
                     EXPECT_NE(now[saved], earlier);
                     now.erase(saved);
                     was.erase(saved);
                     EXPECT_EQ(now, was) << "besides the slot file, the folder changed";
                     if (renamed) {
                         EXPECT_EQ(now[earlier_file], earlier);
                     }
                 }});
        }
        // The game's program file cut short (empty, part of the one the host
        // writes, part of an earlier version's) is written afresh; the user's
        // own file of that name is left, and its refusal names it.
        std::string old_stub(105, '\0');
        old_stub.replace(0, 2, "MZ");
        old_stub.replace(0x20, 9, std::string("VRK-PROG\0", 9));
        old_stub.replace(0x29, 9, game_file(p));
        const struct {
            const char* what;
            std::string bytes;
        } cut[] = {{"an empty game program file", ""},
                   {"a cut-short game program file", stub[p].substr(0, 40)},
                   {"a cut-short program file of an earlier version", old_stub.substr(0, 50)}};
        for (const auto& c : cut) {
            RunOptions o;
            o.program = p;
            const std::string bytes = c.bytes, file = game_file(p);
            o.prepare = user_folder(p, [=](const std::string& d) { put_file(d, file, bytes); }, false);
            o.stop_pass = 3;
            cases.push_back({c.what, o, 0, {}, [=, &stub](const RunResult& r) {
                                 EXPECT_EQ(r.value("passes"), 3);
                                 EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/" + file)), stub[p]);
                             }});
        }
        {
            RunOptions o;
            o.program = p;
            const std::string file = game_file(p);
            o.prepare = user_folder(p, [=](const std::string& d) { put_file(d, file, "MZ the user's own"); }, false);
            o.stop_pass = 3;
            cases.push_back({"the user's own file under the game's name", o, 1,
                             {n + ": cannot load " + file + " from {dir}: not a valid executable (DOS error 0Bh); {dir}/" +
                              file + " is not the program file " + n + " writes: remove it to have it written afresh"},
                             [=](const RunResult& r) {
                                 EXPECT_EQ(vrk_test::read_text(r.game_dir + "/" + file), "MZ the user's own");
                             }});
        }
        // vrk-herc's resident programs: one empty or cut short by a byte is
        // written afresh; the user's own file of that name is left and named.
        if (p == Program::herc) {
            auto whole = std::make_shared<std::map<std::string, std::string>>();
            auto resident = [=](const char* file, std::function<std::string(const std::string&)> made) {
                RunOptions o;
                o.program = p;
                o.prepare = user_folder(p, [=](const std::string& d) {
                    (*whole)[file] = as_string(vrk_test::read_file_bytes(d + "/" + file));
                    put_file(d, file, made((*whole)[file]));
                }, false);
                o.stop_pass = 3;
                return o;
            };
            for (const char* file : {"RES_COCK.EXE", "RES_MENU.EXE", "RES_DONE.EXE"}) {
                const std::string f = file;
                auto renewed = [=](const RunResult& r) {
                    EXPECT_EQ(r.value("passes"), 3);
                    EXPECT_EQ((*whole)[f].size(), 32864u);
                    EXPECT_EQ(as_string(vrk_test::read_file_bytes(r.game_dir + "/" + f)), (*whole)[f]);
                };
                cases.push_back({"an empty " + f, resident(file, [](const std::string&) { return std::string(); }), 0,
                                 {}, renewed});
                cases.push_back({f + " cut short by a byte",
                                 resident(file, [](const std::string& w) { return w.substr(0, w.size() - 1); }), 0, {},
                                 renewed});
                cases.push_back({"the user's own file under " + f,
                                 resident(file, [](const std::string&) { return std::string("MZ the user's own"); }), 1,
                                 {n + ": cannot load " + f + " from {dir}: not a valid executable (DOS error 0Bh); {dir}/" +
                                  f + " is not the program file " + n + " writes: remove it to have it written afresh\n"},
                                 [=](const RunResult& r) {
                                     EXPECT_EQ(vrk_test::read_text(r.game_dir + "/" + f), "MZ the user's own");
                                 }});
            }
        } else {
            // vrk-cga runs vrk-herc's resident programs of a shared folder; a
            // damaged one is named as vrk-herc's to write.
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(Program::herc, [](const std::string& d) { put_file(d, "RES_MENU.EXE", ""); }, false);
            o.menu = "";
            o.stop_ms = 3000;
            o.extra_args = {"--run", "RES_MENU.EXE"};
            cases.push_back({"vrk-herc's resident program emptied", o, 1,
                             {"vrk-cga: cannot load RES_MENU.EXE from {dir}: not a valid executable (DOS error 0Bh); "
                              "{dir}/RES_MENU.EXE is not the program file vrk-herc writes: remove it and start vrk-herc "
                              "with this game folder to have it written afresh\n"},
                             [](const RunResult& r) { EXPECT_EQ(vrk_test::read_text(r.game_dir + "/RES_MENU.EXE"), ""); }});
        }
        // A program file whose name a folder, a link or a dangling link has:
        // the load gives that reason, with DOS's code, and the link is not
        // followed. vrk-herc's first program is RES_COCK.EXE, its game comes
        // last.
        const struct {
            const char* what;
            const char* says;
            std::function<void(const std::string& d, const std::string& file)> make;
        } not_a_file[] = {
            {"a folder", "a folder has that name",
             [](const std::string& d, const std::string& f) {
                 fs::remove(d + "/" + f);
                 fs::create_directory(d + "/" + f);
             }},
            {"a link", "a link has that name",
             [](const std::string& d, const std::string& f) {
                 fs::rename(d + "/" + f, d + "/../OUTSIDE.EXE");
                 fs::create_symlink("../OUTSIDE.EXE", d + "/" + f);
             }},
            {"a dangling link", "a link has that name",
             [](const std::string& d, const std::string& f) {
                 fs::remove(d + "/" + f);
                 fs::create_symlink("../NOWHERE.EXE", d + "/" + f);
             }},
        };
        const std::vector<std::string> program_files =
            p == Program::cga ? std::vector<std::string>{"VRK_C.EXE"} : std::vector<std::string>{"RES_COCK.EXE", "VRK_H.EXE"};
        for (const auto& c : not_a_file)
            for (const std::string& file : program_files) {
                auto kept = std::make_shared<Folder>();
                RunOptions o;
                o.program = p;
                o.prepare = user_folder(p, [=](const std::string& d) { c.make(d, file); }, false, kept);
                o.menu = "";
                o.stop_ms = 3000;
                cases.push_back({std::string(c.what) + " named " + file, o, 1,
                                 {n + ": cannot load " + file + " from {dir}: " + c.says + " (DOS error 2)\n"},
                                 unchanged(kept, [](const RunResult& r) {
                                     EXPECT_EQ(r.word("run_end"), "load_failed");
                                     EXPECT_FALSE(vrk_test::file_exists(r.dir + "/NOWHERE.EXE"));
                                 })});
            }
        // The launcher's game a link on C: or on the disk in A: (C: then has a
        // folder of its name): the launcher finds no game and shows its disk
        // prompt; a line says why that link is no game.
        for (bool on_floppy : {false, true}) {
            RunOptions o;
            o.program = p;
            o.prepare = [=, &stub](const std::string& d) {
                const std::string disk = d + "/../disk_a";
                fs::create_directory(disk);
                put_file(d, "../copy.exe", stub[p]);
                user_folder(p, [=](const std::string& g) {
                    fs::remove(g + "/" + game_file(p));
                    if (on_floppy) fs::create_directory(g + "/" + game_file(p));
                    fs::create_symlink("../copy.exe", (on_floppy ? disk : g) + "/" + game_file(p));
                }, false)(d);
            };
            o.menu = "";
            o.stop_ms = 3000;
            o.extra_args = {"--run", title, "--run", launch, "--drive-a", "{dir}/../disk_a"};
            const std::string link = on_floppy ? "{dir}/../disk_a/" + game_file(p) : "{dir}/" + game_file(p);
            cases.push_back({on_floppy ? "the launcher's game a link on the disk in A:" : "the launcher's game a link on C:",
                             o, 0, {n + ": cannot open " + link + " (a link has that name)\n"}, [](const RunResult& r) {
                                 EXPECT_GE(r.value("launch_prompt_shows"), 1);
                                 EXPECT_EQ(r.value("in_menus"), 0);
                             }});
        }
        // A game folder its owner may write and enter but not list (mode
        // 0300): no file is known to be there or not, so none is written (the
        // player's slot list stays, and a link of its name leads nowhere it
        // writes), and the run ends with the reason. The superuser lists any
        // folder: the run is that of the folder's owner, without privileges.
        if (geteuid() == 0 && vrk_test::file_exists("/usr/bin/setpriv"))
            for (bool list_link : {false, true}) {
                auto kept = std::make_shared<Folder>();
                RunOptions o;
                o.program = p;
                o.prepare = user_folder(p, [=](const std::string& d) {
                    fs::remove(d + "/SAVELIST.DAT");
                    if (list_link) {
                        put_file(d, "../OUTSIDE.DAT", "keep");
                        fs::create_symlink("../OUTSIDE.DAT", d + "/SAVELIST.DAT");
                    } else {
                        put_file(d, "SAVELIST.DAT", builtin_list("HAME    .DAT"));
                    }
                }, false, kept);
                o.menu = "";
                o.stop_ms = 100;
                o.shell = "chown -R 65534:65534 {tmp}; chmod 0300 {tmp}/game; "
                          "setpriv --reuid=65534 --regid=65534 --clear-groups {run}";
                cases.push_back({list_link ? "a game folder that cannot be listed, its slot list a link"
                                           : "a game folder that cannot be listed",
                                 o, 1, {n + ": cannot list the game folder {dir}: Permission denied\n"},
                                 unchanged(kept, [list_link](const RunResult& r) {
                                     if (list_link) {
                                         EXPECT_EQ(vrk_test::read_text(r.dir + "/OUTSIDE.DAT"), "keep");
                                     }
                                 })});
            }
        // A folder shared by both builds: the other build's program is there,
        // and named.
        {
            const Program other = p == Program::cga ? Program::herc : Program::cga;
            const std::string other_title = other == Program::cga ? "TITLE_C.EXE" : "TITLE_H.EXE";
            RunOptions o;
            o.program = p;
            o.prepare = user_folder(other, nullptr, false);
            o.menu = "";
            o.stop_ms = 3000;
            o.extra_args = {"--run", other_title};
            cases.push_back({"the other build's program", o, 1,
                             {n + ": cannot load " + other_title + " from {dir}: not a valid executable (DOS error 0Bh); it is " +
                              vrk_test::program_name(other) + "'s " + other_title + ", not a program of " + n},
                             [](const RunResult& r) { EXPECT_EQ(r.word("run_end"), "load_failed"); }});
        }
    }
    for (const Hostile& c : cases) expect_run(c);
}

// The command line belongs to its build: vrk-herc has no --ega and names its
// own programs.
TEST(HostHostile, EachProgramTakesItsOwnOptions) {
    const std::string herc = vrk_test::program_exe(Program::herc);
    const RunResult ega = vrk_test::run_raw({"--headless", "--ega", "--stop-ms", "100"}, herc);
    EXPECT_EQ(ega.exit_status, 2) << ega.stderr_text;
    EXPECT_EQ(ega.stderr_text.rfind("vrk-herc: --ega belongs to vrk-cga", 0), 0u) << ega.stderr_text;
    const RunResult help = vrk_test::run_raw({"--help"}, herc);
    EXPECT_EQ(help.stdout_text.find("--ega"), std::string::npos) << help.stdout_text;
    EXPECT_NE(vrk_test::run_raw({"--help"}).stdout_text.find("[--ega]"), std::string::npos);
    const RunResult run = vrk_test::run_raw({"--headless", "--run", "A:X.EXE"}, herc);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.stderr_text.find("(like LAUNCH_H.EXE)"), std::string::npos) << run.stderr_text;
}

// With no display at all, SDL would fall back to a driver that draws
// nowhere: the program says so and ends instead of running unseen.
TEST(HostHostile, NoDisplayAtAllEndsWithAPointerToHeadless) {
    for (Program p : {Program::cga, Program::herc}) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        const RunResult r = vrk_test::run_raw({"--mute", "--dir", "/nonexistent-vrk-dir/never-created"},
                                              vrk_test::program_exe(p));
        EXPECT_EQ(r.exit_status, 1) << r.stderr_text;
        EXPECT_EQ(r.stderr_text.rfind(std::string(vrk_test::program_name(p)) + ": no display available", 0), 0u)
            << r.stderr_text;
        EXPECT_NE(r.stderr_text.find("--headless"), std::string::npos) << r.stderr_text;
    }
}

}  // namespace
