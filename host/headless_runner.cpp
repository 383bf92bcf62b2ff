#include "host/headless_runner.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "host/key_script.h"
#include "host/scancode_map.h"
#include "host/screenshot.h"
#include "host/session.h"
#include "host/sound_log.h"

namespace host {

namespace {

constexpr pc::Nanos kDefaultStop = 10ULL * 60 * 1000 * pc::kMilli;  // 10 simulated minutes

struct KeyAction {
    PcKey key;
    bool down = true;
};

class HeadlessHooks : public pc::HostHooks {
public:
    HeadlessHooks(const HostOptions& o, const std::vector<ScriptEvent>& script, SoundLog* log)
        : opts_(o), log_(log) {
        stop_ns_ = o.stop_ms ? *o.stop_ms * pc::kMilli : kDefaultStop;
        for (const ScriptEvent& e : script) {
            if (e.when == ScriptEvent::When::pass) {
                by_pass_[e.at].push_back(e);
            } else {
                pc::Nanos t = e.at * pc::kMilli;
                if (e.action == ScriptEvent::Action::up) {
                    timed_.insert({t, {e.key, false}});
                } else {
                    timed_.insert({t, {e.key, true}});
                    if (e.action == ScriptEvent::Action::tap) timed_.insert({t + kTapHoldMs * pc::kMilli, {e.key, false}});
                }
            }
        }
    }

    void on_time(pc::Machine& m) override {
        drain_speaker(m);
        const pc::Nanos now = m.now();
        while (!timed_.empty() && timed_.begin()->first <= now) {
            send(m, timed_.begin()->second);
            timed_.erase(timed_.begin());
        }
        if (now >= stop_ns_) {
            passes_ = m.timed_sections();
            throw pc::RunStopped{};
        }
    }

    void on_timed_section(pc::Machine& m, std::uint64_t n) override {
        // The start of section n is the end of frame n - 1.
        for (std::size_t i = 0; i < opts_.shots_at.size(); ++i) {
            if (opts_.shots_at[i].first + 1 == n) {
                shot(m, opts_.shots_at[i].second);
                taken_.insert(i);
            }
        }
        if (opts_.stop_pass && n == *opts_.stop_pass + 1) {
            passes_ = n - 1;
            throw pc::RunStopped{};
        }
        auto it = by_pass_.find(n);
        if (it == by_pass_.end()) return;
        const pc::Nanos now = m.now();
        for (const ScriptEvent& e : it->second) {
            send(m, {e.key, e.action != ScriptEvent::Action::up});
            if (e.action == ScriptEvent::Action::tap) timed_.insert({now + kTapHoldMs * pc::kMilli, {e.key, false}});
        }
    }

    void drain_speaker(pc::Machine& m) {
        std::vector<pc::SpeakerEvent> ev = m.take_speaker_events();
        if (log_) log_->write(ev);
    }

    void warn_missed_shots() const {
        for (std::size_t i = 0; i < opts_.shots_at.size(); ++i) {
            if (!taken_.count(i))
                std::fprintf(stderr, "warning: frame %llu did not end before the stop; no %s\n",
                             static_cast<unsigned long long>(opts_.shots_at[i].first), opts_.shots_at[i].second.c_str());
        }
    }

    // Passes at the stop; unset when the run ended otherwise.
    std::optional<std::uint64_t> passes_;
    bool failed_ = false;

private:
    void send(pc::Machine& m, const KeyAction& a) {
        for (std::uint8_t b : scan_bytes(a.key, a.down)) m.key_byte(b);
    }

    void shot(const pc::Machine& m, const std::string& file) {
        std::string err;
        if (!save_screenshot(m, file, opts_.shot_native, opts_.scale, err, opts_.phosphor)) {
            std::fprintf(stderr, "error: %s\n", err.c_str());
            failed_ = true;
        }
    }

    const HostOptions& opts_;
    SoundLog* log_;
    pc::Nanos stop_ns_ = kDefaultStop;
    std::map<std::uint64_t, std::vector<ScriptEvent>> by_pass_;
    std::multimap<pc::Nanos, KeyAction> timed_;  // equal times keep their order
    std::set<std::size_t> taken_;                // --shot-at files written
};

bool read_file(const std::string& path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    text = s.str();
    return true;
}

bool write_report(const std::string& path, const ReportLines& lines, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    for (const auto& [name, value] : lines) std::fprintf(f, "%s %lld\n", name.c_str(), value);
    bool ok = std::ferror(f) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

bool write_dump(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

int run_headless(const HostOptions& opts, const BuildInfo& build, const std::string& dir) {
    std::vector<ScriptEvent> script;
    if (!opts.keys_file.empty()) {
        std::string text;
        if (!read_file(opts.keys_file, text)) {
            std::fprintf(stderr, "%s: cannot read key script %s\n", build.host_name.c_str(), opts.keys_file.c_str());
            return 2;
        }
        ScriptError err;
        if (!parse_key_script(text, script, err)) {
            std::fprintf(stderr, "%s:%d: %s\n", opts.keys_file.c_str(), err.line, err.message.c_str());
            return 2;
        }
    }
    std::string error;
    if (!prepare_game_dir(dir, build, error)) {
        std::fprintf(stderr, "%s: %s\n", build.host_name.c_str(), error.c_str());
        return 1;
    }
    SoundLog log;
    if (!opts.sound_log.empty() && !log.open(opts.sound_log, error)) {
        std::fprintf(stderr, "%s: %s\n", build.host_name.c_str(), error.c_str());
        return 1;
    }

    pc::Machine m(machine_config(opts, build, dir));
    if (opts.joystick) m.set_joystick(true, opts.joy_x, opts.joy_y, opts.joy_buttons);
    HeadlessHooks hooks(opts, script, opts.sound_log.empty() ? nullptr : &log);
    m.set_host(&hooks);
    std::string failed_file;
    RunEnd end = run_program(m, build, &failed_file);
    m.set_host(nullptr);
    hooks.drain_speaker(m);

    if (end == RunEnd::load_failed) {
        std::fprintf(stderr, "%s: cannot load %s from %s\n", build.host_name.c_str(), failed_file.c_str(),
                     dir.c_str());
        return 1;
    }
    hooks.warn_missed_shots();
    bool ok = !hooks.failed_;
    auto fail = [&](const std::string& msg) {
        std::fprintf(stderr, "%s: %s\n", build.host_name.c_str(), msg.c_str());
        ok = false;
    };
    if (!opts.shot.empty() && !save_screenshot(m, opts.shot, opts.shot_native, opts.scale, error, opts.phosphor)) fail(error);
    if (!opts.dump.empty() && build.dump && !write_dump(opts.dump, build.dump(), error)) fail(error);
    if (!opts.report.empty()) {
        ReportLines lines;
        lines.emplace_back("passes", static_cast<long long>(hooks.passes_ ? *hooks.passes_ : m.timed_sections()));
        lines.emplace_back("sim_ms", static_cast<long long>(m.now() / pc::kMilli));
        if (build.report) build.report(lines);
        if (!write_report(opts.report, lines, error)) fail(error);
    }
    if (!log.close(error)) fail(error);
    return ok ? 0 : 1;
}

}  // namespace host
