// The start-up programs: the launchers LAUNCH_C and LAUNCH_H, which show the
// loading picture, find the game program of their build and hand over to
// it; TITLE_C and TITLE_H, which set the graphics mode of their build and
// show the loading picture; and ADAPTER, which reports the display adapter
// in its exit code. Each entry runs as a program of the machine (DOS load
// and execute) and ends by DOS terminate. Files ending in _c belong to the
// CGA build, files ending in _h to the Hercules build.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/report.h"
#include "platform/machine.h"
#include "startup/program_data.h"

// Program entries, as the host registers them.
void launch_c_program(pc::Machine& m);
void title_c_program(pc::Machine& m);
void launch_h_program(pc::Machine& m);
void title_h_program(pc::Machine& m);
void adapter_program(pc::Machine& m);
// The memory each asks DOS for (paragraphs, PSP included): its PSP, data
// segment and picture buffers; ADAPTER keeps nothing in memory.
inline constexpr std::uint16_t kLaunchCParas = startup::two_buffer_paras(startup::kCgaLoadingSize);
inline constexpr std::uint16_t kLaunchHParas = startup::two_buffer_paras(startup::kHercLoadingSize);
inline constexpr std::uint16_t kTitleCParas = startup::one_buffer_paras(startup::kCgaLoadingSize);
inline constexpr std::uint16_t kTitleHParas = startup::one_buffer_paras(startup::kHercLoadingSize);
inline constexpr std::uint16_t kAdapterParas = pc::kBuiltinMinParas;

// --- LAUNCH_C and LAUNCH_H: one launcher with the names of its build ----------
struct LauncherBuild {
    const char* loading_file;  // "KLOAD_C.LOD"
    const char* prompt_file;   // "KLOAD2_C.LOD"
    const char* game_file;     // "VRK_C.EXE", looked for in the current directory
    const char* floppy_path;   // "A:\VRK_C.EXE", the drive letter replaced
    const char* launch_name;   // "vrk_c.exe", the name the hand-over loads
    std::uint16_t picture_size;
};
[[noreturn]] void launcher_main(const LauncherBuild& build);
// A launcher's program entry: the machine attached, then launcher_main.
[[noreturn]] void launcher_program(pc::Machine& m, const LauncherBuild& build);
// Shrinks the launcher to its PSP, writes the launch path and the exec stub
// into it and runs the stub: DOS loads and executes the game program; the
// launcher ends (code 0) when the load fails or the game returns.
[[noreturn]] void game_launch(const char* launch_name);
// Runs the machine code of a hand-over stub at seg:off with these registers.
// Knows the two instructions such a stub is made of: mov ax, imm16 (B8) and
// int imm8 (CD); returns at the first other byte.
void exec_stub_run(std::uint16_t seg, std::uint16_t off, pc::Regs& r);
// The stub's bytes: load and execute (AX = 4B00h), terminate with code 0
// (AX = 4C00h), then two bytes that are never executed.
inline constexpr std::uint8_t exec_stub[12] = {0xB8, 0x00, 0x4B, 0xCD, 0x21, 0xB8,
                                               0x00, 0x4C, 0xCD, 0x21, 0xEB, 0xFE};

// --- TITLE_C and TITLE_H ---------------------------------------------------------
[[noreturn]] void title_main();
void cga_mode_select();
[[noreturn]] void title_h_main();
void hgc_graphics_page1();

// --- ADAPTER -------------------------------------------------------------------
[[noreturn]] void probe_main();
std::uint8_t probe_adapter();  // AdapterCode, also kept in startup_data

// --- shared --------------------------------------------------------------------
// Opens the file named at `name` (DOS open with `open_mode` in AL), reads
// `size` bytes in one read into `buffer` and closes it. A file that cannot be
// opened leaves the buffer as it was; a shorter file fills only its bytes.
void picture_file_load(pc::FarAddr name, pc::FarAddr buffer, std::uint16_t size, std::uint8_t open_mode,
                       std::uint16_t& handle);
// Copies `size` bytes from `buffer` to the screen at B800:0000.
void picture_buffer_show(pc::FarAddr buffer, std::uint16_t size);
// DOS terminate with this return code. Never returns.
[[noreturn]] void dos_terminate(std::uint8_t code);

// The data files the CGA start-up programs read, as the host writes them into
// the game folder when they are absent: "KLOAD_C.LOD" and "KLOAD2_C.LOD".
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> startup_c_files();
// The same for the Hercules build: "KLOAD_H.LOD" and "KLOAD2_H.LOD".
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> startup_h_files();

// Report lines about the start-up programs (only once one of them has run).
void startup_report(ReportLines& out);
