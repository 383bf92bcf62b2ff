// The desktop front-end: the machine in a window with sound, keyboard and
// joystick, its simulated clock kept in step with real time.
#pragma once

#include <string>

#include "host/build_info.h"
#include "host/command_line.h"

namespace host {

// Returns the exit status: 0 when the window is closed or the machine
// resets, 1 when there is no display or another failure.
int run_window(const HostOptions& opts, const BuildInfo& build, const std::string& dir);

}  // namespace host
