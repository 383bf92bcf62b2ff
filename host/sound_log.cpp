#include "host/sound_log.h"

#include <cinttypes>

#include "host/speaker_synth.h"

namespace host {

std::string sound_log_line(const pc::SpeakerEvent& e) {
    std::uint32_t div = e.divisor == 0 ? 65536u : e.divisor;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%" PRIu64 " %u %.2f %d %d\n", static_cast<std::uint64_t>(e.time), div,
                  SpeakerSynth::kPitHz / div, e.gate ? 1 : 0, e.data ? 1 : 0);
    return buf;
}

SoundLog::~SoundLog() {
    if (f_) std::fclose(f_);
}

bool SoundLog::open(const std::string& path, std::string& error) {
    f_ = std::fopen(path.c_str(), "w");
    if (!f_) {
        error = "cannot write " + path;
        return false;
    }
    path_ = path;
    std::fputs("# time_ns divisor frequency_hz gate data\n", f_);
    return true;
}

void SoundLog::write(const std::vector<pc::SpeakerEvent>& events) {
    if (!f_) return;
    for (const auto& e : events) std::fputs(sound_log_line(e).c_str(), f_);
}

bool SoundLog::close(std::string& error) {
    if (!f_) return true;
    bool ok = std::ferror(f_) == 0;
    ok = std::fclose(f_) == 0 && ok;
    f_ = nullptr;
    if (!ok) error = "cannot write " + path_;
    return ok;
}

}  // namespace host
