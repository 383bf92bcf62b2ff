#include <cstdio>
#include <exception>

#include "host/build_info.h"
#include "host/command_line.h"
#include "host/headless_runner.h"
#include "host/session.h"
#include "host/window_runner.h"

namespace host {

int run_host(int argc, char** argv, const BuildInfo& build) {
    const char* name = build.host_name.c_str();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HostOptions opts;
    std::string error;
    if (!parse_command_line(args, opts, error)) {
        std::fprintf(stderr, "%s: %s\n%s", name, error.c_str(), usage_text(build.host_name).c_str());
        return 2;
    }
    if (opts.help) {
        std::fputs(usage_text(build.host_name).c_str(), stdout);
        return 0;
    }
    std::string dir = opts.dir.empty() ? default_game_dir() : opts.dir;
    try {
        return opts.headless ? run_headless(opts, build, dir) : run_window(opts, build, dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal failure: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: internal failure\n", name);
    }
    return 1;
}

}  // namespace host
