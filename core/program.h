// The game program (VRK_C or VRK_H) as the host runs it: attaches the machine,
// zeroes the data segment, sets the fixed initial values and runs the
// program entry. Never returns normally: the quit path restarts the machine,
// which throws pc::MachineReset out to the caller.
#pragma once

#include "platform/machine.h"

// The memory the game program asks DOS for (paragraphs, PSP included). Its
// work areas in the machine's memory lie at fixed segments, from the file
// transfer area at kGameLowestSeg up to the end of conventional memory (the
// back-end's areas), so its block must start below that segment and reach
// A000h: DOS gives a program a block as large as memory allows, and refuses
// the load when less than this is free.
inline constexpr std::uint16_t kGameLowestSeg = 0x4000;
inline constexpr std::uint16_t kGameProgramParas = 0xA000 - kGameLowestSeg + 0x10;

void game_program(pc::Machine& m);
// The same entry under the name of the build's program file.
void vrk_c_program(pc::Machine& m);  // CGA build
void vrk_h_program(pc::Machine& m);  // Hercules build
