#include "host/session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/output_file.h"
#include "platform/dos_names.h"

namespace host {

namespace fs = std::filesystem;

std::string default_game_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as its specification asks; an empty one fails the
    // same test.
    if (xdg && *xdg == '/') return std::string(xdg) + "/vrk";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/vrk";
    return (fs::current_path() / "vrk-data").string();
}

namespace {

// The first `n` bytes of a file; false when it cannot be read.
bool first_bytes(const std::string& path, std::size_t n, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.resize(n);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Whether the file at `path` is a program file the host wrote that is not
// the one it writes now: one of an earlier version (the same program, with
// another memory request), or one cut short by a write that died.
bool stale_program_file(const std::string& path, const std::string& program, const std::vector<std::uint8_t>& now) {
    std::vector<std::uint8_t> old;
    if (!first_bytes(path, now.size() + 1, old)) return false;  // a longer file is no copy of `now`
    return old != now && (pc::program_file_program(old) == program || pc::program_file_cut_short(old, now));
}

// Whether the file at `path` is `whole` cut short (empty included), as a
// write that died part way leaves it.
bool cut_short(const std::string& path, const std::vector<std::uint8_t>& whole) {
    std::vector<std::uint8_t> old;
    if (!first_bytes(path, whole.size(), old)) return false;
    return old.size() < whole.size() && std::equal(old.begin(), old.end(), whole.begin());
}

// What of a file of that name already in the game folder is written afresh.
enum class Renew {
    never,       // a data file: the user's
    stale,       // a program file of an earlier version or cut short
    cut_short,   // an executable cut short
};

// Writes a file of the game disk that is absent, or one `renew` says is
// to be written afresh; false with a message when it cannot be written
// whole, or when the folder cannot be listed (a file that is there is not
// known from one that is not, so none is written).
bool put_file(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes, Renew renew,
              std::string& error) {
    const pc::HostEntry e = pc::find_host_entry(dir, name);
    if (!e.failure.empty()) {
        error = "cannot list the game folder " + dir + ": " + e.failure;
        return false;
    }
    if (!e.taken.empty()) return true;  // a folder or link of that name is the user's
    std::string path = e.file;
    if (path.empty())
        path = (fs::path(dir) / name).string();
    else if (!(renew == Renew::stale && stale_program_file(path, name, bytes)) &&
             !(renew == Renew::cut_short && cut_short(path, bytes)))
        return true;
    return write_output(path, bytes.data(), bytes.size(), error, OutputFile::Target::folder_file);
}

}  // namespace

bool prepare_game_dir(const std::string& dir, const BuildInfo& build, std::string& error) {
    std::error_code made;
    fs::create_directories(dir, made);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = "cannot create the game folder " + dir + ": " +
                (made ? made.message() : std::string(std::strerror(ENOTDIR)));
        return false;
    }
    for (const BuildInfo::Program& p : build.programs)
        if (!put_file(dir, p.file, pc::program_file_bytes(p.file, p.memory_paras), Renew::stale, error)) return false;
    for (const auto& [name, bytes] : build.executables)
        if (!put_file(dir, name, bytes, Renew::cut_short, error)) return false;
    for (const auto& [name, bytes] : build.files)
        if (!put_file(dir, name, bytes, Renew::never, error)) return false;
    return true;
}

namespace {

// What a program file that is no valid executable here is, when it is one
// the user should know about: a program of the other build, or a file under
// the name of one of this build's programs or executables that is not the
// one it writes (left alone at start as the user's; on a floppy, which the
// host never writes, one that is no copy of it), or one under the name of
// an executable of the other build.
std::string refused_program_note(const std::string& file, const std::string& dir, char drive, const BuildInfo& build) {
    pc::DosName n;
    if (pc::parse_dos_path(file, 0, n) != pc::NameStatus::ok) return "";
    const std::string path = pc::find_host_entry(dir, n.name).file;
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !first_bytes(path, 1024, bytes)) return "";
    const std::string program = pc::program_file_program(bytes);
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::count(names.begin(), names.end(), name) != 0;
    };
    if (!program.empty() && listed(build.other_programs, program))
        return "; it is " + build.other_host + "'s " + program + ", not a program of " + build.host_name;
    std::vector<std::string> own;
    for (const BuildInfo::Program& p : build.programs) own.push_back(p.file);
    for (const auto& f : build.executables) own.push_back(f.first);
    if (listed(own, n.name)) {
        if (drive != 'C')
            return "; " + path + " on the disk in " + drive + ": is no copy of the program file " + build.host_name +
                   " writes into its game folder: copy that file onto the disk, or remove it";
        return "; " + path + " is not the program file " + build.host_name + " writes: remove it to have it written afresh";
    }
    if (drive == 'C' && listed(build.other_executables, n.name))
        return "; " + path + " is not the program file " + build.other_host + " writes: remove it and start " +
               build.other_host + " with this game folder to have it written afresh";
    return "";
}

}  // namespace

