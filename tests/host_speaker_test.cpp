// Band-limited synthesis of the speaker: pitch, silence, phase continuity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/core.h"
#include "core/pc_access.h"
#include "host/sound_log.h"
#include "host/speaker_synth.h"
#include "host/wav_writer.h"
#include "support/game_machine.h"
#include "support/test_support.h"

namespace {

// Kept as a double for the sample arithmetic below; the synthesizer itself takes the rate as a
// whole number.
constexpr double kRate = 48000;
// The wave swings from -kVolume to +kVolume, so its full height is twice this value.
constexpr double kVolume = 0.2;

// Builds an event from a time in seconds, rounded to the nearest nanosecond.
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
    // Starts at 1 or later because each step looks at the sample before it.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < s.size(); ++i) {
        // Places the crossing on the straight line between two samples: from -0.1 to 0.3 it lies
        // 0.1 / 0.4 = 0.25 of a sample after the first.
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
    // Skips the first 10 ms, which hold the start of the tone at sample 48.
    auto c = rising_crossings(out, 480);
    ASSERT_GT(c.size(), 900u);
    const double expect = kRate * 1193 / host::SpeakerSynth::kPitHz;  // 47.993 samples
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_NEAR(c[i] - c[i - 1], expect, 0.05);
    double mean = (c.back() - c.front()) / static_cast<double>(c.size() - 1);
    // Errors at the two end crossings are spread over some 1000 periods, so the mean can be held
    // to a much tighter limit than a single period.
    EXPECT_NEAR(mean, expect, 0.002);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // An overshoot of 9% of the full swing is 0.18 of kVolume, so a proper peak lies near 1.18 and
    // fits between these bounds.
    EXPECT_GT(peak, kVolume * 0.95);
    EXPECT_LT(peak, kVolume * 1.25);  // the band limit overshoots by 9% of a swing
}

// The change comes at 0.1 s, sample 4800. The two windows stop at 4700 and resume at 4850, which
// leaves the band-limited edge between them out of both.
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
        // The level must return to zero, not rest at the high or low side of the wave.
        EXPECT_LT(after, 1e-6) << c.gate << c.data;
    }
}

TEST(HostSpeakerSynth, NeverSwitchedOnIsExactSilence) {
    host::SpeakerSynth synth;
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>(0.05e9), out);
    ASSERT_GT(out.size(), 2000u);
    // Compared exactly, unlike the silence after a tone, where a rounding remainder is tolerated.
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

// 1193182 / 10 is about 119 kHz, far above the 24 kHz that this sample rate can carry. The tone
// must vanish and not fold down into an audible one.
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
    // The wave starts high, so halves 1, 3 and 5 are high and the change falls a quarter into the
    // sixth, which is low.
    const double t_change = t0 + 0.005 + 0.00025;  // 5 halves in: inside a low half
    synth.push(ev(t_change, 1193, true, true));
    std::vector<float> out;
    synth.render_until(static_cast<pc::Nanos>(0.05e9), out);
    auto c = rising_crossings(out);
    ASSERT_GE(c.size(), 6u);
    // Half of divisor 2386 is 1193 clock ticks, about 47.99 samples. The new tone's whole period
    // is also 1193 ticks, hence the same formula further down.
    const double half_old = kRate * 1193 / host::SpeakerSynth::kPitHz;  // samples
    const double expected_rise = (t0 + 0.0) * kRate + 6 * half_old;    // end of the 6th half
    // Skips the rises before the change at sample 732. The next one is due at 480 + 6 * 47.99,
    // about 768.
    std::size_t k = 0;
    while (k < c.size() && c[k] < t_change * kRate) ++k;
    // Guards the reads of c[k + 1] and c[k + 2] below.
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
    // A fixed seed gives the same sequence of tones on each run.
    std::uint32_t r = 12345;
    double t = 0.0;
    for (int i = 0; i < 500; ++i) {
        r = r * 1103515245u + 12345u;
        // Divisors run from 200 to 4199, that is from about 5966 Hz down to 284 Hz.
        auto div = static_cast<std::uint16_t>(200 + (r >> 16) % 4000);
        synth.push(ev(t, div, true, true));
        // A new tone every 0.1 ms is one per 4.8 samples, so many changes arrive before the
        // running half-cycle has ended.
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
    // A full square wave has a mean square of kVolume squared. A tenth of that is enough to show
    // that constant retuning does not mute the sound.
    EXPECT_GT(energy / static_cast<double>(out.size()), 0.1 * kVolume * kVolume);
}

