/*
 * Turns speaker changes into samples and holds the caller back while the simulation is ahead of
 * playback or real time. The first step picks the clock. In device pacing, samples go from the
 * synthesiser to the backlog and then the sink. If the device is lost, the same step goes on in
 * real time, measured from a fresh pair of simulated and real times.
 */
#include "host/pacer.h"

#include <algorithm>
#include <cstdio>

namespace host {

Pacer::Pacer(SoundSink& sink, PaceClock& clock, int sample_rate, double frame_ms)
    : sink_(sink), clock_(clock), synth_(sample_rate), rate_(sample_rate), frame_ms_(std::max(frame_ms, 0.0)) {}

bool driver_plays(const std::string& driver) { return driver != "dummy" && driver != "disk"; }

double Pacer::backlog_ms() const { return static_cast<double>(backlog_.size()) * 1000.0 / rate_; }

double Pacer::ahead_ms() const { return (sink_.is_open() ? sink_.queued_ms() : 0.0) + backlog_ms(); }

void Pacer::rebase(pc::Nanos sim_now) {
    real0_ = clock_.now_ms();
    sim0_ = sim_now;
}

void Pacer::feed() {
    if (backlog_.empty()) return;
    // With 12 ms queued there is room for 18 ms, which at 48000 Hz gives 864 samples plus one. The
    // extra one means that room for less than a sample still moves something.
    double room_ms = kTargetMs + kSlackMs - sink_.queued_ms();
    if (room_ms <= 0) return;
    auto n = std::min(backlog_.size(), static_cast<std::size_t>(room_ms * rate_ / 1000.0) + 1);
    // A deque is not contiguous, so the samples are copied to a vector before the sink gets a
    // pointer.
    chunk_.assign(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(n));
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(n));
    sink_.queue(chunk_.data(), chunk_.size(), kTargetMs);
}

void Pacer::step(pc::Nanos sim_now, const std::vector<pc::SpeakerEvent>& events,
                 const std::function<void()>& service) {
    if (!started_) {
        started_ = true;
        device_paced_ = sink_.is_open() && driver_plays(sink_.driver());
        rebase(sim_now);
    }
    if (device_paced_ && sink_.is_open()) {
        // Changes must reach the synthesiser before it renders the time they fall in.
        for (const auto& e : events) synth_.push(e);
        rendered_.clear();
        synth_.render_until(sim_now, rendered_);
        backlog_.insert(backlog_.end(), rendered_.begin(), rendered_.end());
        max_backlog_ms_ = std::max(max_backlog_ms_, backlog_ms());
        pace_audio(sim_now, service);
        if (sink_.is_open()) return;
    }
    pace_real_time(sim_now, service);
}

void Pacer::pace_audio(pc::Nanos sim_now, const std::function<void()>& service) {
    double stalled_since = clock_.now_ms();
    bool sleeping = false;
    while (true) {
        // The device took something since the last look: it is playing.
        double before = sink_.queued_ms();
        // Measured before feed() tops the queue up, which would hide what the device took.
        if (sleeping && before < last_q_) stalled_since = clock_.now_ms();
        feed();
        double q = sink_.queued_ms();
        last_q_ = q;
        double ahead = q + backlog_ms();
        // The first look allows 30 ms ahead; once asleep, the wait lasts until 20 ms.
        if (ahead <= kTargetMs + (sleeping ? 0.0 : kSlackMs)) return;
        if (sleeping && clock_.now_ms() - stalled_since > kStallMs) {
            std::fprintf(stderr, "%s: the sound device stopped playing; running silent\n", message_name_.c_str());
            sink_.close();
            lost_ = true;
            backlog_.clear();
            // Real-time pacing then starts level, not with the drift gathered since the first
            // step.
            rebase(sim_now);
            return;
        }
        sleeping = true;
        // Wake when the device is down to the target: then it has room for
        // what is kept back, or the simulation may run on. A late wake-up
        // still leaves the target's worth queued to cover it.
        double wait = (backlog_.empty() ? ahead : q) - kTargetMs;
        clock_.sleep_ms(std::max(wait, 0.5));
        service();
    }
}

void Pacer::pace_real_time(pc::Nanos sim_now, const std::function<void()>& service) {
    const double run_ahead = frame_ms_ > 0 ? frame_ms_ : kSlackMs, resume = frame_ms_;
    bool sleeping = false;
    while (true) {
        double sim_ms = static_cast<double>(sim_now - sim0_) / pc::kMilli;
        double ahead = sim_ms - (clock_.now_ms() - real0_);
        // At 300 ms behind, both origins move to now and the lag becomes zero.
        if (ahead < -kMaxLagMs) {
            rebase(sim_now);
            return;
        }
        if (ahead <= (sleeping ? resume : run_ahead)) return;
        sleeping = true;
        clock_.sleep_ms(std::max(ahead, 0.5));  // never a wait too short to move the clock
        service();
    }
}

}  // namespace host
