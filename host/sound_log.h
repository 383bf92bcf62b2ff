// The speaker log of a headless run: one line per speaker change,
//   <time_ns> <divisor> <frequency_hz> <gate> <data>
// with the divisor as the timer counts it (1..65536), the frequency it gives,
// and the two port 61h bits (1 on, 0 off). Lines starting with # are comments.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace host {

class SoundLog {
public:
    SoundLog() = default;
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    bool open(const std::string& path, std::string& error);
    void write(const std::vector<pc::SpeakerEvent>& events);
    bool close(std::string& error);  // false when a write failed

private:
    std::FILE* f_ = nullptr;
    std::string path_;
};

std::string sound_log_line(const pc::SpeakerEvent& e);

// Reads a log back (the frequency column is not needed: the divisor says
// it). False with the line number of the first bad line.
bool read_sound_log(const std::string& path, std::vector<pc::SpeakerEvent>& out, std::string& error);

}  // namespace host
