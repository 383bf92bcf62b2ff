// What the window and the headless runner share: the game folder, the
// machine's configuration, and running the start program to its end.
#pragma once

#include <string>
#include <vector>

#include "host/build_info.h"
#include "host/command_line.h"
#include "platform/machine.h"

namespace host {

// $XDG_DATA_HOME/vrk, else ~/.local/share/vrk.
std::string default_game_dir();

// Creates the folder if missing and writes each program file, executable
// and data file that is absent (and each program file of an earlier version
// or cut short, each executable cut short), each one whole or not at all,
// never through a link; a folder that cannot be listed is an error, and
// then nothing is written.
bool prepare_game_dir(const std::string& dir, const BuildInfo& build, std::string& error);

// The message for a program that could not be loaded from `dir`, the host
// folder of drive `drive`, with DOS's reason (or `refusal`, when something
// else has the file's name: "a folder has that name"), and its code; for a
// file there that is no program of this build, what it is and what to do.
std::string load_failure_text(const std::string& file, const std::string& dir, std::uint16_t dos_error,
                              const BuildInfo& build, char drive = 'C', const std::string& refusal = "");

pc::Machine::Config machine_config(const HostOptions& opts, const BuildInfo& build, const std::string& dir);

// stopped: the host stopped it (a stop asked for, the window closed);
// bound: the headless runner's time bound ended it.
enum class RunEnd { stopped, bound, reset, program_ended, program_stopped, load_failed };

// Registers the build's programs and runs the start program (and those of
// then_run after it) until the host stops it, the machine resets, or the
// last program ends: program_stopped when the machine stopped it (or one it
// ran). On load_failed, failed_file names the program that could not be
// loaded, and none_ran tells whether it was the first.
RunEnd run_program(pc::Machine& m, const BuildInfo& build, std::string* failed_file = nullptr,
                   bool* none_ran = nullptr);

// How a run that run_program ended with `end` counts: a load that a running
// program asked for and DOS refused (a launcher then ends in silence) makes
// it load_failed, as a failed load of the host's own does. A program that
// the machine stopped fails the run too, whatever ended it.
struct RunOutcome {
    RunEnd end = RunEnd::stopped;
    std::vector<std::string> messages;  // of the failed loads, to print at the end
    bool program_stopped = false;       // the machine stopped a program during the run
    bool failed() const { return end == RunEnd::load_failed || program_stopped; }
};
RunOutcome run_outcome(const pc::Machine& m, RunEnd end, const std::string& failed_file, const std::string& dir,
                       const BuildInfo& build);

}  // namespace host
