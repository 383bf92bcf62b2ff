// The speaker's sound as a file: a speaker log rendered through the window's
// synthesiser into a 16-bit mono WAV, to listen to or to examine.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace host {

// The samples the window would play for these speaker changes, from time 0
// to `end` (simulated).
std::vector<float> render_speaker(const std::vector<pc::SpeakerEvent>& events, pc::Nanos end,
                                  int sample_rate = 48000);

// Writes the samples (clipped to -1..1) as 16-bit PCM. False with a reason.
bool write_wav(const std::string& path, const std::vector<float>& samples, int sample_rate, std::string& error);

}  // namespace host
