// The speaker log of a headless run: one line per speaker change,
//   <time_ns> <divisor> <frequency_hz> <gate> <data>
// with the divisor as the timer counts it (1..65536), the frequency it gives,
// and the two port 61h bits (1 on, 0 off). Lines starting with # are comments.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/output_file.h"
#include "platform/machine.h"

namespace host {

class SoundLog {
public:
    SoundLog() = default;
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    bool open(const std::string& path, std::string& error);
    void write(const std::vector<pc::SpeakerEvent>& events);
    // False when a write failed; the file is then not put in place.
    bool close(std::string& error);

private:
    OutputFile out_;  // written beside the target, renamed at close
    std::FILE* f_ = nullptr;
};

std::string sound_log_line(const pc::SpeakerEvent& e);

// Reads a log back (the frequency column is not needed: the divisor says
// it). False with the line number of the first bad line.
bool read_sound_log(const std::string& path, std::vector<pc::SpeakerEvent>& out, std::string& error);

}  // namespace host
