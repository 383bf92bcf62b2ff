/*
 * Plays sound through an SDL queue. The device opens paused, and queue starts it once enough sound
 * is waiting, which queued_ms measures from the bytes SDL still holds. A zero dev_ marks a closed
 * device: queue then drops its samples and queued_ms gives 0.
 */
#include "host/audio_out.h"

#include <fcntl.h>
#include <unistd.h>

namespace host {

AudioOut::~AudioOut() { close(); }

void AudioOut::close() {
    if (dev_ != 0) SDL_CloseAudioDevice(dev_);
    dev_ = 0;
}

namespace {

// Sound libraries print their own complaints on stderr while SDL probes for a
// device; the caller prints one line of its own instead.
class QuietStderr {
public:
    QuietStderr() {
        // Descriptor 2 is swapped for the whole process; the saved copy brings it back when the
        // scope ends, on the error returns too.
        saved_ = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool AudioOut::open(int sample_rate, std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms a buffer
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert from the wanted format itself, so have is not read and
    // rate_ is the requested rate.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) {
        error = SDL_GetError();
        return false;
    }
    rate_ = sample_rate;
    return true;
}

void AudioOut::queue(const float* samples, std::size_t n, double start_ms) {
    if (dev_ == 0 || n == 0) return;
    SDL_QueueAudio(dev_, samples, static_cast<Uint32>(n * sizeof(float)));
    if (!started_ && queued_ms() >= start_ms) {
        SDL_PauseAudioDevice(dev_, 0);
        started_ = true;
    }
}

double AudioOut::queued_ms() const {
    if (dev_ == 0) return 0;
    // At 48000 Hz, 1920 bytes are 480 samples, or 10 ms.
    return SDL_GetQueuedAudioSize(dev_) / static_cast<double>(sizeof(float)) * 1000.0 / rate_;
}

std::string AudioOut::driver() const {
    const char* d = dev_ != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

}  // namespace host
