// Flights as a player makes them, unthrottled on the host: the start menus
// pressed as the tests press them, then a fixed stretch of flight frames.
// Reported per scene: frames per host second, the host time of a frame's
// steps (the world, the flight model, the view, the instruments, the copy to
// the screen, the rest), and the process's peak memory.
#include "bench/flight_bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "world/fighters.h"
#include "host/key_feeder.h"
#include "host/key_script.h"
#include "host/session.h"
#include "support/menu_prelude.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Scene {
    const char* name;
    const char* menu;
    std::string keys;       // flight keys, p<N> counting from the flight's first frame
    std::uint64_t warm;     // frames run before the timing starts
    std::uint64_t frames;   // frames timed
    std::uint64_t fixture_frame = 0;     // the frame at whose start the fixture is set
    std::function<void()> fixture;       // the scene's fixture, if any
};

// A vertical lift-off, the nose pushed down for speed, nozzles to 0, then
// a climb in forward flight.
const std::string kClimb =
    "p15 3 down\np17 3 up\np18 P down\np82 P up\n"
    "p200 Quote down\np220 Quote up\np260 5 tap\np262 Slash down\np276 Slash up\n";

// The steps of a frame, in the order the frame loop charges them (one
// Machine::compute after each); the rest of a frame follows the last one.
enum Step { controls, launches, map, flight, enemy_missile, air_and_ground, view, instruments, present, rest, kSteps };

// A combat scene: the jet in its shallow climb moved to 2500 feet south of
// the mountains, flying north at them, with the SAM sites, a tank column and
// the three fighters ahead. Set during the flight, as a saved game would
// bring it.
void combat_fixture() {
    auto& j = gs.flight.player_aircraft;
    j.x = 0x0008B000;
    j.z = 0x0007C000;
    j.altitude = 2500;
    WorldObject* o = gs.world.world_area.world_objects;
    for (int i = 21; i <= 27; ++i) {  // SAM sites
        o[i].x = j.x + static_cast<std::uint32_t>((i - 21) * 900) - 2700;
        o[i].z = j.z + 4000 + static_cast<std::uint32_t>((i - 21) * 300);
    }
    for (int i = 28; i < 40; ++i) {  // tanks
        o[i].x = j.x + static_cast<std::uint32_t>((i % 4) * 700) - 1000;
        o[i].z = j.z + 2500 + static_cast<std::uint32_t>((i - 28) * 600);
    }
    for (int f = 0; f < 3; ++f) {  // fighters
        WorldObject& w = o[kFirstFighterObject + f];
        w.x = j.x + static_cast<std::uint32_t>(f * 1500) - 1500;
        w.z = j.z + 6000;
        w.altitude = 2600;
    }
}

std::vector<Scene> scenes() {
    return {
        {"pad: a COMBAT flight standing on its pad", "COMBAT PILOT", "", 20, 4000, 0, nullptr},
        {"take-off: vertical lift-off, then forward flight", "COMBAT PILOT", kClimb, 20, 800, 0, nullptr},
        {"combat: fighters, SAMs, tanks and the mountains ahead", "COMBAT PILOT",
         kClimb + "p290 Quote down\np304 Quote up\n", 302, 300, 300, combat_fixture},
    };
}

class SceneHooks : public pc::HostHooks {
public:
    SceneHooks(const Scene& s, const std::vector<host::ScriptEvent>& script, bool time_steps)
        : scene_(s), keys_(script), time_steps_(time_steps) {}

    void on_time(pc::Machine& m) override {
        keys_.on_time(m);
        (void)m.take_speaker_events();
        if (m.now() >= kBound) throw pc::RunStopped{};
    }

    void on_timed_section(pc::Machine& m, std::uint64_t n) override {
        const Clock::time_point t = Clock::now();
        if (timing_ && time_steps_) {
            frame_[rest] += ns(t - mark_);
            frames_ns_.push_back(frame_);
        }
        for (double& v : frame_) v = 0;
        if (n == scene_.fixture_frame && scene_.fixture) scene_.fixture();
        keys_.on_timed_section(m, n);
        count_scene(n);
        if (n == scene_.warm + 1) {
            cpu_start_ = thread_cpu_s();
            timing_ = true;
        }
        if (n == scene_.warm + scene_.frames + 1) {
            cpu_end_ = thread_cpu_s();
            finished_ = true;
            throw pc::RunStopped{};
        }
        step_ = 0;
        mark_ = Clock::now();
    }

    void on_compute(pc::Machine&, pc::Nanos) override {
        if (!timing_ || !time_steps_ || step_ >= rest) return;
        const Clock::time_point t = Clock::now();
        frame_[step_++] += ns(t - mark_);
        mark_ = t;
    }

    bool finished() const { return finished_; }
    // Processor time of this thread over the timed frames: what the frames
    // cost on one core, whatever else the machine is doing.
    double seconds() const { return cpu_end_ - cpu_start_; }
    // Host time of the steps per frame, in microseconds: the mean over the
    // frames, leaving out those the host interrupted (a frame that took over
    // four times the median frame).
    double step_us(std::initializer_list<Step> steps) const {
        std::vector<double> totals;
        for (const auto& f : frames_ns_) totals.push_back(total(f));
        if (totals.empty()) return 0;
        std::nth_element(totals.begin(), totals.begin() + totals.size() / 2, totals.end());
        const double limit = 4 * totals[totals.size() / 2];
        double sum = 0;
        int used = 0;
        for (const auto& f : frames_ns_) {
            if (total(f) > limit) continue;
            ++used;
            for (Step s : steps) sum += f[s];
        }
        return used ? sum / 1000.0 / used : 0;
    }
    std::size_t frames_interrupted() const {
        std::vector<double> totals;
        for (const auto& f : frames_ns_) totals.push_back(total(f));
        if (totals.empty()) return 0;
        std::nth_element(totals.begin(), totals.begin() + totals.size() / 2, totals.end());
        const double limit = 4 * totals[totals.size() / 2];
        return static_cast<std::size_t>(std::count_if(totals.begin(), totals.end(), [&](double t) { return t > limit; }));
    }

