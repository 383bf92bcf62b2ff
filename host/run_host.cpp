#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "host/build_info.h"
#include "host/command_line.h"
#include "host/headless_runner.h"
#include "host/session.h"
#include "host/window_runner.h"

namespace host {

namespace {

CommandLineBuild command_line_build(const BuildInfo& build) {
    CommandLineBuild c;
    c.host_name = build.host_name;
    c.has_ega = build.adapter == pc::Adapter::cga;
    c.example_program = build.start_program;
    for (const BuildInfo::Program& p : build.programs)
        if (p.file.rfind("LAUNCH", 0) == 0) c.example_program = p.file;
    return c;
}

}  // namespace

int run_host(int argc, char** argv, const BuildInfo& build) {
    const char* name = build.host_name.c_str();
    // A write past a file-size limit fails like one on a full disk (each
    // writer then keeps the earlier file and says so) instead of ending the
    // process with no word.
    std::signal(SIGXFSZ, SIG_IGN);
    // So does a write into a pipe whose reader has gone: the output is named
    // with its reason (Broken pipe) and the others are still written.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HostOptions opts;
    std::string error;
    const CommandLineBuild cl = command_line_build(build);
    if (!parse_command_line(args, cl, opts, error)) {
        std::fprintf(stderr, "%s: %s\n%s", name, error.c_str(), usage_text(cl).c_str());
        return 2;
    }
    if (opts.help) {
        // A usage that never reached its reader (stdout closed, a pipe whose
        // reader has gone) is a failure, with its reason.
        errno = 0;
        if (std::fputs(usage_text(cl).c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "%s: cannot write the usage to stdout: %s\n", name, std::strerror(errno));
            return 1;
        }
        return 0;
    }
    std::string dir = opts.dir.empty() ? default_game_dir() : opts.dir;
    for (const std::string* d : {&opts.drive_a, &opts.drive_b}) {
        std::error_code ec;
        if (!d->empty() && !std::filesystem::is_directory(*d, ec)) {
            std::fprintf(stderr, "%s: %s is not a folder\n", name, d->c_str());
            return 2;
        }
    }
    opts.phosphor = build.phosphor;
    BuildInfo run_build = build;
    if (!opts.run.empty()) {
        run_build.start_program = opts.run.front();
        run_build.then_run.assign(opts.run.begin() + 1, opts.run.end());
    }
    try {
        return opts.headless ? run_headless(opts, run_build, dir) : run_window(opts, run_build, dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal failure: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: internal failure\n", name);
    }
    return 1;
}

}  // namespace host
