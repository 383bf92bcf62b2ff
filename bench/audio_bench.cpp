// The window's sound path over a minute of simulated play: the game at its
// normal pace, the real pacing code (host::Pacer), and a sound device that
// plays 48 kHz in 512-sample buffers as SDL's does. Host time is the
// processor time the work really takes plus the time the pacer asks to sleep
// (not slept, so the minute runs in a few host seconds), each sleep
// overshooting as a host's does. Reported: the device queue (the latency the window keeps),
// the latency of each speaker change from the moment the game made it to the
// moment it plays, and underruns (a buffer due with too little queued).
#include "bench/audio_bench.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "core/game_state.h"
#include "host/key_feeder.h"
#include "host/key_script.h"
#include "host/pacer.h"
#include "host/session.h"
#include "support/menu_prelude.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 48000;
constexpr int kDeviceBuffer = 512;
constexpr double kPlayMs = 60000;

// Host time: the processor time this thread has used (so that other load on
// the machine does not count), plus the sleeps asked for, each `oversleep_ms`
// longer, as a host's timer wakes late.
class BenchClock : public host::PaceClock {
public:
    explicit BenchClock(double oversleep_ms) : oversleep_ms_(oversleep_ms), t0_(cpu_ms()) {}
    double now_ms() override { return cpu_ms() - t0_ + slept_ms_; }
    void sleep_ms(double ms) override { slept_ms_ += std::max(ms, 0.0) + oversleep_ms_; }
    double slept_ms() const { return slept_ms_; }

private:
    static double cpu_ms() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
    }
    double oversleep_ms_;
    double t0_;
    double slept_ms_ = 0;
};

class BenchDevice : public host::SoundSink {
public:
    explicit BenchDevice(BenchClock& c) : clock_(c) {}
    bool is_open() const override { return open_; }
    void close() override { open_ = false; }
    void queue(const float*, std::size_t n, double start_ms) override {
        play();
        queued_ += n;
        if (!started_ && ms(queued_) >= start_ms) {
            started_ = true;
            next_buffer_ms_ = clock_.now_ms();
        }
        max_queued_ms_ = std::max(max_queued_ms_, ms(queued_));
    }
    double queued_ms() const override {
        const_cast<BenchDevice*>(this)->play();
        return ms(queued_);
    }

    long underruns = 0;
    double underrun_at_ms[5] = {};
    long buffers = 0;
    double min_before_pull_ms = 1e9;
    double sum_before_pull_ms = 0;
    double max_queued_ms_ = 0;

private:
    static double ms(std::size_t samples) { return static_cast<double>(samples) * 1000.0 / kRate; }
    // Takes every buffer that has fallen due.
    void play() {
        if (!started_) return;
        const double period = kDeviceBuffer * 1000.0 / kRate;
        double now = clock_.now_ms();
        while (next_buffer_ms_ <= now) {
            double before = ms(queued_);
            min_before_pull_ms = std::min(min_before_pull_ms, before);
            sum_before_pull_ms += before;
            ++buffers;
            if (queued_ < kDeviceBuffer) {
                if (underruns < 5) underrun_at_ms[underruns] = next_buffer_ms_;
                ++underruns;
                queued_ = 0;
            } else {
                queued_ -= kDeviceBuffer;
            }
            next_buffer_ms_ += period;
        }
    }

    BenchClock& clock_;
    bool open_ = true;
    bool started_ = false;
    std::size_t queued_ = 0;
    double next_buffer_ms_ = 0;
};

// A key pressed at the start of a frame and released hold_ms later.
struct KeyAt {
    std::uint64_t pass;
    std::uint8_t scan;
    double hold_ms;
};

// A minute of play: a vertical take-off, a held J (the steady tone), the
// nozzles to 45 degrees with the gear up (the overspeed tone), less
// throttle, firing bursts.
const KeyAt kKeys[] = {
    {2, 0x04, 150},     // 3: nozzles to 90 degrees
    {3, 0x19, 13000},   // P: throttle up
    {120, 0x24, 2000},  // J held two seconds (no frames run meanwhile)
    {125, 0x24, 150},   // J again: joystick back off
    {170, 0x05, 150},   // 4: nozzles to 45 degrees
    {171, 0x16, 150},   // U: gear up
    {200, 0x39, 3000},  // Space: fire
    {240, 0x18, 1250},  // O: throttle down
    {300, 0x39, 3000},
};

// The start menus' presses for a COMBAT flight at skill PILOT, as the tests
// press them; the frames of kKeys count from that flight's first frame.
std::vector<host::ScriptEvent> menu_keys() {
    std::string prelude, error;
    std::vector<host::ScriptEvent> script;
    host::ScriptError serr;
    if (!vrk_test::menu_prelude("COMBAT PILOT", prelude, error) || !host::parse_key_script(prelude, script, serr))
        std::printf("  no menu keys: %s\n", error.empty() ? serr.message.c_str() : error.c_str());
    return script;
}

class BenchHooks : public pc::HostHooks {
public:
    BenchHooks(host::Pacer& p, BenchClock& c, BenchDevice& d)
        : pacer_(p), clock_(c), device_(d), menu_keys_(menu_keys()) {}

