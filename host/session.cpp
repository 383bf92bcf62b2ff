/*
 * Prepares and runs a session: it chooses the game folder, fills it with the files a build needs,
 * turns the options into a machine configuration and runs the build's programs in order.
 * machine_config makes the folder it is given drive C. run_program turns the exceptions that end a
 * run into RunEnd values.
 */
#include "host/session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

bool prepare_game_dir(const std::string& dir, const BuildInfo& build, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The folder itself is tested, not the earlier error code, so an existing folder passes.
    if (!fs::is_directory(dir, ec)) {
        error = "cannot create the game folder " + dir;
        return false;
    }
    for (const auto& [name, entry] : build.programs) {
        (void)entry;
        // A file already present is kept as it is.
        if (fs::exists(fs::path(dir) / name, ec)) continue;
        if (!pc::write_program_file(dir, name, name)) {
            error = "cannot write " + name + " into " + dir;
            return false;
        }
    }
    for (const auto& [name, bytes] : build.files) {
        bool taken = false;
        // Both a path found and a name reported as taken mean the file is not written.
        if (!pc::find_host_file(dir, name, &taken).empty() || taken) continue;
        std::FILE* f = std::fopen((fs::path(dir) / name).string().c_str(), "wb");
        bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose stands left of the && so that it runs even after a short write. Its result counts
        // because buffered bytes may fail only when flushed.
        if (f) ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            error = "cannot write " + name + " into " + dir;
            return false;
        }
    }
    return true;
}

pc::Machine::Config machine_config(const HostOptions& opts, const BuildInfo& build, const std::string& dir) {
    pc::Machine::Config c;
    c.adapter = build.adapter;
    // The EGA option changes only a CGA build; another adapter stays as built.
    if (opts.ega && c.adapter == pc::Adapter::cga) c.adapter = pc::Adapter::cga_ega;
    if (opts.speed == Speed::max) {
        c.min_timed_section_ns = 0;
        c.compute_costs = false;
    }
    c.drive_c = dir;
    c.drive_a = opts.drive_a;
    c.drive_b = opts.drive_b;
    c.joystick_connected = opts.joystick;
    return c;
}

RunEnd run_program(pc::Machine& m, const BuildInfo& build, std::string* failed_file) {
    for (const auto& [name, entry] : build.programs) m.add_program(name, entry);
    auto run = [&](const std::string& file) {
        if (m.exec(file)) return true;
        if (failed_file) *failed_file = file;
        return false;
    };
    // An exception leaves the whole sequence: if the start program throws MachineReset, no
    // then_run program is started.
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

}  // namespace host
