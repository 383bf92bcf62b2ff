// The sound device: 48 kHz mono float samples queued to SDL.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace host {

class AudioOut {
public:
    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Opens the default device. False with a reason when there is none.
    bool open(int sample_rate, std::string& error);
    bool is_open() const { return dev_ != 0; }
    void close();
    // Queues samples; playing starts once start_ms of sound are queued, so
    // the device does not run dry right after it starts.
    void queue(const std::vector<float>& samples, double start_ms);
    // Milliseconds of sound queued and not yet played.
    double queued_ms() const;

private:
    SDL_AudioDeviceID dev_ = 0;
    int rate_ = 48000;
    bool started_ = false;
};

}  // namespace host
