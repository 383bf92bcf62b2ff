// Keeps the simulated clock in step with real time and feeds the speaker's
// sound to the device. With a sound device, its consumption is the clock: the
// simulation runs on until kTargetMs + kSlackMs of sound lie ahead of what is
// playing, then waits until only kTargetMs do. Without one, real time is the
// clock in the same way, and so it is with a driver that plays nowhere (its
// drain keeps a time of its own): that device gets no sound. Sound
// synthesised beyond what the device queue may hold (a frame's minimum time
// passes in one jump of the simulated clock) is kept back here and fed as the
// device drains, so the device queue, the latency, never holds more than
// kTargetMs + kSlackMs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/speaker_synth.h"
#include "platform/machine.h"

namespace host {

// Real time, and a way to wait.
class PaceClock {
public:
    virtual ~PaceClock() = default;
    virtual double now_ms() = 0;
    virtual void sleep_ms(double ms) = 0;
};

// Where the samples go: the sound device.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual bool is_open() const = 0;
    // Playing starts once start_ms of sound are queued.
    virtual void queue(const float* samples, std::size_t n, double start_ms) = 0;
    virtual double queued_ms() const = 0;
    virtual void close() = 0;
    // The name of the driver behind the device ("" for one that plays).
    virtual std::string driver() const { return {}; }
};

// Whether a sound driver plays what it takes, so that its drain keeps time:
// not SDL's `dummy` and `disk` drivers, which take sound at a rate of their
// own and play it nowhere.
bool driver_plays(const std::string& driver);

class Pacer {
public:
    static constexpr double kTargetMs = 20.0;
    static constexpr double kSlackMs = 10.0;
    // Further behind real time than this (the window was dragged, the host
    // stalled): the lost time is let go rather than raced through.
    static constexpr double kMaxLagMs = 250.0;
    // The device has taken nothing for this long: it is given up, silent.
    static constexpr double kStallMs = 500.0;

    // Without a sound device the simulation runs kSlackMs ahead of real time,
    // then waits until it is not ahead. With frame_ms > 0 (a window) it runs a
    // frame ahead and any wake-up with no more than a frame ahead ends the
    // wait: a clock that wakes at the frames' times wakes once a frame.
    Pacer(SoundSink& sink, PaceClock& clock, int sample_rate, double frame_ms = 0);
    // The start of the warning line when the device is given up.
    void set_message_name(const std::string& name) { message_name_ = name; }

    // Takes the speaker changes up to the machine's present time and waits as
    // long as the simulation is ahead. `service` runs during every wait (events,
    // the picture).
    void step(pc::Nanos sim_now, const std::vector<pc::SpeakerEvent>& events, const std::function<void()>& service);

    // Sound ahead of what plays: the device queue plus what is kept back.
    double ahead_ms() const;
    double backlog_ms() const;
    // The most sound ever kept back at once.
    double max_backlog_ms() const { return max_backlog_ms_; }
    // True once the device was given up (it stopped playing).
    bool device_lost() const { return lost_; }

private:
    std::string message_name_ = "vrk";
    void feed();
    void pace_audio(pc::Nanos sim_now, const std::function<void()>& service);
    void pace_real_time(pc::Nanos sim_now, const std::function<void()>& service);
    void rebase(pc::Nanos sim_now);

    SoundSink& sink_;
    PaceClock& clock_;
    SpeakerSynth synth_;
    int rate_;
    std::vector<float> rendered_;
    std::deque<float> backlog_;
    std::vector<float> chunk_;
    bool started_ = false;
    bool device_paced_ = false;  // the device is open and its driver plays
    bool lost_ = false;
    pc::Nanos sim0_ = 0;
    double real0_ = 0;
    double last_q_ = 0;
    double max_backlog_ms_ = 0;
    double frame_ms_ = 0;
};

}  // namespace host
