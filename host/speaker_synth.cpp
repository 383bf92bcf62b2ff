/*
 * Turns timed speaker events into audio samples. push first runs the wave up to the event with the
 * old state, then applies the new one. advance walks the square wave's edges, and add_step records
 * each change of level as a plain step plus a band-limited correction. emit_until adds the two and
 * queues finished samples for render_until. Times inside are fractional sample positions.
 */
#include "host/speaker_synth.h"

#include <cmath>
#include <numbers>

namespace host {

namespace {

// Tones above this are inaudible on the speaker and would alias: silence.
constexpr double kMaxAudibleHz = 18000.0;

}  // namespace

SpeakerSynth::SpeakerSynth(int sample_rate, double volume) : rate_(sample_rate), volume_(volume) {
    // Integrate a Blackman-windowed sinc (cut-off at 0.45 of the sample rate)
    // into a unit step, finely sampled for interpolation.
    const int n = 2 * kHalfWidth * kOversample;
    const double fc = 0.45;
    std::vector<double> h(static_cast<std::size_t>(n + 1));
    for (int i = 0; i <= n; ++i) {
        // With 16 samples each side and 64 points per sample, i runs from 0 to 2048 and t from -16
        // to 16.
        double t = static_cast<double>(i) / kOversample - kHalfWidth;
        double x = 2 * fc * t;
        double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        double wpos = static_cast<double>(i) / n;
        double w = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * wpos) + 0.08 * std::cos(4 * std::numbers::pi * wpos);
        h[static_cast<std::size_t>(i)] = 2 * fc * sinc * w;
    }
    blep_.assign(static_cast<std::size_t>(n + 1), 0.0);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        // Trapezoid rule: each slice is the mean of two neighbouring points times 1/64 sample.
        sum += 0.5 * (h[static_cast<std::size_t>(i - 1)] + h[static_cast<std::size_t>(i)]) / kOversample;
        blep_[static_cast<std::size_t>(i)] = sum;
    }
    // The step must end at exactly 1, or each edge would leave a small jump where its correction
    // stops.
    for (double& v : blep_) v /= sum;
}

double SpeakerSynth::to_samples(pc::Nanos t) const {
    return static_cast<double>(t) * rate_ / 1e9;
}

double SpeakerSynth::band_limited_step(double x) const {
    if (x <= -kHalfWidth) return 0.0;
    if (x >= kHalfWidth) return 1.0;
    // An x of 0 gives p = 1024, the middle of the table; fractions between entries are
    // interpolated.
    double p = (x + kHalfWidth) * kOversample;
    auto i = static_cast<std::size_t>(p);
    if (i + 1 >= blep_.size()) return 1.0;
    double f = p - static_cast<double>(i);
    return blep_[i] + (blep_[i + 1] - blep_[i]) * f;
}

// A count of 5 gives halves of 3 and 2 ticks. The two add up to the divisor, which advance relies
// on when it skips periods.
double SpeakerSynth::half_ticks(bool high) const {
    // Square-wave mode: an odd count gives the high half one tick more.
    std::uint32_t n = divisor_;
    if (n % 2 == 0) return n / 2.0;
    return high ? (n + 1) / 2.0 : (n - 1) / 2.0;
}

double SpeakerSynth::amplitude() const {
    if (!gate_ || !data_) return 0.0;
    // Divisor 66 gives about 18078 Hz and is silent; 67 gives about 17809 Hz and sounds.
    if (kPitHz / divisor_ > kMaxAudibleHz) return 0.0;
    return out_high_ ? volume_ : -volume_;
}

void SpeakerSynth::emit_until(std::int64_t last) {
    while (next_sample_ <= last) {
        std::size_t i = static_cast<std::size_t>(next_sample_) & (kRing - 1);
        acc_ += steps_[i];
        // Both slots are cleared because the ring reuses them 64 samples later.
        steps_[i] = 0;
        double y = acc_ + resid_[i];
        resid_[i] = 0;
        pending_.push_back(static_cast<float>(y));
        ++next_sample_;
    }
}

void SpeakerSynth::add_step(double at, double delta) {
    if (delta == 0) return;
    double fl = std::floor(at);
    auto base = static_cast<std::int64_t>(fl);
    // Samples before the step's reach are final now.
    emit_until(base - kHalfWidth);
    // Samples already sent out cannot be corrected. The rest span at most 32 slots, so they fit
    // the ring without overlap.
    std::int64_t first = std::max(base - kHalfWidth + 1, next_sample_);
    for (std::int64_t n = first; n <= base + kHalfWidth; ++n) {
        double x = static_cast<double>(n) - at;
        double naive = x >= 0 ? 1.0 : 0.0;
        resid_[static_cast<std::size_t>(n) & (kRing - 1)] += delta * (band_limited_step(x) - naive);
    }
    // The plain step starts at the first sample at or after the edge, matching naive above: an
    // edge at 100.25 steps at sample 101 and corrects samples 85 to 116.
    std::int64_t step_at = static_cast<std::int64_t>(std::ceil(at));
    if (step_at < next_sample_) acc_ += delta;  // only when a step lands in the past
    else steps_[static_cast<std::size_t>(step_at) & (kRing - 1)] += delta;
}

void SpeakerSynth::advance(double t) {
    if (t < now_) t = now_;
    const double ticks_to_samples = rate_ / kPitHz;
    while (gate_ && next_edge_ <= t) {
        double at = next_edge_;
        divisor_ = new_divisor_;
        out_high_ = !out_high_;
        next_edge_ += half_ticks(out_high_) * ticks_to_samples;
        double a = amplitude();
        add_step(at, a - level_);
        level_ = a;
        if (a == 0.0 && next_edge_ <= t) {
            // Nothing audible until t: skip whole periods at once.
            double period = divisor_ * ticks_to_samples;
            double skip = std::floor((t - next_edge_) / period);
            // Whole periods leave out_high_ unchanged, so the phase is still right when sound
            // returns.
            if (skip > 0) next_edge_ += skip * period;
        }
    }
    now_ = t;
    // A later step can reach back to sample floor(t) - 15, so those sent here are final.
    emit_until(static_cast<std::int64_t>(std::floor(t)) - kHalfWidth - 1);
}

void SpeakerSynth::push(const pc::SpeakerEvent& e) {
    double at = to_samples(e.time);
    advance(at);
    // advance holds an event that comes too early at now_, so the clamped time is used.
    at = now_;
    std::uint32_t div = e.divisor == 0 ? 65536u : e.divisor;
    const double ticks_to_samples = rate_ / kPitHz;
    bool gate_rises = e.gate && !gate_;
    gate_ = e.gate;
    data_ = e.data;
    new_divisor_ = div;
    if (!gate_) {
        out_high_ = true;  // a low gate holds the output high
        divisor_ = div;
    } else if (gate_rises) {
        // The counter restarts with the new count, output high.
        divisor_ = div;
        out_high_ = true;
        next_edge_ = at + half_ticks(true) * ticks_to_samples;
    }
    double a = amplitude();
    // A change of the data bit alone is a step here and leaves the edges where they were.
    add_step(at, a - level_);
    level_ = a;
}

void SpeakerSynth::render_until(pc::Nanos t, std::vector<float>& out) {
    advance(to_samples(t));
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace host
