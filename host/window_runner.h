// The desktop front-end: the machine in a window with sound, keyboard and
// joystick, its simulated clock kept in step with real time.
#pragma once

#include <string>
#include <vector>

#include "host/build_info.h"
#include "host/command_line.h"
#include "host/key_script.h"

namespace host {

// Returns the exit status: 0 when the window is closed or the machine
// resets, 1 when there is no display or another failure.
int run_window(const HostOptions& opts, const BuildInfo& build, const std::string& dir);

// The same with keys played from a script and, when opts.stop_ms is set, a
// stop at that simulated time (the benchmarks measure the window so; the
// command line gives neither to a window run).
int run_window(const HostOptions& opts, const BuildInfo& build, const std::string& dir,
               const std::vector<ScriptEvent>& script);

}  // namespace host
