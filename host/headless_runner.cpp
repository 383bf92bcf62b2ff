/*
 * Runs the machine to its end without a window and turns the result into files and an exit status.
 * run_headless works in a fixed order: read the key script, prepare the folder, open the sound
 * log, run, then write the outputs. During the run the machine calls HeadlessHooks, which feeds
 * keys, drains speaker events, takes pictures and ends the run by throwing pc::RunStopped. The
 * hooks record where and why they stopped, and run_headless reads those fields afterwards for its
 * messages and report.
 */
#include "host/headless_runner.h"

#include <cstdio>
#include <optional>
#include <set>

#include "host/key_feeder.h"
#include "host/key_script.h"
#include "host/output_file.h"
#include "host/screenshot.h"
#include "host/session.h"
#include "host/sound_log.h"

namespace host {

namespace {

// Applies whenever --stop-ms is absent, even beside --stop-pass, so waiting for a frame that never
// comes is also bounded.
constexpr pc::Nanos kDefaultStop = 10ULL * 60 * 1000 * pc::kMilli;  // 10 simulated minutes

// Holds references to the options and the host name and a plain pointer to the log, so all three
// must outlive it.
class HeadlessHooks : public pc::HostHooks {
public:
    HeadlessHooks(const HostOptions& o, const std::vector<ScriptEvent>& script, SoundLog* log, const std::string& name)
        : opts_(o), name_(name), log_(log), keys_(script) {
        stop_ns_ = o.stop_ms ? *o.stop_ms * pc::kMilli : kDefaultStop;
    }

    void on_time(pc::Machine& m) override {
        // Draining comes first so that events up to this moment reach the log before the throw
        // below. Keys already due are likewise sent before the stop is checked.
        drain_speaker(m);
        keys_.on_time(m);
        if (m.now() >= stop_ns_) {
            passes_ = m.timed_sections();
            // Both stops throw the same pc::RunStopped; this flag tells them apart afterwards.
            at_bound_ = !opts_.stop_ms;
            throw pc::RunStopped{};
        }
    }

    void on_timed_section(pc::Machine& m, std::uint64_t n) override {
        // The start of section n is the end of frame n - 1.
        for (std::size_t i = 0; i < opts_.shots_at.size(); ++i) {
            // --shot-at 5 is taken when section 6 starts. Pictures precede the stop check, so
            // --shot-at 5 with --stop-pass 5 still gets its file.
            if (opts_.shots_at[i].first + 1 == n) {
                shot(m, opts_.shots_at[i].second);
                // Marked even when saving failed: shot() has then printed the reason and set
                // failed_, and report_missed_shots must not blame the frame as well. Storing the
                // index keeps two pictures of one frame apart.
                taken_.insert(i);
            }
        }
        // With --stop-pass 100 the run ends as section 101 starts, leaving passes_ at 100; keys
        // scripted for section 101 are not sent.
        if (opts_.stop_pass && n == *opts_.stop_pass + 1) {
            passes_ = n - 1;
            stop_pass_reached_ = true;
            throw pc::RunStopped{};
        }
        keys_.on_timed_section(m, n);
    }

    void drain_speaker(pc::Machine& m) {
        // Without a log the events are still taken from the machine, then dropped.
        std::vector<pc::SpeakerEvent> ev = m.take_speaker_events();
        if (log_) log_->write(ev);
    }

    // A --shot-at whose frame never ended is a missing output: false.
    bool report_missed_shots() const {
        bool all = true;
        for (std::size_t i = 0; i < opts_.shots_at.size(); ++i) {
            if (taken_.count(i)) continue;
            std::fprintf(stderr, "%s: frame %llu did not end before the run did; no %s\n", name_.c_str(),
                         static_cast<unsigned long long>(opts_.shots_at[i].first), opts_.shots_at[i].second.c_str());
            all = false;
        }
        return all;
    }

