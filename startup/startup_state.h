// The start-up programs' own data: each of LAUNCH_C, TITLE_C and ADAPTER is
// a program of its own with its own data, apart from the game's data
// segment (the game clears that at its start). The file names and picture
// buffers that DOS reads and writes lie in the program's memory block in the
// machine (see program_data.h); what stays here are the scalars, which the
// headless runner's report reads after the run. Plain data only.
#pragma once

#include <cstdint>

#include "core/core_state.h"

struct LauncherState {
    std::uint16_t psp_segment;   // saved at entry
    std::uint8_t drive_byte;     // 0: current directory; else the floppy drive letter
    std::uint8_t pad0_;
    std::uint16_t file_handle;
    VectorValue saved_criterr_vector;  // put back before the hand-over
    std::uint16_t loading_shows;  // times the loading picture was copied to the screen
    std::uint16_t prompt_shows;   // times the disk prompt picture was
};

struct TitleState {
    std::uint16_t file_handle;
};

struct ProbeState {
    std::uint8_t adapter_code;  // AdapterCode: 0, 1 or 2
};

struct StartupData {
    std::uint8_t ran;  // 1 once any start-up program has run on this machine
    std::uint8_t pad0_;
    LauncherState launcher;
    TitleState title;
    ProbeState probe;
};

extern StartupData startup_data;