std::string load_failure_text(const std::string& file, const std::string& dir, std::uint16_t dos_error,
                              const BuildInfo& build, char drive, const std::string& refusal) {
    // DOS's words and code, or in place of the words the reason something
    // else has the file's name.
    std::string words, code;
    switch (dos_error) {
        case 0x02: words = "file not found", code = "2"; break;
        case 0x05: words = "access denied", code = "5"; break;
        case 0x08: words = "not enough memory", code = "8"; break;
        case 0x0B: words = "not a valid executable", code = "0Bh"; break;
        case 0x15: words = "drive not ready", code = "15h"; break;
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%Xh", dos_error);
            code = hex;
        }
    }
    if (!refusal.empty()) words = refusal;
    std::string why = words.empty() ? "DOS error " + code : words + " (DOS error " + code + ")";
    if (dos_error == 0x0B) why += refused_program_note(file, dir, drive, build);
    return "cannot load " + file + " from " + dir + ": " + why;
}

pc::Machine::Config machine_config(const HostOptions& opts, const BuildInfo& build, const std::string& dir) {
    pc::Machine::Config c;
    c.adapter = build.adapter;
    if (opts.ega && c.adapter == pc::Adapter::cga) c.adapter = pc::Adapter::cga_ega;
    if (opts.speed == Speed::max) {
        c.min_timed_section_ns = 0;
        c.compute_costs = false;
    }
    c.drive_c = dir;
    c.drive_a = opts.drive_a;
    c.drive_b = opts.drive_b;
    c.joystick_connected = opts.joystick;
    c.message_name = build.host_name;
    return c;
}

RunEnd run_program(pc::Machine& m, const BuildInfo& build, std::string* failed_file, bool* none_ran) {
    for (const BuildInfo::Program& p : build.programs) m.add_program(p.file, p.entry);
    std::uint64_t stops_before = 0;  // of the program running last
    auto run = [&](const std::string& file) {
        stops_before = m.stopped_count();
        if (m.exec(file)) return true;
        if (failed_file) *failed_file = file;
        return false;
    };
    if (none_ran) *none_ran = false;
    try {
        if (!run(build.start_program)) {
            if (none_ran) *none_ran = true;
            return RunEnd::load_failed;
        }
        for (const std::string& file : build.then_run)
            if (!run(file)) return RunEnd::load_failed;
    } catch (const pc::RunStopped&) {
        return RunEnd::stopped;
    } catch (const pc::MachineReset&) {
        return RunEnd::reset;
    } catch (const pc::ProgramExit&) {
        return RunEnd::program_ended;
    }
    return m.stopped_count() > stops_before ? RunEnd::program_stopped : RunEnd::program_ended;
}

RunOutcome run_outcome(const pc::Machine& m, RunEnd end, const std::string& failed_file, const std::string& dir,
                       const BuildInfo& build) {
    RunOutcome out;
    out.end = end;
    if (const pc::Machine::RefusedLoad* r = m.refused_load())
        out.messages.push_back(r->by + " " + load_failure_text(r->file, r->folder, r->error, build, r->drive, r->why));
    if (end == RunEnd::load_failed)
        out.messages.push_back(
            load_failure_text(failed_file, dir, m.last_load_error(), build, 'C', m.last_load_refusal()));
    if (!out.messages.empty()) out.end = RunEnd::load_failed;
    out.program_stopped = m.stopped_count() > 0;  // its message came when it was stopped
    return out;
}

}  // namespace host