    void on_time(pc::Machine& m) override {
        menu_keys_.on_time(m);
        const pc::Nanos now = m.now();
        if (now >= static_cast<pc::Nanos>(kPlayMs * pc::kMilli)) throw pc::RunStopped{};
        if (started_ && now - last_sim_ < pc::kMilli) return;
        started_ = true;
        last_sim_ = now;
        for (auto it = releases_.begin(); it != releases_.end();) {
            if (it->first > now) break;
            m.key_byte(static_cast<std::uint8_t>(it->second | 0x80));
            it = releases_.erase(it);
        }
        std::vector<pc::SpeakerEvent> ev = m.take_speaker_events();
        events_ += ev.size();
        double t0 = clock_.now_ms();
        pacer_.step(now, ev, [&] { present(m); });
        double waited = clock_.now_ms() - t0;
        double ahead = pacer_.ahead_ms();
        for (const auto& e : ev) {
            double lat = waited + ahead - static_cast<double>(now - e.time) / pc::kMilli;
            max_event_latency_ = std::max(max_event_latency_, lat);
            sum_event_latency_ += lat;
        }
        present(m);
    }

    void on_timed_section(pc::Machine& m, std::uint64_t n) override {
        passes_ = n;
        for (const KeyAt& k : kKeys) {
            if (k.pass != n) continue;
            m.key_byte(k.scan);
            releases_.insert({m.now() + static_cast<pc::Nanos>(k.hold_ms * pc::kMilli), k.scan});
        }
        // Until the weapons fly, a burst of fire is stood in for by the gun
        // noise it starts: 8 director calls of noise per burst.
        if ((n >= 200 && n < 230) || (n >= 300 && n < 330))
            if (n % 4 == 0) gs.world.weapons_state.noise_counter = 8;
    }

    void report() const {
        std::printf("  %llu frames (end reason %d), %zu speaker changes, %.1f s slept of %.1f s host time\n",
                    static_cast<unsigned long long>(passes_), gs.flight.end_reason, events_, clock_.slept_ms() / 1000,
                    clock_.now_ms() / 1000);
        std::printf("  device queue: max %.1f ms, mean %.1f ms and min %.1f ms before each buffer is taken\n",
                    device_.max_queued_ms_,
                    device_.buffers ? device_.sum_before_pull_ms / static_cast<double>(device_.buffers) : 0.0,
                    device_.min_before_pull_ms);
        std::printf("  sound kept back by the pacer: max %.1f ms\n", pacer_.max_backlog_ms());
        std::printf("  speaker change to sound: max %.1f ms, mean %.1f ms\n", max_event_latency_,
                    events_ ? sum_event_latency_ / static_cast<double>(events_) : 0.0);
        std::printf("  underruns: %ld of %ld buffers", device_.underruns, device_.buffers);
        for (long i = 0; i < std::min(device_.underruns, 5L); ++i)
            std::printf("%s%.0f ms", i ? ", " : " (host time ", device_.underrun_at_ms[i]);
        std::printf("%s\n", device_.underruns ? ")" : "");
    }

private:
    // The window's picture at 60 Hz of host time: its cost is part of the load.
    void present(pc::Machine& m) {
        double t = clock_.now_ms();
        if (t < next_present_) return;
        next_present_ = t + 1000.0 / 60;
        int w = 0, h = 0;
        m.render(pixels_, w, h);
    }

    host::Pacer& pacer_;
    BenchClock& clock_;
    BenchDevice& device_;
    host::KeyFeeder menu_keys_;
    bool started_ = false;
    pc::Nanos last_sim_ = 0;
    std::uint64_t passes_ = 0;
    std::size_t events_ = 0;
    double max_event_latency_ = 0;
    double sum_event_latency_ = 0;
    double next_present_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::multimap<pc::Nanos, std::uint8_t> releases_;
};

void run_once(const host::BuildInfo& build, const fs::path& dir, double oversleep_ms) {
    std::printf("audio path, a minute of play, sleeps overshooting by %.1f ms:\n", oversleep_ms);
    std::string error;
    if (!host::prepare_game_dir(dir.string(), build, error)) {
        std::printf("  %s\n", error.c_str());
        return;
    }
    host::HostOptions o;
    o.joystick = true;  // a centred stick, so that J calibrates it
    pc::Machine m(host::machine_config(o, build, dir.string()));
    m.set_joystick(true, 128, 128, 0);
    BenchClock clock(oversleep_ms);
    BenchDevice device(clock);
    host::Pacer pacer(device, clock, kRate);
    BenchHooks hooks(pacer, clock, device);
    m.set_host(&hooks);
    host::run_program(m, build);
    m.set_host(nullptr);
    hooks.report();
}

}  // namespace

void bench_audio(const host::BuildInfo& build, const fs::path& tmp) {
    run_once(build, tmp / "audio-a", 0.1);
    run_once(build, tmp / "audio-b", 2.0);
    run_once(build, tmp / "audio-c", 8.0);
}