// The fields are time in nanoseconds, divisor, frequency in Hz, gate and data. A stored divisor of
// 0 counts as 65536 and is written so: 1193182 / 65536 = 18.21 Hz.
TEST(HostSoundLog, LineFormat) {
    pc::SpeakerEvent e = ev(0.5, 1193, true, false);
    EXPECT_EQ(host::sound_log_line(e), "500000000 1193 1000.15 1 0\n");
    EXPECT_EQ(host::sound_log_line(ev(0, 0, false, false)), "0 65536 18.21 0 0\n");
}

// Share of the signal's energy in its strongest frequency bin.
double strongest_bin_share(const std::vector<float>& s, std::size_t from, std::size_t n) {
    double total = 0, best = 0;
    // A plain Fourier sum over n samples, so from + n must lie within the signal. Bin 0, the
    // constant offset, is left out. Bins are kRate / n apart: 93.75 Hz for the 512 samples used
    // below.
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double a = 2 * std::numbers::pi * static_cast<double>(k * i) / static_cast<double>(n);
            re += s[from + i] * std::cos(a);
            im -= s[from + i] * std::sin(a);
        }
        double p = re * re + im * im;
        total += p;
        best = std::max(best, p);
    }
    // Silence has no energy to share out, so it gives 0 instead of a division by zero.
    return total > 0 ? best / total : 0;
}

// Lengths (in samples) of the half-cycles between zero crossings.
std::vector<double> half_cycles(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::vector<double> cross;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Counts crossings in both directions; the interpolation holds for either sign. A sample
        // of exactly 0 counts as positive, so exact silence adds no crossings.
        if ((s[i - 1] < 0) != (s[i] < 0)) cross.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
    }
    std::vector<double> h;
    // There is one length fewer than there are crossings, and none at all for fewer than two
    // crossings.
    for (std::size_t i = 1; i < cross.size(); ++i) h.push_back(cross[i] - cross[i - 1]);
    return h;
}

// The largest step from one sample to the next: a band-limited swing of the
// square wave (cut off at 0.45 of the sample rate) climbs at most 0.9 of its
// height in one sample; a hard jump, a click, climbs all of it.
constexpr double kMaxStep = 2 * kVolume * 0.92;

double largest_step(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double m = 0;
    // The range is cut to the signal's own bounds, so callers may pass 0 or an end beyond the last
    // sample.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i)
        m = std::max(m, static_cast<double>(std::abs(s[i] - s[i - 1])));
    return m;
}