    int sam_launches = 0;
    int fighter_frames = 0;  // fighters within the view's range, summed over frames
    int most_sprites = 0;
    int most_faces = 0;

private:
    static constexpr pc::Nanos kBound = 3600ULL * 1000 * pc::kMilli;  // if the frames never come
    static double thread_cpu_s() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }
    static double ns(Clock::duration d) { return static_cast<double>(std::chrono::nanoseconds(d).count()); }

    void count_scene(std::uint64_t n) {
        if (n <= scene_.warm) return;
        const std::uint8_t life = gs.world.threat_state.enemy_missile_life;
        if (life != 0 && last_missile_life_ == 0) ++sam_launches;
        last_missile_life_ = life;
        for (const EnemyFighter& f : gs.world.world_area.enemy_fighters)
            if (f.state != 0) ++fighter_frames;
        most_sprites = std::max<int>(most_sprites, gs.view.sprites_drawn);
        most_faces = std::max<int>(most_faces, gs.view.faces_drawn);
    }

    const Scene& scene_;
    host::KeyFeeder keys_;
    bool time_steps_;
    bool timing_ = false;
    bool finished_ = false;
    double cpu_start_ = 0, cpu_end_ = 0;
    Clock::time_point mark_{};
    int step_ = 0;
    std::array<double, kSteps> frame_{};
    std::vector<std::array<double, kSteps>> frames_ns_;
    static double total(const std::array<double, kSteps>& f) {
        double t = 0;
        for (double v : f) t += v;
        return t;
    }
    std::uint8_t last_missile_life_ = 0;
};

// One run of a scene from power-on; null when the script or the game folder fails.
std::unique_ptr<SceneHooks> run_scene(const host::BuildInfo& build, const fs::path& dir, const Scene& s,
                                      bool time_steps) {
    std::string prelude, error;
    if (!vrk_test::menu_prelude(s.menu, prelude, error)) {
        std::printf("  %s\n", error.c_str());
        return nullptr;
    }
    std::vector<host::ScriptEvent> script;
    host::ScriptError serr;
    if (!host::parse_key_script(s.keys + prelude, script, serr)) {
        std::printf("  key script line %zu: %s\n", serr.line, serr.message.c_str());
        return nullptr;
    }
    if (!host::prepare_game_dir(dir.string(), build, error)) {
        std::printf("  %s\n", error.c_str());
        return nullptr;
    }
    host::HostOptions o;
    o.headless = true;
    o.speed = host::Speed::max;
    pc::Machine m(host::machine_config(o, build, dir.string()));
    auto hooks = std::make_unique<SceneHooks>(s, script, time_steps);
    m.set_host(hooks.get());
    host::run_program(m, build);
    m.set_host(nullptr);
    return hooks;
}

long peak_rss_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

void bench_flights(const host::BuildInfo& build, const fs::path& tmp) {
    std::printf("flights, headless and unthrottled (menus pressed as the tests press them):\n");
    int k = 0;
    for (const Scene& s : scenes()) {
        std::printf("%s\n", s.name);
        const fs::path dir = tmp / ("flight-" + std::to_string(k++));
        // The best of kRuns runs for the rate (a scene is a few milliseconds
        // of host time, so single runs are noisy); one more times the steps.
        constexpr int kRuns = 7;
        double best = 0;
        std::unique_ptr<SceneHooks> h;
        for (int run = 0; run < kRuns; ++run) {
            h = run_scene(build, dir, s, false);
            if (!h || !h->finished()) break;
            best = std::max(best, static_cast<double>(s.frames) / h->seconds());
        }
        if (h && h->finished()) h = run_scene(build, dir, s, true);
        if (!h) continue;
        if (!h->finished()) {
            std::printf("  the flight ended before frame %llu (end reason %d)\n",
                        static_cast<unsigned long long>(s.warm + s.frames), gs.flight.end_reason);
            continue;
        }
        std::printf("  %.0f frames per host second (%llu frames from frame %llu, best of %d)\n", best,
                    static_cast<unsigned long long>(s.frames), static_cast<unsigned long long>(s.warm + 1), kRuns);
        std::printf("  per frame: world %.2f us, flight model %.2f us, view %.2f us, instruments %.2f us,"
                    " screen copy %.2f us, the rest %.2f us (%zu interrupted frames left out)\n",
                    h->step_us({launches, map, enemy_missile, air_and_ground}), h->step_us({flight}),
                    h->step_us({view}), h->step_us({instruments}), h->step_us({present}),
                    h->step_us({controls, rest}), h->frames_interrupted());
        std::printf("  in the scene: up to %d sprites and %d faces drawn a frame, %d SAM launches,"
                    " fighters in range for %d fighter-frames; end reason %d\n",
                    h->most_sprites, h->most_faces, h->sam_launches, h->fighter_frames,
                    gs.flight.end_reason);
        std::printf("  peak memory of the process so far: %.1f MB\n", peak_rss_kb() / 1024.0);
    }
}
