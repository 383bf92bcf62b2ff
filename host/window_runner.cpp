#include "host/window_runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "host/audio_out.h"
#include "host/input.h"
#include "host/key_feeder.h"
#include "host/session.h"
#include "host/pacer.h"
#include "host/window.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;

constexpr int kSampleRate = 48000;

// Real time; a wait ends early enough to show the next picture on time.
class WindowClock : public PaceClock {
public:
    explicit WindowClock(const Clock::time_point& next_present) : next_present_(next_present) {}
    double now_ms() override { return duration<double, std::milli>(Clock::now() - t0_).count(); }
    // May return well before ms has passed, since the sleep is cut at the next picture's deadline.
    // With ms = 10 and the picture due in 3 ms it sleeps 3; with the picture overdue it sleeps
    // 0.5. The lower bound of 0.2 ms keeps tiny requests from turning the wait into a busy loop.
    void sleep_ms(double ms) override {
        auto until_present = duration<double, std::milli>(next_present_ - Clock::now()).count();
        double s = std::min(ms, std::max(until_present, 0.5));
        std::this_thread::sleep_for(duration<double, std::milli>(std::max(s, 0.2)));
    }

private:
    // A reference, not a copy: service() moves the deadline on, and the next sleep has to see the
    // new value.
    const Clock::time_point& next_present_;
    Clock::time_point t0_ = Clock::now();
};

class WindowHooks : public pc::HostHooks {
public:
    WindowHooks(Window& w, AudioOut& a, Input& in, const std::vector<ScriptEvent>& script,
                std::optional<pc::Nanos> stop, std::uint32_t phosphor, const std::string& name)
        : win_(w), input_(in), present_interval_(1.0 / w.refresh_hz()), clock_(next_present_),
          pacer_(a, clock_, kSampleRate, present_interval_.count() * 1000.0), keys_(script), stop_(stop) {
        win_.set_phosphor(phosphor);
        pacer_.set_message_name(name);
        next_present_ = Clock::now();
    }

    void on_time(pc::Machine& m) override {
        const pc::Nanos now = m.now();
        keys_.on_time(m);
        // Scripted keys and the stop time are checked at every call, ahead of the throttle below,
        // so neither is held back to the next simulated millisecond.
        if (stop_ && now >= *stop_) throw pc::RunStopped{};
        // started_ lets the very first call through even though last_sim_ is 0 and the simulated
        // clock may not have reached one millisecond yet.
        if (started_ && now - last_sim_ < pc::kMilli) return;
        started_ = true;
        last_sim_ = now;
        service(m);
        pacer_.step(now, m.take_speaker_events(), [&] { service(m); });
    }

    void on_timed_section(pc::Machine& m, std::uint64_t n) override { keys_.on_timed_section(m, n); }

private:
    // Events and the picture; cheap enough to run at every call.
    void service(pc::Machine& m) {
        auto t = Clock::now();
        if (t - last_pump_ >= std::chrono::milliseconds(2)) {
            last_pump_ = t;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) throw pc::RunStopped{};
                if (e.type == SDL_WINDOWEVENT &&
                    (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     e.window.event == SDL_WINDOWEVENT_RESTORED))
                    dirty_ = true;
                input_.handle(e, m);
            }
        }
        if (t >= next_present_) {
            // Stepping from the old deadline keeps small delays from adding up; only when a whole
            // interval was missed does it restart from now, dropping the lost pictures. At 60 Hz,
            // a deadline of 100 ms served at 105 gives 116.7, but served at 130 it gives 146.7.
            next_present_ += std::chrono::duration_cast<Clock::duration>(present_interval_);
            if (next_present_ < t) next_present_ = t + std::chrono::duration_cast<Clock::duration>(present_interval_);
            // The screen is rendered only when its memory or registers
            // changed, and shown only when that changed the picture.
            bool changed = false;
            int first = 0, end = 0;
            if (m.screen_changed(first, end)) {
                int w = 0, h = 0;
                m.render(pixels_, w, h, first, end);  // only the rows that changed
                changed = win_.set_pixels(pixels_, w, h, first, end);
            }
            if (dirty_) win_.invalidate();
            if (changed || dirty_) {
                win_.present();
                dirty_ = false;
            }
        }
    }

    Window& win_;
    Input& input_;
    duration<double> present_interval_{1.0 / 60};
    // Members are initialised in declaration order: clock_ binds to this one and pacer_ takes both
    // clock_ and present_interval_, so these must stay above pacer_.
    Clock::time_point next_present_{};
    WindowClock clock_;
    Pacer pacer_;
    std::vector<std::uint32_t> pixels_;
    bool started_ = false;
    bool dirty_ = true;
    pc::Nanos last_sim_ = 0;
    Clock::time_point last_pump_{};
    KeyFeeder keys_;
    std::optional<pc::Nanos> stop_;
};

