// The window's own cost at the original pace: the real window path (SDL
// window, pacing in real time, the picture), the process's processor time
// per simulated second, in the start menus and in flight, and its memory.
// Needs a display (e.g. under xvfb-run, or SDL_VIDEODRIVER=dummy to draw
// nowhere); runs in real time, about 25 s.
#include "bench/window_bench.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/key_script.h"
#include "host/window_runner.h"
#include "support/menu_prelude.h"

namespace fs = std::filesystem;

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// Resident memory now (VmRSS) and at its peak (VmHWM), in MB.
void memory_mb(double& now, double& peak) {
    std::ifstream f("/proc/self/status");
    std::string key;
    double kb = 0;
    now = peak = 0;
    while (f >> key) {
        if (key == "VmRSS:" && f >> kb) now = kb / 1024;
        else if (key == "VmHWM:" && f >> kb) peak = kb / 1024;
    }
}

// Whether the window has somewhere to go: an X11 or Wayland display, or a
// video driver the user names. Without one the window would only refuse to
// start, with advice meant for the players' programs.
bool display_named() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

bool run_one(const host::BuildInfo& build, const fs::path& dir, const char* what, const std::string& keys,
             std::uint64_t sim_ms) {
    std::vector<host::ScriptEvent> script;
    host::ScriptError err;
    if (!host::parse_key_script(keys, script, err)) {
        std::printf("  key script line %zu: %s\n", err.line, err.message.c_str());
        return false;
    }
    host::HostOptions o;
    o.mute = true;  // the picture path alone; the sound device's thread is the system's
    o.dir = dir.string();
    o.stop_ms = sim_ms;
    const double c0 = cpu_seconds();
    const int status = host::run_window(o, build, dir.string(), script);
    const double cpu = cpu_seconds() - c0;
    if (status != 0) {
        // The window's own lines above are written for the players'
        // programs; their advice (--headless) is not the benchmark's.
        std::printf("  %s: the window did not run (status %d): the benchmark needs a display a window can open on"
                    " (it has no --headless)\n",
                    what, status);
        return false;
    }
    double now = 0, peak = 0;
    memory_mb(now, peak);
    std::printf("  %s: %.1f ms of host processor time per simulated second (%.2f%% of a core),"
                " %.1f MB resident (peak %.1f MB)\n",
                what, cpu * 1000.0 / (static_cast<double>(sim_ms) / 1000.0), cpu * 100.0 / (sim_ms / 1000.0), now,
                peak);
    return true;
}

}  // namespace

WindowBench bench_window(const host::BuildInfo& build, const fs::path& tmp) {
    if (!display_named()) {
        std::printf("window at the original pace: skipped, it needs a display (DISPLAY, WAYLAND_DISPLAY and"
                    " SDL_VIDEODRIVER are unset); run it under xvfb-run, or with SDL_VIDEODRIVER=dummy\n");
        return WindowBench::no_display;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("window at the original pace (SDL video driver %s):\n", driver && *driver ? driver : "default");
    std::string prelude, error;
    if (!vrk_test::menu_prelude("COMBAT PILOT", prelude, error)) {
        std::printf("  menu prelude: %s\n", error.c_str());
        return WindowBench::failed;
    }
    const std::string flight = prelude +
                               "p15 3 down\np17 3 up\np18 P down\np82 P up\n"
                               "p200 Quote down\np220 Quote up\np260 5 tap\np262 Slash down\np276 Slash up\n";
    if (!run_one(build, tmp / "window-menus", "start menus, no keys, 10 simulated s", "", 10000))
        return WindowBench::failed;
    if (!run_one(build, tmp / "window-flight", "a COMBAT flight: lift-off and climb, 15 simulated s", flight, 15000))
        return WindowBench::failed;
    return WindowBench::ran;
}
