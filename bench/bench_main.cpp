// vrk-bench: how fast flights go headless, what one screen costs, the
// window's sound path and the window's own processor time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/audio_bench.h"
#include "bench/flight_bench.h"
#include "bench/view_bench.h"
#include "bench/window_bench.h"
#include "core/game_state.h"
#include "core/program.h"
#include "core/report.h"
#include "host/build_info.h"
#include "host/command_line.h"
#include "host/headless_runner.h"
#include "host/screen_scale.h"
#include "host/session.h"
#include "host/shown_text.h"
#include "host/sound_log.h"
#include "host/wav_writer.h"
#include "support/game_build.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Runs no game program: it fills the display memory of a bare machine by hand, renders it 300
// times and reports the mean, then does the same for scaling the picture the last render left in
// raw, w and h. The render loop therefore has to come first.
void bench_render(pc::Adapter adapter) {
    pc::Machine::Config c;
    c.adapter = adapter;
    pc::Machine m(c);
    std::uint8_t* ram = m.ram();
    if (adapter == pc::Adapter::hercules) {
        m.out8(0x3BF, 0x03);  // graphics allowed
        m.out8(0x3B8, 0x0A);  // graphics, video on, page 0
        // The shift term keeps the rows from repeating: i * 37 alone comes round every 256 bytes,
        // while i >> 7 adds one more for each 128 bytes. Byte 1 is 37, and byte 128 is 4736 + 1,
        // cut to eight bits, 129.
        for (std::uint32_t i = 0; i < 0x8000; ++i) ram[0xB0000 + i] = static_cast<std::uint8_t>(i * 37 + (i >> 7));
    } else {
        pc::Regs r;
        r.ax = 0x0004;  // mode 4, 320x200 in four colours
        m.int86(0x10, r);
        // Filled after the mode call, since a BIOS mode set normally clears the display memory.
        for (std::uint32_t i = 0; i < 0x4000; ++i) ram[0xB8000 + i] = static_cast<std::uint8_t>(i * 37 + (i >> 7));
    }
    std::vector<std::uint32_t> raw, pic;
    int w = 0, h = 0;
    const int n = 300;
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) m.render(raw, w, h);
    double render_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / n;
    host::Size out = host::screen_size_for_scale(3);
    t0 = Clock::now();
    for (int i = 0; i < n; ++i) host::scale_screen(raw.data(), {w, h}, out, pic);
    double scale_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / n;
    std::printf("one screen: Machine::render %dx%d %.3f ms, scaling to %dx%d %.3f ms, together %.3f ms\n", w, h,
                render_ms, out.width, out.height, scale_ms, render_ms + scale_ms);
}


// A headless run's --sound-log rendered as the window would play it.
int wav_command(const std::string& log_path, const std::string& wav_path) {
    std::vector<pc::SpeakerEvent> events;
    std::string error;
    if (!host::read_sound_log(log_path, events, error)) {
        std::fprintf(stderr, "vrk-bench: %s\n", error.c_str());
        return 1;
    }
    // Half a second of sound follows the last change, so a log ending at 2 s renders 2.5 s and an
    // empty one 0.5 s. The last entry is taken as the latest, so the events have to be in time
    // order.
    const pc::Nanos end = (events.empty() ? 0 : events.back().time) + 500 * pc::kMilli;
    std::vector<float> samples = host::render_speaker(events, end);
    // The 48000 here and in the length printed below must both match the rate at which
    // render_speaker makes its samples.
    if (!host::write_wav(wav_path, samples, 48000, error)) {
        std::fprintf(stderr, "vrk-bench: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu speaker changes, %.2f s of sound in %s\n", events.size(), samples.size() / 48000.0,
                wav_path.c_str());
    return 0;
}

// The names main accepts. A new one also needs its own wanted() call in main, or it is accepted
// and runs nothing, and its place in the usage text.
const char* const kBenchNames[] = {"render", "flights", "audio", "window", "view"};

void print_usage(std::FILE* to, const char* name) {
    std::fprintf(to,
                 "usage: %s [render|flights|audio|window|view]...\n"
                 "       %s wav SOUNDLOG OUT.wav\n",
                 name, name);
}

}  // namespace

// With no arguments every benchmark runs; otherwise only those named.
// `vrk-bench wav LOG WAV` renders a sound log and runs no benchmark.
// The status is 1 when a window that should have run did not, or when the
// window benchmark, named, finds no display; with none named, no display
// only skips it.
int main(int argc, char** argv) {
    const char* name = kHerculesBuild ? "vrk-bench-herc" : "vrk-bench";
    // With argc 0 the range is empty; starting at argv + 1 would put its beginning past its end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!args.empty() && args[0] == "--help") {
        print_usage(stdout, name);
        return 0;
    }
    if (!args.empty() && args[0] == "wav") {
        if (args.size() == 3) return wav_command(args[1], args[2]);
        std::fprintf(stderr, "%s: wav takes a sound log and a WAV file\n", name);
        print_usage(stderr, name);
        return 2;
    }
    // Every name is checked before a benchmark starts, so a misspelt last one costs no run.
    // "--help" and "wav" count only as the first argument; further along they are refused here
    // with status 2.
    for (const std::string& a : args) {
        if (std::find(std::begin(kBenchNames), std::end(kBenchNames), a) == std::end(kBenchNames)) {
            std::fprintf(stderr, "%s: no benchmark named %s\n", name, host::shown_text(a).c_str());
            print_usage(stderr, name);
            return 2;
        }
    }
    // The calls below fix the order, and a repeated name runs once: "view render view" runs
    // render, then view.
    auto wanted = [&](const char* bench) {
        return args.empty() || std::find(args.begin(), args.end(), bench) != args.end();
    };
    // The process id keeps the folders of two runs going at once apart.
    fs::path tmp = fs::temp_directory_path() / ("vrk-bench-" + std::to_string(::getpid()));
    const host::BuildInfo build = vrk_test::game_only_build(name);
    std::printf("=== %s build ===\n", kHerculesBuild ? "Hercules" : "CGA");
    if (wanted("render")) bench_render(build.adapter);
    if (wanted("flights")) bench_flights(build, tmp);
    if (wanted("audio")) bench_audio(build, tmp);
    int status = 0;
    if (wanted("window")) {
        const WindowBench w = bench_window(build, tmp);
        if (w == WindowBench::failed) status = 1;
        if (w == WindowBench::no_display && !args.empty()) {
            std::fprintf(stderr, "%s: the window benchmark cannot run here: it needs a display\n", name);
            status = 1;
        }
    }
    if (wanted("view")) bench_view();
    std::error_code ec;
    // The error_code form reports a failed removal in ec instead of throwing; ec is not read, so
    // leftovers do not change the status.
    fs::remove_all(tmp, ec);
    return status;
}