// Plays the whole chain: a headless run with J held from pass 10 until 3000 ms writes a sound log,
// and the log is rendered to samples here.
TEST(HostSpeakerPlay, HeldJToneIsSteadyAndClickFree) {
    vrk_test::RunOptions o;
    o.keys = "p10 J down\nt3000 J up\n";
    o.stop_ms = 4000;
    o.sound_log = true;
    o.joystick = "128,128,0";
    vrk_test::RunResult r = vrk_test::run_headless(o);
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    // This list hides the ev() helper for the rest of the test.
    std::vector<pc::SpeakerEvent> ev;
    std::string error;
    ASSERT_TRUE(host::read_sound_log(r.sound_log_path, ev, error)) << error;
    ASSERT_GE(ev.size(), 2u);
    // 0 stands for not seen yet. The loop keeps the first event that sounds and the first silent
    // one after it; later tones do not move either.
    pc::Nanos on = 0, off = 0;
    for (const auto& e : ev) {
        if (e.sounding() && on == 0) on = e.time;
        if (!e.sounding() && on != 0 && off == 0) off = e.time;
    }
    ASSERT_GT(on, 0u);
    ASSERT_GT(off, on + 1000 * pc::kMilli);
    std::vector<float> out = host::render_speaker(ev, 4000 * pc::kMilli);
    // Turns nanoseconds into a sample index: 500000000 ns is sample 24000.
    const auto s_on = static_cast<std::size_t>(static_cast<double>(on) * kRate / 1e9);
    const auto s_off = static_cast<std::size_t>(static_cast<double>(off) * kRate / 1e9);
    // Every half-cycle of the tone has its length: 2000 Hz from divisor 596.
    const double half = kRate * 596 / 2 / host::SpeakerSynth::kPitHz;
    // Forty samples are left off at each end, so that the edges of switching on and off do not
    // count as half-cycles.
    auto h = half_cycles(out, s_on + 40, s_off - 40);
    ASSERT_GT(h.size(), 3000u);
    for (double v : h) ASSERT_NEAR(v, half, 0.05);
    // Covers the whole signal, including the moments of switching on and off, where a click would
    // be most likely.
    EXPECT_LE(largest_step(out, 0, out.size()), kMaxStep);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, kVolume * 1.25);
    // Silence before and after, exactly.
    for (std::size_t i = 0; i + 20 < s_on; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    // A small tolerance is allowed here, since the edges of the tone just ended may leave a
    // rounding remainder.
    for (std::size_t i = s_off + 20; i < out.size(); ++i) ASSERT_LT(std::abs(out[i]), 1e-6) << i;
}

// The game's own routines on a bare machine, their speaker changes taken.
class HostSpeakerEffects : public ::testing::Test {
protected:
    void SetUp() override {
        m_.start();
        // Discards whatever was queued during the start, so that a test sees only the changes its
        // own calls make.
        m_->take_speaker_events();
    }
    void TearDown() override { m_.stop(); }
    vrk_test::GameMachine m_;
};

TEST_F(HostSpeakerEffects, GunNoiseSoundsLikeNoise) {
    gs.world.weapons_state.noise_counter = 1;
    // Machine time just before and after the call bounds the noise and later gives its sample
    // range.
    const pc::Nanos t0 = m_->now();
    sound_director();
    const pc::Nanos t1 = m_->now();
    std::vector<pc::SpeakerEvent> noise = m_->take_speaker_events();
    ASSERT_GE(noise.size(), 250u);
    EXPECT_GT(t1 - t0, 10 * pc::kMilli);  // 250 tones take time
    // Rendered 20 ms past the end so that there is a stretch of silence to examine.
    std::vector<float> out = host::render_speaker(noise, t1 + 20 * pc::kMilli);
    const auto a = static_cast<std::size_t>(static_cast<double>(t0) * kRate / 1e9) + 20;
    const auto b = static_cast<std::size_t>(static_cast<double>(t1) * kRate / 1e9) - 20;
    ASSERT_GT(b, a + 400);
    // Noise: the half-cycles wander over the band (256 to 4096 Hz: 5.9 to
    // 94 samples), and no single frequency carries the sound.
    auto h = half_cycles(out, a, b);
    ASSERT_GT(h.size(), 20u);
    double lo = 1e9, hi = 0, mean = 0;
    for (double v : h) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        mean += v;
    }
    mean /= static_cast<double>(h.size());
    double var = 0;
    for (double v : h) var += (v - mean) * (v - mean);
    // The spread of the lengths relative to their mean: near 0 for a steady tone, and larger the
    // more the pitch wanders.
    const double cv = std::sqrt(var / static_cast<double>(h.size())) / mean;
    EXPECT_GT(cv, 0.3);
    // A half-cycle under 15 samples means above 1600 Hz and one over 30 means below 800 Hz, so
    // both parts of the band must occur.
    EXPECT_LT(lo, 15.0);
    EXPECT_GT(hi, 30.0);
    EXPECT_LT(strongest_bin_share(out, a, 512), 0.15);
    // A steady tone, for comparison, is one frequency.
    std::vector<float> tone = host::render_speaker({ev(0, 1193, true, true)}, 50 * pc::kMilli);
    // Uses the end of the tone, away from its starting edge. The same measure must be high here,
    // or the low share above would prove nothing.
    EXPECT_GT(strongest_bin_share(tone, tone.size() - 600, 512), 0.4);
    // Bounded, and it ends in silence.
    for (float v : out) ASSERT_LT(std::abs(v), kVolume * 1.3);
    for (std::size_t i = b + 60; i < out.size(); ++i) ASSERT_LT(std::abs(out[i]), 1e-6) << i;
}

