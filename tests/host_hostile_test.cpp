// What a hostile user tries on either host program, run as the README's user
// would: file-size limits, damaged or missing program files, memory filled
// with resident copies, options of the other build, slot names that are
// those of the slot lists. Each run ends with its status and a message that
// starts with the program's name, and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

// --run FILE `times` times, then --run THEN.
std::vector<std::string> runs(const char* file, int times, const char* then) {
    std::vector<std::string> args;
    for (int i = 0; i < times; ++i) args.insert(args.end(), {"--run", file});
    args.insert(args.end(), {"--run", then});
    return args;
}

struct Hostile {
    const char* what;
    RunOptions run;
    int status;
    std::vector<std::string> says;  // in stderr; {dir} stands for the game folder
    std::function<void(const RunResult&)> check = nullptr;
};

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
    std::string unknown_code = exe_header(1, 2, std::string("\x0F\x0B", 2));  // its entry: an opcode it lacks
    unknown_code[2] = static_cast<char>(unknown_code.size());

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
        {"code the small processor does not run", herc_with("RES_COCK.EXE", unknown_code), 0,
         {"vrk-herc: RES_COCK.EXE stopped at an instruction the machine does not run (0Fh"}},
        {"the launcher after 18 resident copies", herc_runs("RES_COCK.EXE", 18, "LAUNCH_H.EXE"), 1,
         {"vrk-herc: cannot load LAUNCH_H.EXE from {dir}: not enough memory (DOS error 8)"},
         [](const RunResult& r) { EXPECT_EQ(r.word("run_end"), "load_failed"); }},
        {"the game after seven resident copies", herc_runs("RES_MENU.EXE", 7, "VRK_H.EXE"), 1,
         {"vrk-herc: cannot load VRK_H.EXE from {dir}: not enough memory (DOS error 8)"}},
        {"the game after six resident copies", herc_runs("RES_MENU.EXE", 6, "VRK_H.EXE"), 0, {},
         [](const RunResult& r) { EXPECT_EQ(r.value("in_menus"), 1); }},
    };
    for (const Hostile& c : cases) {
        const char* program = vrk_test::program_name(c.run.program);
        const std::string what = std::string(program) + ", " + c.what;
        const RunResult r = vrk_test::run_headless(c.run);
        EXPECT_EQ(r.exit_status, c.status) << what << "\n" << r.stderr_text;
        for (std::string s : c.says) {
            if (const std::size_t at = s.find("{dir}"); at != std::string::npos) s.replace(at, 5, r.game_dir);
            EXPECT_NE(r.stderr_text.find(s), std::string::npos) << what << "\nwants: " << s << "\n" << r.stderr_text;
        }
        if (c.says.empty()) {
            EXPECT_EQ(r.stderr_text, "") << what;
        }
        expect_lines_named(r.stderr_text, program, what);
        EXPECT_EQ(hidden_files(r.game_dir), std::vector<std::string>{}) << what;
        EXPECT_EQ(hidden_files(r.dir), std::vector<std::string>{}) << what;
        if (c.check) c.check(r);
    }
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