    // Passes at the stop; unset when the run ended otherwise.
    std::optional<std::uint64_t> passes_;
    bool at_bound_ = false;  // the stop was the 10-minute bound's
    bool stop_pass_reached_ = false;
    bool failed_ = false;

private:
    void shot(const pc::Machine& m, const std::string& file) {
        std::string err;
        if (!save_screenshot(m, file, opts_.shot_native, opts_.scale, err, opts_.phosphor)) {
            std::fprintf(stderr, "%s: %s\n", name_.c_str(), err.c_str());
            failed_ = true;
        }
    }

    const HostOptions& opts_;
    const std::string& name_;
    SoundLog* log_;
    KeyFeeder keys_;
    pc::Nanos stop_ns_ = kDefaultStop;
    std::set<std::size_t> taken_;                // --shot-at files written
};

// How a run ended, for the line of a --stop-pass frame it never reached.
std::string how_run_ended(RunEnd end, const HostOptions& opts) {
    // Asked only when the --stop-pass frame was not reached, and after the bound's stop has become
    // RunEnd::bound, so a stop by the hooks that is still called stopped came from --stop-ms.
    switch (end) {
        case RunEnd::stopped: return "at --stop-ms " + std::to_string(opts.stop_ms ? *opts.stop_ms : 0);
        case RunEnd::bound: return "at the 10-minute bound";
        case RunEnd::reset: return "when the machine restarted (the game's quit)";
        case RunEnd::program_ended: return "when the last program ended";
        case RunEnd::load_failed: return "when a program could not be loaded";
        case RunEnd::program_stopped: return "when a program was stopped";
    }
    return "";
}

const char* run_end_name(RunEnd end) {
    switch (end) {
        case RunEnd::stopped: return "stop";
        case RunEnd::bound: return "bound";
        case RunEnd::program_stopped: return "program_stopped";
        case RunEnd::reset: return "reset";
        case RunEnd::program_ended: return "program_end";
        case RunEnd::load_failed: return "load_failed";
    }
    return "stop";
}

// The outputs that show what a program did: --shot, --shot-at, --dump.
std::vector<std::string> pictures_and_dump(const HostOptions& opts) {
    std::vector<std::string> outs;
    if (!opts.shot.empty()) outs.push_back(opts.shot);
    for (const auto& at : opts.shots_at) outs.push_back(at.second);
    if (!opts.dump.empty()) outs.push_back(opts.dump);
    return outs;
}

bool write_report(const std::string& path, RunEnd end, const ReportLines& lines, std::string& error) {
    std::string text;
    for (const auto& [name, value] : lines) {
        text += name + " " + std::to_string(value) + "\n";
        // ReportLines carries numbers only, so the one worded line is added here, right after
        // sim_ms; a list without sim_ms would get no run_end line.
        if (name == "sim_ms") text += std::string("run_end ") + run_end_name(end) + "\n";
    }
    return write_output(path, text.data(), text.size(), error);
}

}  // namespace

// Script errors return 2 before the folder or any output is touched. Later failures give 1, and
// once the machine has run they no longer cut the work short: the remaining outputs are still
// tried.
int run_headless(const HostOptions& opts, const BuildInfo& build, const std::string& dir) {
    std::vector<ScriptEvent> script;
    if (!opts.keys_file.empty()) {
        std::string text, why;
        if (!read_key_script(opts.keys_file, text, why)) {
            std::fprintf(stderr, "%s: cannot read key script %s: %s\n", build.host_name.c_str(), opts.keys_file.c_str(),
                         why.c_str());
            return 2;
        }
        ScriptError err;
        if (!parse_key_script(text, script, err)) {
            std::fprintf(stderr, "%s: %s:%zu: %s\n", build.host_name.c_str(), opts.keys_file.c_str(), err.line,
                         err.message.c_str());
            return 2;
        }
    }
    std::string error;
    // A failure before the machine runs: the outputs asked for are named
    // (but the sound log, when its own failure is the message).
    auto none_written = [&](const std::string& msg, bool log_told) {
        std::fprintf(stderr, "%s: %s\n", build.host_name.c_str(), msg.c_str());
        std::vector<std::string> outs = pictures_and_dump(opts);
        if (!opts.report.empty()) outs.push_back(opts.report);
        if (!opts.sound_log.empty() && !log_told) outs.push_back(opts.sound_log);
        for (const std::string& out : outs)
            std::fprintf(stderr, "%s: no program ran; no %s\n", build.host_name.c_str(), out.c_str());
        return 1;
    };
    if (!prepare_game_dir(dir, build, error)) return none_written(error, false);
    SoundLog log;
    // The message already concerns the log, so true keeps it from being named a second time.
    if (!opts.sound_log.empty() && !log.open(opts.sound_log, error)) return none_written(error, true);

    pc::Machine m(machine_config(opts, build, dir));
    if (opts.joystick) m.set_joystick(true, opts.joy_x, opts.joy_y, opts.joy_buttons);
    HeadlessHooks hooks(opts, script, opts.sound_log.empty() ? nullptr : &log, build.host_name);
    m.set_host(&hooks);
    std::string failed_file;
    bool none_ran = false;
    RunEnd end = run_program(m, build, &failed_file, &none_ran);
    // Detached before the hooks go out of scope, since they are destroyed before the machine. The
    // drain that follows collects speaker events left since the last on_time call.
    m.set_host(nullptr);
    hooks.drain_speaker(m);
    // Done before run_outcome, so the messages and the report both see the bound rather than a
    // requested stop.
    if (end == RunEnd::stopped && hooks.at_bound_) end = RunEnd::bound;
    const RunOutcome outcome = run_outcome(m, end, failed_file, dir, build);

    // Starts from the run's own result and can only turn false from here on.
    bool ok = !outcome.failed();
    auto fail = [&](const std::string& msg) {
        std::fprintf(stderr, "%s: %s\n", build.host_name.c_str(), msg.c_str());
        ok = false;
    };
    for (const std::string& msg : outcome.messages) fail(msg);
    if (opts.stop_pass && !hooks.stop_pass_reached_)
        fail("frame " + std::to_string(*opts.stop_pass) + " was never reached; the run ended " +
             how_run_ended(outcome.end, opts));
    // Only pictures and the dump are withheld in this case; the report below is still written.
    if (none_ran) {
        // The machine never ran a program: no picture and no game state to
        // show.
        for (const std::string& out : pictures_and_dump(opts)) fail("no program ran; no " + out);
    } else {
        if (!hooks.report_missed_shots()) ok = false;
        if (hooks.failed_) ok = false;
        if (!opts.shot.empty() && !save_screenshot(m, opts.shot, opts.shot_native, opts.scale, error, opts.phosphor)) fail(error);
        if (!opts.dump.empty() && build.dump) {
            const std::vector<std::uint8_t> image = build.dump();
            if (!write_output(opts.dump, image.data(), image.size(), error)) fail(error);
        }
    }
    if (!opts.report.empty()) {
        ReportLines lines;
        // passes_ is set only when the hooks stopped the run; after another ending, such as a
        // reset, the machine's own count is used.
        lines.emplace_back("passes", static_cast<long long>(hooks.passes_ ? *hooks.passes_ : m.timed_sections()));
        lines.emplace_back("sim_ms", static_cast<long long>(m.now() / pc::kMilli));
        lines.emplace_back("programs_stopped", static_cast<long long>(m.stopped_count()));
        if (build.report) build.report(lines);
        if (!write_report(opts.report, outcome.end, lines, error)) fail(error);
    }
    // Comes after the last drain has been written; a failure here makes the exit status 1 even if
    // the run itself went well.
    if (!log.close(error)) fail(error);
    return ok ? 0 : 1;
}

}  // namespace host
