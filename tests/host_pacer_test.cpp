// Pacing the simulation by the sound device or by real time, with a clock
// and a device that only count (nothing sleeps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/pacer.h"

namespace {

constexpr int kRate = 48000;

class FakeClock : public host::PaceClock {
public:
    double now_ms() override { return t; }
    void sleep_ms(double ms) override {
        double until = t + std::max(ms, 0.0);
        if (frame > 0) until = std::min(until, (std::floor(t / frame) + 1) * frame);  // a window's next picture
        t = until + oversleep;
        ++sleeps;
    }
    double t = 0;
    double oversleep = 0;
    double frame = 0;
    int sleeps = 0;
};

// Plays continuously at the sample rate (times `drain`) once started;
// `playing` false stands for a device that has stopped taking sound.
class FakeDevice : public host::SoundSink {
public:
    explicit FakeDevice(FakeClock& c) : clock_(c) {}
    bool is_open() const override { return open; }
    void close() override { open = false; }
    void queue(const float*, std::size_t n, double start_ms) override {
        play();
        queued += static_cast<double>(n);
        if (!started && queued * 1000 / kRate >= start_ms) started = true;
        max_ms = std::max(max_ms, queued * 1000 / kRate);
    }
    double queued_ms() const override {
        const_cast<FakeDevice*>(this)->play();
        return queued * 1000 / kRate;
    }
    std::string driver() const override { return driver_name; }
    void play() {
        double dt = clock_.t - last_;
        last_ = clock_.t;
        if (!started || !playing) return;
        double want = dt * kRate / 1000 * drain;
        if (want > queued + 1e-6 && queued_once) ++underruns;
        queued = std::max(0.0, queued - want);
        queued_once = true;
    }

    bool open = true;
    std::string driver_name;
    double drain = 1;
    bool started = false;
    bool playing = true;
    bool queued_once = false;
    double queued = 0;
    double max_ms = 0;
    int underruns = 0;

private:
    FakeClock& clock_;
    double last_ = 0;
};

struct Session {
    explicit Session(double frame_ms = 0) : pacer{device, clock, kRate, frame_ms} { clock.frame = frame_ms; }
    FakeClock clock;
    FakeDevice device{clock};
    host::Pacer pacer{device, clock, kRate};
    pc::Nanos sim = 0;
    int services = 0;

