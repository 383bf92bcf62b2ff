// The CGA build's start-up programs: the launcher LAUNCH_C, which shows the
// loading picture, finds the game program and hands over to it; TITLE_C,
// which sets mode 4 and shows the loading picture; and ADAPTER, which
// reports the display adapter in its exit code. Each entry runs as a program
// of the machine (DOS load and execute) and ends by DOS terminate.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/report.h"
#include "platform/machine.h"

// Program entries, as the host registers them.
void launch_c_program(pc::Machine& m);
void title_c_program(pc::Machine& m);
void adapter_program(pc::Machine& m);

// --- LAUNCH_C ----------------------------------------------------------------
[[noreturn]] void launcher_main();
// Shrinks the launcher to its PSP, writes the launch path and the exec stub
// into it and runs the stub: DOS loads and executes the game program; the
// launcher ends (code 0) when the load fails or the game returns.
[[noreturn]] void game_launch();
// Runs the machine code of a hand-over stub at seg:off with these registers.
// Knows the two instructions such a stub is made of: mov ax, imm16 (B8) and
// int imm8 (CD); returns at the first other byte.
void exec_stub_run(std::uint16_t seg, std::uint16_t off, pc::Regs& r);
// The stub's bytes: load and execute (AX = 4B00h), terminate with code 0
// (AX = 4C00h), then two bytes that are never executed.
inline constexpr std::uint8_t exec_stub[12] = {0xB8, 0x00, 0x4B, 0xCD, 0x21, 0xB8,
                                               0x00, 0x4C, 0xCD, 0x21, 0xEB, 0xFE};

// --- TITLE_C -------------------------------------------------------------------
[[noreturn]] void title_main();
void cga_mode_select();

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

// Report lines about the start-up programs (only once one of them has run).
void startup_report(ReportLines& out);
