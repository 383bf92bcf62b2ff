#include "host/session.h"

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
    if (xdg && *xdg == '/') return std::string(xdg) + "/vrk";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/vrk";
    return (fs::current_path() / "vrk-data").string();
}

namespace {

// Whether the file at `path` is a program file of an earlier version: one
// that names the same program with other bytes (another memory request).
bool older_program_file(const std::string& path, const std::string& program, const std::vector<std::uint8_t>& now) {
    std::vector<std::uint8_t> old(now.size() + 1);  // a longer file is no copy of `now`
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    old.resize(std::fread(old.data(), 1, old.size(), f));
    std::fclose(f);
    return old != now && pc::program_file_program(old) == program;
}

// Writes a file of the game disk that is absent, or (`program`) a program
// file of an earlier version; false with a message when it cannot be
// written whole.
bool put_file(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes, bool program,
              std::string& error) {
    bool taken = false;
    std::string path = pc::find_host_file(dir, name, &taken);
    if (taken) return true;  // a folder or link of that name is the user's
    if (path.empty())
        path = (fs::path(dir) / name).string();
    else if (!program || !older_program_file(path, name, bytes))
        return true;
    return write_output(path, bytes.data(), bytes.size(), error);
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
        if (!put_file(dir, p.file, pc::program_file_bytes(p.file, p.memory_paras), true, error)) return false;
    for (const auto& [name, bytes] : build.files)
        if (!put_file(dir, name, bytes, false, error)) return false;
    return true;
}

std::string load_failure_text(const std::string& file, const std::string& dir, std::uint16_t dos_error) {
    std::string why;
    switch (dos_error) {
        case 0x02: why = "file not found (DOS error 2)"; break;
        case 0x08: why = "not enough memory (DOS error 8)"; break;
        case 0x0B: why = "not a valid executable (DOS error 0Bh)"; break;
        case 0x15: why = "drive not ready (DOS error 15h)"; break;
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "%Xh", dos_error);
            why = std::string("DOS error ") + code;
        }
    }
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

RunEnd run_program(pc::Machine& m, const BuildInfo& build, std::string* failed_file) {
    for (const BuildInfo::Program& p : build.programs) m.add_program(p.file, p.entry);
    auto run = [&](const std::string& file) {
        if (m.exec(file)) return true;
        if (failed_file) *failed_file = file;
        return false;
    };
    try {
        if (!run(build.start_program)) return RunEnd::load_failed;
        for (const std::string& file : build.then_run)
            if (!run(file)) return RunEnd::load_failed;
    } catch (const pc::RunStopped&) {
        return RunEnd::stopped;
    } catch (const pc::MachineReset&) {
        return RunEnd::reset;
    } catch (const pc::ProgramExit&) {
        return RunEnd::program_ended;
    }
    return RunEnd::program_ended;
}

RunOutcome run_outcome(const pc::Machine& m, RunEnd end, const std::string& failed_file, const std::string& dir) {
    RunOutcome out;
    out.end = end;
    if (const pc::Machine::RefusedLoad* r = m.refused_load())
        out.messages.push_back(r->by + " " + load_failure_text(r->file, r->folder, r->error));
    if (end == RunEnd::load_failed) out.messages.push_back(load_failure_text(failed_file, dir, m.last_load_error()));
    if (!out.messages.empty())
        out.end = RunEnd::load_failed;
    else if (!m.stopped_program().empty())
        out.end = RunEnd::program_stopped;  // its message came when it was stopped
    return out;
}

}  // namespace host