    // The machine's clock moves on by `ms` in steps of `step_ms` (one host
    // hook call each); the work costs `work_ms` of host time per step.
    void run(double ms, double step_ms = 1, double work_ms = 0.01) {
        const auto end = sim + static_cast<pc::Nanos>(ms * pc::kMilli);
        while (sim < end) {
            sim += static_cast<pc::Nanos>(step_ms * pc::kMilli);
            clock.t += work_ms;
            pacer.step(sim, {}, [&] { ++services; });
        }
    }
    double real_minus_sim() const { return clock.t - static_cast<double>(sim) / pc::kMilli; }
};

TEST(HostPacer, SoundDeviceSetsThePaceAndQueueStaysSmall) {
    Session r;
    r.run(10000);
    EXPECT_NEAR(r.real_minus_sim(), -host::Pacer::kTargetMs, host::Pacer::kSlackMs + 1);
    EXPECT_LE(r.device.max_ms, host::Pacer::kTargetMs + host::Pacer::kSlackMs + 0.1);
    EXPECT_EQ(r.device.underruns, 0);
    EXPECT_GT(r.services, 0);  // events and pictures are served while it waits
}

TEST(HostPacer, FrameTimeInOneJumpIsFedAsTheDeviceDrains) {
    // A frame's minimum time passes in single jumps of the machine's clock.
    struct Case {
        double jump_ms;
        double oversleep_ms;
    };
    for (Case c : {Case{55, 0}, Case{55, 8}, Case{250, 2}, Case{1000, 0}}) {
        Session r;
        r.clock.oversleep = c.oversleep_ms;
        r.run(200);
        for (int i = 0; i < 20; ++i) {
            r.run(c.jump_ms, c.jump_ms);
            EXPECT_LE(r.pacer.ahead_ms(), host::Pacer::kTargetMs + host::Pacer::kSlackMs + 0.1) << c.jump_ms;
            r.run(5);
        }
        EXPECT_LE(r.device.max_ms, host::Pacer::kTargetMs + host::Pacer::kSlackMs + 0.1) << c.jump_ms;
        EXPECT_GE(r.pacer.max_backlog_ms(), c.jump_ms - host::Pacer::kTargetMs - host::Pacer::kSlackMs - 1);
        EXPECT_EQ(r.device.underruns, 0) << c.jump_ms << " " << c.oversleep_ms;
        EXPECT_NEAR(r.real_minus_sim(), -host::Pacer::kTargetMs, host::Pacer::kSlackMs + c.oversleep_ms + 1);
    }
}

TEST(HostPacer, DeviceThatStopsPlayingIsGivenUp) {
    Session r;
    r.run(1000);
    r.device.playing = false;
    r.run(1000);
    EXPECT_TRUE(r.pacer.device_lost());
    EXPECT_FALSE(r.device.open);
    // From then on real time sets the pace.
    const double lag = r.real_minus_sim();
    r.run(5000);
    EXPECT_NEAR(r.real_minus_sim(), lag, host::Pacer::kSlackMs + 1);
}

TEST(HostPacer, WithoutSoundRealTimeSetsThePace) {
    Session r;
    r.device.open = false;
    r.run(5000);
    EXPECT_NEAR(r.real_minus_sim(), 0, host::Pacer::kSlackMs + 1);
    // A host stall longer than the allowed lag is let go, not raced through.
    const double settled = r.real_minus_sim();
    r.clock.t += 2000;
    const int before = r.clock.sleeps;
    r.run(1000);
    EXPECT_NEAR(r.real_minus_sim(), settled + 2000, host::Pacer::kSlackMs + 1);
    EXPECT_GT(r.clock.sleeps, before);  // it sleeps again at once
    // A short stall is caught up.
    const double settled2 = r.real_minus_sim();
    r.clock.t += 100;
    r.run(1000);
    EXPECT_NEAR(r.real_minus_sim(), settled2, host::Pacer::kSlackMs + 1);
}

TEST(HostPacer, WindowWithoutSoundWakesOnceAFrame) {
    for (double oversleep : {0.0, 0.3}) {
        Session r(1000.0 / 60);
        r.device.open = false;
        r.clock.oversleep = oversleep;
        r.run(10000);
        // A frame ahead at most, never behind; one wake-up per frame.
        EXPECT_LE(-r.real_minus_sim(), 1000.0 / 60 + 1 + oversleep) << oversleep;
        EXPECT_GE(-r.real_minus_sim(), -1 - oversleep) << oversleep;
        EXPECT_NEAR(r.clock.sleeps, 600, 10) << oversleep;
    }
}

// Which clock sets the pace: the drain of a device whose driver plays, the
// host's clock for a driver that plays nowhere. Each fake device drains
// 1/15 fast, as SDL's dummy driver does (512 samples every 10 ms).
TEST(HostPacer, ADriverThatPlaysNowhereLeavesThePaceToTheHostClock) {
    struct Case {
        const char* driver;
        bool device_sets_pace;
    };
    for (Case c : {Case{"", true}, Case{"alsa", true}, Case{"pulseaudio", true}, Case{"pipewire", true},
                   Case{"dummy", false}, Case{"disk", false}}) {
        EXPECT_EQ(host::driver_plays(c.driver), c.device_sets_pace) << c.driver;
        Session r;
        r.device.driver_name = c.driver;
        r.device.drain = 512.0 / 480;
        r.run(10000);
        if (c.device_sets_pace) {
            // 10 s of sound drained in 9.375 s of the host's clock.
            EXPECT_NEAR(r.real_minus_sim(), -625 - host::Pacer::kTargetMs, host::Pacer::kSlackMs + 1) << c.driver;
            EXPECT_GT(r.device.max_ms, 0) << c.driver;
        } else {
            EXPECT_NEAR(r.real_minus_sim(), 0, host::Pacer::kSlackMs + 1) << c.driver;
            EXPECT_EQ(r.device.max_ms, 0) << c.driver;  // it gets no sound
            EXPECT_TRUE(r.device.open) << c.driver;
        }
    }
}

}  // namespace
