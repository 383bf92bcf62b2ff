// The game program (VRK_C or VRK_H) as the host runs it: attaches the machine,
// zeroes the data segment, sets the fixed initial values and runs the
// program entry. Never returns normally: the quit path restarts the machine,
// which throws pc::MachineReset out to the caller.
#pragma once

#include "platform/machine.h"

void game_program(pc::Machine& m);
// The same entry under the name of the build's program file.
void vrk_c_program(pc::Machine& m);  // CGA build
void vrk_h_program(pc::Machine& m);  // Hercules build
