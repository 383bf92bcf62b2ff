// The PC speaker as sound: channel 2 of the timer in square-wave mode, gated
// and passed to the speaker by the two port 61h bits, turned into band-
// limited samples. Every edge of the square wave (and every switch on or
// off) is placed at its exact fractional sample time as a band-limited step,
// so tones of any pitch come out without aliasing and changes between tones
// are free of clicks. A new divisor takes effect at the end of the running
// half-cycle, as on the timer chip, so the wave's phase runs on unbroken.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace host {

class SpeakerSynth {
public:
    static constexpr double kPitHz = 1193182.0;
    static constexpr int kHalfWidth = 16;  // band-limited step reaches this many samples each side

    explicit SpeakerSynth(int sample_rate = 48000, double volume = 0.2);

    // Applies a speaker change. Events come in time order.
    void push(const pc::SpeakerEvent& e);
    // Produces every sample that is complete at simulated time t and appends
    // it to out. Samples lag t by kHalfWidth + 1 samples.
    void render_until(pc::Nanos t, std::vector<float>& out);

    int sample_rate() const { return rate_; }

private:
    static constexpr int kRing = 64;
    static constexpr int kOversample = 64;

    double to_samples(pc::Nanos t) const;
    void advance(double t);                 // generate edges and samples up to time t
    void add_step(double at, double delta);
    void emit_until(std::int64_t last);     // outputs samples up to index last
    double amplitude() const;
    double half_ticks(bool high) const;
    double band_limited_step(double x) const;

    int rate_;
    double volume_;
    std::vector<double> blep_;  // band-limited unit step on [-kHalfWidth, kHalfWidth]

    // Timer and port state.
    bool gate_ = false;
    bool data_ = false;
    std::uint32_t divisor_ = 65536;     // divisor of the running half-cycles
    std::uint32_t new_divisor_ = 65536; // loaded at the next edge
    bool out_high_ = true;
    double next_edge_ = 0;  // sample time of the next output edge (gate on)
    double level_ = 0;      // present amplitude
    double now_ = 0;        // edges generated up to here

    // Output.
    std::int64_t next_sample_ = 0;
    double acc_ = 0;
    std::array<double, kRing> steps_{};
    std::array<double, kRing> resid_{};
    std::vector<float> pending_;
};

}  // namespace host
