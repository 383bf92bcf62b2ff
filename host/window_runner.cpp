#include "host/window_runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "host/audio_out.h"
#include "host/input.h"
#include "host/session.h"
#include "host/speaker_synth.h"
#include "host/window.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;

constexpr int kSampleRate = 48000;
// Sound queued ahead of the device: the latency, and the pacing target. The
// simulation runs on until the queue holds kAudioTargetMs + kSlackMs, then
// sleeps back down to the target, so the thread wakes about every kSlackMs.
constexpr double kAudioTargetMs = 20.0;
// Without sound: the simulation runs up to kSlackMs ahead of real time, then
// sleeps until real time has caught up.
constexpr double kSlackMs = 10.0;
// Further behind than this (the window was dragged, the host stalled): let
// the lost time go rather than racing to catch up.
constexpr double kMaxLagMs = 250.0;

class WindowHooks : public pc::HostHooks {
public:
    WindowHooks(Window& w, AudioOut& a, Input& in) : win_(w), audio_(a), input_(in), synth_(kSampleRate) {
        present_interval_ = duration<double>(1.0 / w.refresh_hz());
    }

    void on_time(pc::Machine& m) override {
        const pc::Nanos now = m.now();
        if (started_ && now - last_sim_ < pc::kMilli) return;
        last_sim_ = now;
        if (!started_) {
            started_ = true;
            real0_ = Clock::now();
            sim0_ = now;
            next_present_ = real0_;
        }
        sound(m);
        service(m);
        pace(m);
    }

private:
    void sound(pc::Machine& m) {
        std::vector<pc::SpeakerEvent> ev = m.take_speaker_events();
        if (!audio_.is_open()) return;
        for (const auto& e : ev) synth_.push(e);
        samples_.clear();
        synth_.render_until(m.now(), samples_);
        audio_.queue(samples_, kAudioTargetMs);
    }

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
            next_present_ += std::chrono::duration_cast<Clock::duration>(present_interval_);
            if (next_present_ < t) next_present_ = t + std::chrono::duration_cast<Clock::duration>(present_interval_);
            int w = 0, h = 0;
            m.render(pixels_, w, h);
            if (win_.set_pixels(pixels_, w, h) || dirty_) {
                win_.present();
                dirty_ = false;
            }
        }
    }

    void sleep_ms(double ms) {
        auto until_present = duration<double, std::milli>(next_present_ - Clock::now()).count();
        double s = std::min(ms, std::max(until_present, 0.5));
        std::this_thread::sleep_for(duration<double, std::milli>(std::max(s, 0.2)));
    }

    void pace(pc::Machine& m) {
        if (audio_.is_open()) {
            // The sound device's consumption is the clock: keep a fixed amount queued.
            auto stalled_since = Clock::now();
            double last_q = audio_.queued_ms();
            bool sleeping = false;
            while (true) {
                double q = audio_.queued_ms();
                if (q <= kAudioTargetMs + (sleeping ? 0.0 : kSlackMs)) return;
                sleeping = true;
                if (q < last_q) {
                    last_q = q;
                    stalled_since = Clock::now();
                } else if (Clock::now() - stalled_since > std::chrono::milliseconds(500)) {
                    std::fprintf(stderr, "warning: the sound device stopped playing; running silent\n");
                    audio_.close();
                    rebase(m);
                    return;
                }
                sleep_ms(q - kAudioTargetMs);
                service(m);
            }
        }
        bool sleeping = false;
        while (true) {
            double sim_ms = static_cast<double>(m.now() - sim0_) / pc::kMilli;
            double real_ms = duration<double, std::milli>(Clock::now() - real0_).count();
            double ahead = sim_ms - real_ms;
            if (ahead < -kMaxLagMs) {
                rebase(m);
                return;
            }
            if (ahead <= (sleeping ? 0.0 : kSlackMs)) return;
            sleeping = true;
            sleep_ms(ahead);
            service(m);
        }
    }

    void rebase(pc::Machine& m) {
        real0_ = Clock::now();
        sim0_ = m.now();
    }

    Window& win_;
    AudioOut& audio_;
    Input& input_;
    SpeakerSynth synth_;
    std::vector<float> samples_;
    std::vector<std::uint32_t> pixels_;
    bool started_ = false;
    bool dirty_ = true;
    pc::Nanos last_sim_ = 0;
    pc::Nanos sim0_ = 0;
    Clock::time_point real0_{};
    Clock::time_point next_present_{};
    Clock::time_point last_pump_{};
    duration<double> present_interval_{1.0 / 60};
};

}  // namespace

int run_window(const HostOptions& opts, const BuildInfo& build, const std::string& dir) {
    const char* name = build.host_name.c_str();
    // SDL's own software renderer and the window system's framebuffer: a
    // 320x200 picture needs no GPU, and without one the process stays small
    // (no GL driver loaded). SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION
    // in the environment still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "%s: no display available (%s).\n"
                     "Run it with --headless to use it without a window (see --help).\n",
                     name, SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        Window win;
        std::string error;
        if (!win.open(build.host_name, opts.scale, opts.fullscreen, error)) {
            std::fprintf(stderr,
                         "%s: cannot open a window (%s).\n"
                         "Run it with --headless to use it without a window (see --help).\n",
                         name, error.c_str());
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
            std::fprintf(stderr, "warning: no sound device (%s); running silent\n", error.c_str());
        Input input;
        input.open_joystick();
        HostOptions o = opts;
        o.joystick = input.joystick_connected();
        pc::Machine m(machine_config(o, build, dir));
        input.update_stick(m, true);
        WindowHooks hooks(win, audio, input);
        m.set_host(&hooks);
        RunEnd end = run_program(m, build);
        m.set_host(nullptr);
        if (end == RunEnd::load_failed) {
            std::fprintf(stderr, "%s: cannot load %s from %s\n", name, build.start_program.c_str(), dir.c_str());
            status = 1;
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace host
