// The headless runner: the machine with no window, sound or sleeping, driven
// by a key script, stopped at a pass or a simulated time, writing pictures,
// the data segment image, a report and the speaker log.
#pragma once

#include <string>

#include "host/build_info.h"
#include "host/command_line.h"

namespace host {

// Returns the exit status: 0 stopped or reset, 2 bad script, 1 failure.
int run_headless(const HostOptions& opts, const BuildInfo& build, const std::string& dir);

}  // namespace host