TEST_F(HostSpeakerEffects, StallBeepAndOverspeedToneAreClean) {
    // Stall: the 1000 Hz beep sounds from one director call to the next, then
    // rests; the overspeed tone holds steady across calls.
    gs.flight.too_slow_timer = 10;
    // Six calls 60 ms apart cover about 360 ms of machine time.
    for (int i = 0; i < 6; ++i) {
        sound_director();
        m_->busy_wait(60 * pc::kMilli);
    }
    // One timer is cleared as the other is set, so the next director call meets only the overspeed
    // condition.
    gs.flight.too_slow_timer = 0;
    gs.flight.too_fast_timer = 10;
    const pc::Nanos fast = m_->now();
    for (int i = 0; i < 6; ++i) {
        sound_director();
        m_->busy_wait(60 * pc::kMilli);
    }
    const pc::Nanos end = m_->now();
    // Both sounds are rendered in one piece, so the step check also covers the change from one to
    // the other.
    std::vector<float> out = host::render_speaker(m_->take_speaker_events(), end);
    EXPECT_LE(largest_step(out, 0, out.size()), kMaxStep);
    const auto s_fast = static_cast<std::size_t>(static_cast<double>(fast) * kRate / 1e9);
    auto h = half_cycles(out, s_fast + 40, out.size() - 40);
    const double half = kRate * 596 / 2 / host::SpeakerSynth::kPitHz;
    // 360 ms is 17280 samples, or about 1440 half-cycles of 11.99. A tone that paused between
    // calls would fall short or show an overlong half-cycle.
    ASSERT_GT(h.size(), 1300u);
    for (double v : h) ASSERT_NEAR(v, half, 0.05);
}

// Zero crossings per second over a stretch of samples.
double crossing_rate(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    // A tone crosses zero twice per period, so 1000 Hz gives about 2000 here. Only ratios of this
    // rate are compared below.
    return n * kRate / static_cast<double>(to - from);
}

// Each effect runs to its end within one call, so machine time around the call measures its
// length.
TEST_F(HostSpeakerEffects, TimedNoisesLastTheirTicksAndMoveTheirBand) {
    // The crash noise's band narrows from 256-4096 Hz to 256-2196 Hz over 40
    // ticks; the explosion's rises from 276-1020 Hz to 496-1240 Hz over 12.
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to this plain function pointer.
        void (*effect)();
        double seconds;
        bool falls;
    };
    const Case cases[] = {
        {"crash", [] { crash_noise(); }, 40 / 18.2065, true},
        {"explosion",
         [] {
             gs.world.weapons_state.explosion_countdown = 2;
             bomb_explosion_sound();
         },
         12 / 18.2065, false},
    };
    for (const Case& c : cases) {
        // Gives each case a fresh machine. The framework makes its own SetUp and TearDown calls
        // around the test as well, so start and stop must both stand being called twice in a row.
        SetUp();
        const pc::Nanos t0 = m_->now();
        c.effect();
        const pc::Nanos t1 = m_->now();
        // Allows two ticks, about 0.11 s, of difference. The crash's 40 ticks are about 2.2 s.
        EXPECT_NEAR(static_cast<double>(t1 - t0) / 1e9, c.seconds, 2 / 18.2) << c.name;
        std::vector<float> out = host::render_speaker(m_->take_speaker_events(), t1 + 10 * pc::kMilli);
        const auto a = static_cast<std::size_t>(static_cast<double>(t0) * kRate / 1e9) + 20;
        const auto b = static_cast<std::size_t>(static_cast<double>(t1) * kRate / 1e9) - 20;
        // The first and last fifths are compared, as the band moves gradually in between.
        const std::size_t fifth = (b - a) / 5;
        const double first = crossing_rate(out, a, a + fifth);
        const double last = crossing_rate(out, b - fifth, b);
        // The limits leave room for the randomness of the noise: the middle of the explosion's
        // band climbs from 648 to 868 Hz, a factor of 1.34, against the 1.2 asked for.
        if (c.falls) EXPECT_LT(last, first * 0.92) << c.name;
        else EXPECT_GT(last, first * 1.2) << c.name;
        // A narrow band (the explosion's spans 8 bins of 94 Hz) still spreads
        // its energy; a tone keeps over 0.4 of it in one bin.
        EXPECT_LT(strongest_bin_share(out, a, 512), 0.3) << c.name;
        EXPECT_LT(strongest_bin_share(out, b - 512, 512), 0.3) << c.name;
        EXPECT_LE(largest_step(out, 0, out.size()), kMaxStep) << c.name;
        for (std::size_t i = b + 60; i < out.size(); ++i) ASSERT_LT(std::abs(out[i]), 1e-6) << c.name << " " << i;
        TearDown();
    }
}

