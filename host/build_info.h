// What a host program (vrk-cga, vrk-herc) tells the front-end about its build:
// the machine to assemble, the programs on its disk, which one to start, and
// how to read the game's state for --report and --dump.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace host {

using ReportLines = std::vector<std::pair<std::string, long long>>;

struct BuildInfo {
    std::string host_name;     // "vrk-cga"
    pc::Adapter adapter = pc::Adapter::cga;  // --ega turns cga into cga_ega
    // Built-in programs by 8.3 file name ("VRK_C.EXE"); each gets its small
    // program file in the game folder, which asks for the program's memory.
    struct Program {
        std::string file;
        pc::ProgramEntry entry;
        std::uint16_t memory_paras = pc::kBuiltinMinParas;  // PSP included
    };
    std::vector<Program> programs;
    // Real executables of the build (vrk-herc's resident programs), written
    // into the game folder when absent, empty or cut short: 8.3 name and bytes.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> executables;
    // The other host program and its files that are not this build's too
    // (from host/build_programs.h): a program file of that build in a shared
    // game folder is named as such, and a refused executable of it is told.
    std::string other_host;
    std::vector<std::string> other_programs;
    std::vector<std::string> other_executables;
    std::string start_program;  // the file run at power-on (--run FILE replaces it)
    // Program files run in turn after the start program has ended, as a
    // batch file would (--run given more than once).
    std::vector<std::string> then_run;
    // Data files of the build's programs (the loading pictures), written into
    // the game folder when absent: 8.3 name and bytes.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::function<void(ReportLines&)> report;        // name/value lines
    std::function<std::vector<std::uint8_t>()> dump; // the saved-game image
    // A monochrome monitor: lit pixels in this 0xRRGGBB phosphor colour, in
    // the window and the screenshots. 0: a colour monitor.
    std::uint32_t phosphor = 0;
};

// Adds the two slot list files the game disk comes with, since saving and
// demo recording need them: SAVELIST.DAT and DEMOLIST.DAT, each five 13-byte
// file names ending in a 0.
void add_slot_lists(BuildInfo& build);

// Parses the command line and runs the window or the headless runner.
// Returns the process exit status.
int run_host(int argc, char** argv, const BuildInfo& build);

}  // namespace host
