/*
 * Writes speaker events as text lines and reads such lines back into events. SoundLog must be
 * opened before it writes, and closing it commits the output file. An event holds the divisor
 * 65536 as 0, so both directions convert it.
 */
#include "host/sound_log.h"

#include <cinttypes>
#include <fstream>

#include "host/speaker_synth.h"

namespace host {

std::string sound_log_line(const pc::SpeakerEvent& e) {
    std::uint32_t div = e.divisor == 0 ? 65536u : e.divisor;
    char buf[128];
    // A divisor of 1193 gives 1193182 / 1193, printed as 1000.15 Hz.
    std::snprintf(buf, sizeof buf, "%" PRIu64 " %u %.2f %d %d\n", static_cast<std::uint64_t>(e.time), div,
                  SpeakerSynth::kPitHz / div, e.gate ? 1 : 0, e.data ? 1 : 0);
    return buf;
}

bool read_sound_log(const std::string& path, std::vector<pc::SpeakerEvent>& out, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(f, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        unsigned long long t = 0;
        unsigned div = 0;
        double hz = 0;
        int gate = 0, data = 0;
        // All five fields must parse, and times may repeat but not go back. The time is compared
        // with the last event in out, so events already there on entry count too.
        if (std::sscanf(line.c_str(), "%llu %u %lf %d %d", &t, &div, &hz, &gate, &data) != 5 || div < 1 ||
            div > 65536 || (gate != 0 && gate != 1) || (data != 0 && data != 1) ||
            (!out.empty() && t < out.back().time)) {
            // Events from the lines before the bad one stay in out.
            error = path + ":" + std::to_string(n) + ": not a speaker log line";
            return false;
        }
        pc::SpeakerEvent e;
        e.time = static_cast<pc::Nanos>(t);
        e.divisor = static_cast<std::uint16_t>(div & 0xFFFF);  // 65536 is stored as 0
        e.gate = gate == 1;
        e.data = data == 1;
        out.push_back(e);
    }
    return true;
}

bool SoundLog::open(const std::string& path, std::string& error) {
    if (!out_.open(path, error)) return false;
    // The stream is borrowed from out_; a non-null f_ marks the log as open.
    f_ = out_.file();
    std::fputs("# time_ns divisor frequency_hz gate data\n", f_);
    return true;
}

void SoundLog::write(const std::vector<pc::SpeakerEvent>& events) {
    if (!f_) return;
    for (const auto& e : events) std::fputs(sound_log_line(e).c_str(), f_);
}

bool SoundLog::close(std::string& error) {
    // Closing a log that is not open succeeds and does nothing.
    if (!f_) return true;
    f_ = nullptr;
    return out_.commit(error);
}

}  // namespace host