// The log is written and closed in an inner block, so the file is complete before it is read. The
// second half feeds the reader one malformed text at a time.
TEST(HostSoundLog, ReadsBackWhatItWrites) {
    const std::string path = ::testing::TempDir() + "/host_sound_log_roundtrip.log";
    {
        host::SoundLog log;
        std::string error;
        ASSERT_TRUE(log.open(path, error)) << error;
        // The middle event has divisor 0, which is written as 65536 and must come back as 0.
        log.write({ev(0.5, 1193, true, true), ev(0.75, 0, true, false), ev(1.0, 65535, false, false)});
        ASSERT_TRUE(log.close(error)) << error;
    }
    std::vector<pc::SpeakerEvent> back;
    std::string error;
    ASSERT_TRUE(host::read_sound_log(path, back, error)) << error;
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].time, 500000000u);
    EXPECT_EQ(back[0].divisor, 1193);
    EXPECT_TRUE(back[0].gate && back[0].data);
    EXPECT_EQ(back[1].divisor, 0);  // 65536
    EXPECT_FALSE(back[1].data);
    EXPECT_EQ(back[2].divisor, 65535);
    const std::pair<const char*, const char*> bad[] = {
        {"12 1193 1000.15 1\n", ":2:"},    {"12 0 1.0 1 1\n", ":2:"}, {"12 70000 1.0 1 1\n", ":2:"},
        {"12 100 1.0 2 1\n", ":2:"},       {"x 100 1.0 1 1\n", ":2:"},
        {"20 100 1.0 1 1\n10 100 1.0 1 1\n", ":3:"},  // time runs backwards
    };
    for (auto [text, where] : bad) {
        vrk_test::write_text(path, std::string("# comment\n") + text);
        // Emptied so that each row starts from the same state.
        back.clear();
        EXPECT_FALSE(host::read_sound_log(path, back, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

TEST(HostWav, HeaderAndSamples) {
    const std::string path = ::testing::TempDir() + "/host_wav_test.wav";
    std::string error;
    ASSERT_TRUE(host::write_wav(path, {0.0f, 0.5f, -1.0f, 2.0f}, 48000, error)) << error;
    std::vector<std::uint8_t> b = vrk_test::read_file_bytes(path);
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    // Joins two bytes with the low one first, the byte order of WAV files.
    auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8)); };
    EXPECT_EQ(s16(22), 1);                        // mono
    EXPECT_EQ(s16(44), 0);
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, and -1.0 gives
    // -32767, not -32768. The input 2.0 lies outside the range and stops at the top.
    EXPECT_EQ(s16(46), 16384);
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 32767);                    // clipped
    EXPECT_FALSE(host::write_wav("/nonexistent-dir/x.wav", {0.0f}, 48000, error));
}

}  // namespace
