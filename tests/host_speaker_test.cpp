// Band-limited synthesis of the speaker: pitch, silence, phase continuity.
#include <gtest/gtest.h>

#include <cmath>

#include "host/speaker_synth.h"
#include "host/sound_log.h"

namespace {

constexpr double kRate = 48000;
constexpr double kVolume = 0.2;

pc::SpeakerEvent ev(double t_s, std::uint16_t divisor, bool gate, bool data) {
    pc::SpeakerEvent e;
    e.time = static_cast<pc::Nanos>(std::llround(t_s * 1e9));
    e.divisor = divisor;
    e.gate = gate;
    e.data = data;
    return e;
}

// Sample times (fractional) where the signal crosses zero going up.
std::vector<double> rising_crossings(const std::vector<float>& s, std::size_t from = 0) {
    std::vector<double> c;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) c.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
    }
    return c;
}

TEST(HostSpeakerSynth, ThousandHertzToneHasItsPeriod) {
    host::SpeakerSynth synth(48000, kVolume);
    synth.push(ev(0.001, 1193, true, true));  // 1193182 / 1193 = 1000.15 Hz
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>(1.001e9), out);
    ASSERT_GT(out.size(), 47000u);
    auto c = rising_crossings(out, 480);
    ASSERT_GT(c.size(), 900u);
    const double expect = kRate * 1193 / host::SpeakerSynth::kPitHz;  // 47.993 samples
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_NEAR(c[i] - c[i - 1], expect, 0.05);
    double mean = (c.back() - c.front()) / static_cast<double>(c.size() - 1);
    EXPECT_NEAR(mean, expect, 0.002);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, kVolume * 0.95);
    EXPECT_LT(peak, kVolume * 1.25);  // the band limit overshoots by 9% of a swing
}

TEST(HostSpeakerSynth, SilenceWhenGateOrSpeakerBitIsOff) {
    struct Case {
        bool gate, data;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        host::SpeakerSynth synth(48000, kVolume);
        synth.push(ev(0.0, 1193, true, true));
        synth.push(ev(0.1, 1193, c.gate, c.data));
        std::vector<float> out;
        synth.render_until(static_cast<pc::Nanos>(0.3e9), out);
        ASSERT_GT(out.size(), 14000u);
        float before = 0, after = 0;
        for (std::size_t i = 100; i < 4700; ++i) before = std::max(before, std::abs(out[i]));
        for (std::size_t i = 4850; i < out.size(); ++i) after = std::max(after, std::abs(out[i]));
        EXPECT_GT(before, kVolume * 0.9);
        EXPECT_LT(after, 1e-6) << c.gate << c.data;
    }
}

TEST(HostSpeakerSynth, NeverSwitchedOnIsExactSilence) {
    host::SpeakerSynth synth;
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>(0.05e9), out);
    ASSERT_GT(out.size(), 2000u);
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST(HostSpeakerSynth, UltrasonicDivisorIsSilent) {
    host::SpeakerSynth synth(48000, kVolume);
    synth.push(ev(0.0, 10, true, true));  // 119 kHz
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>(0.05e9), out);
    for (float v : out) EXPECT_LT(std::abs(v), 1e-6);
}

TEST(HostSpeakerSynth, NewDivisorTakesEffectAtTheEndOfTheHalfCycle) {
    // 500 Hz (half-cycle 1 ms), changed to 1000 Hz 0.25 ms into a low half:
    // the wave still rises at the old time, then runs at the new period.
    host::SpeakerSynth synth(48000, kVolume);
    const double t0 = 0.01;
    synth.push(ev(t0, 2386, true, true));
    const double t_change = t0 + 0.005 + 0.00025;  // 5 halves in: inside a low half
    synth.push(ev(t_change, 1193, true, true));
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>(0.05e9), out);
    auto c = rising_crossings(out);
    ASSERT_GE(c.size(), 6u);
    const double half_old = kRate * 1193 / host::SpeakerSynth::kPitHz;  // samples
    const double expected_rise = (t0 + 0.0) * kRate + 6 * half_old;    // end of the 6th half
    std::size_t k = 0;
    while (k < c.size() && c[k] < t_change * kRate) ++k;
    ASSERT_LT(k + 3, c.size());
    EXPECT_NEAR(c[k], expected_rise, 0.05);
    const double period_new = kRate * 1193 / host::SpeakerSynth::kPitHz;
    EXPECT_NEAR(c[k + 1] - c[k], period_new, 0.05);
    EXPECT_NEAR(c[k + 2] - c[k + 1], period_new, 0.05);
    // No click: the wave never leaves its band-limited swing.
    for (float v : out) EXPECT_LT(std::abs(v), kVolume * 1.25);
}

TEST(HostSpeakerSynth, RapidRetuningStaysBoundedAndAudible) {
    // A noise burst: hundreds of tones within one frame.
    host::SpeakerSynth synth(48000, kVolume);
    std::uint32_t r = 12345;
    double t = 0.0;
    for (int i = 0; i < 500; ++i) {
        r = r * 1103515245u + 12345u;
        auto div = static_cast<std::uint16_t>(200 + (r >> 16) % 4000);
        synth.push(ev(t, div, true, true));
        t += 0.0001;
    }
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>((t + 0.01) * 1e9), out);
    double energy = 0;
    for (float v : out) {
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_LT(std::abs(v), kVolume * 1.3);
        energy += static_cast<double>(v) * v;
    }
    EXPECT_GT(energy / static_cast<double>(out.size()), 0.1 * kVolume * kVolume);
}

TEST(HostSoundLog, LineFormat) {
    pc::SpeakerEvent e = ev(0.5, 1193, true, false);
    EXPECT_EQ(host::sound_log_line(e), "500000000 1193 1000.15 1 0\n");
    EXPECT_EQ(host::sound_log_line(ev(0, 0, false, false)), "0 65536 18.21 0 0\n");
}

}  // namespace
