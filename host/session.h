// What the window and the headless runner share: the game folder, the
// machine's configuration, and running the start program to its end.
#pragma once

#include <string>

#include "host/build_info.h"
#include "host/command_line.h"
#include "platform/machine.h"

namespace host {

// $XDG_DATA_HOME/vrk, else ~/.local/share/vrk.
std::string default_game_dir();

// Creates the folder if missing and writes each program file and data file
// that is absent (and each program file of an earlier version or cut short),
// each one whole or not at all.
bool prepare_game_dir(const std::string& dir, const BuildInfo& build, std::string& error);

// The message for a program that could not be loaded, with DOS's reason;
// for a file of the game folder that is no program of this build, what it is.
std::string load_failure_text(const std::string& file, const std::string& dir, std::uint16_t dos_error,
                              const BuildInfo& build);

pc::Machine::Config machine_config(const HostOptions& opts, const BuildInfo& build, const std::string& dir);

enum class RunEnd { stopped, reset, program_ended, load_failed };

// Registers the build's programs and runs the start program (and those of
// then_run after it) until the host stops it, the machine resets, or the
// last program ends. On load_failed, failed_file names the program that
// could not be loaded.
RunEnd run_program(pc::Machine& m, const BuildInfo& build, std::string* failed_file = nullptr);

}  // namespace host
