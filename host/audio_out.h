// The sound device: 48 kHz mono float samples queued to SDL.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "host/pacer.h"

namespace host {

class AudioOut : public SoundSink {
public:
    AudioOut() = default;
    ~AudioOut() override;
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Opens the default device. False with a reason when there is none.
    bool open(int sample_rate, std::string& error);
    bool is_open() const override { return dev_ != 0; }
    void close() override;
    // Queues samples; playing starts once start_ms of sound are queued, so
    // the device does not run dry right after it starts.
    void queue(const float* samples, std::size_t n, double start_ms) override;
    // Milliseconds of sound queued and not yet played.
    double queued_ms() const override;
    // SDL's name of the driver in use.
    std::string driver() const override;

private:
    SDL_AudioDeviceID dev_ = 0;
    int rate_ = 48000;
    bool started_ = false;
};

}  // namespace host