// Whether SDL's video driver puts a window on a screen. With no display
// SDL falls back to drivers that draw nowhere (offscreen, dummy); one that
// the user names in SDL_VIDEODRIVER is taken as asked for.
bool shows_a_window() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string d = driver;
    return d != "offscreen" && d != "dummy";
}

}  // namespace

int run_window(const HostOptions& opts, const BuildInfo& build, const std::string& dir) {
    return run_window(opts, build, dir, {});
}

int run_window(const HostOptions& opts, const BuildInfo& build, const std::string& dir,
               const std::vector<ScriptEvent>& script) {
    const char* name = build.host_name.c_str();
    // Without a GPU the window system's own framebuffer: no GL driver is
    // loaded for it, and the process stays small (host/window.h).
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // SDL_VIDEODRIVER set but empty names no driver: as if unset (SDL would
    // try it as a name and let a display library complain first).
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && !*asked) unsetenv("SDL_VIDEODRIVER");
    // Without a runtime folder no Wayland display can be reached, and the
    // probe would only print the library's own complaint.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!runtime || !*runtime) && !(wayland && *wayland == '/'))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,KMSDRM,offscreen", SDL_HINT_DEFAULT);
    const bool init_ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!init_ok || !shows_a_window()) {
        std::fprintf(stderr,
                     "%s: no display available (%s).\n"
                     "%s: run it with --headless to use it without a window (see --help).\n",
                     name, init_ok ? "no X11 or Wayland display" : SDL_GetError(), name);
        if (init_ok) SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        Window win;
        std::string error;
        if (!win.open(build.host_name, opts.scale, opts.fullscreen, error)) {
            std::fprintf(stderr,
                         "%s: cannot open a window (%s).\n"
                         "%s: run it with --headless to use it without a window (see --help).\n",
                         name, error.c_str(), name);
            SDL_Quit();
            return 1;
        }
        if (!prepare_game_dir(dir, build, error)) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            SDL_Quit();
            return 1;
        }
        AudioOut audio;
        if (!opts.mute && !audio.open(kSampleRate, error))
            std::fprintf(stderr, "%s: no sound device (%s); running silent\n", name, error.c_str());
        Input input;
        input.open_joystick();
        HostOptions o = opts;
        o.joystick = input.joystick_connected();
        pc::Machine m(machine_config(o, build, dir));
        input.update_stick(m, true);
        std::optional<pc::Nanos> stop;
        if (opts.stop_ms) stop = *opts.stop_ms * pc::kMilli;
        WindowHooks hooks(win, audio, input, script, stop, opts.phosphor, build.host_name);
        m.set_host(&hooks);
        std::string failed_file;
        const RunEnd end = run_program(m, build, &failed_file);
        m.set_host(nullptr);
        const RunOutcome outcome = run_outcome(m, end, failed_file, dir, build);
        for (const std::string& msg : outcome.messages) std::fprintf(stderr, "%s: %s\n", name, msg.c_str());
        if (outcome.failed()) status = 1;
    }
    SDL_Quit();
    return status;
}

}  // namespace host
