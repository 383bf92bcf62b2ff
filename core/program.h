// The CGA game program VRK_C as the host runs it: attaches the machine,
// zeroes the data segment, sets the fixed initial values and runs the
// program entry. Never returns normally: the quit path restarts the machine,
// which throws pc::MachineReset out to the caller.
#pragma once

#include "platform/machine.h"

void vrk_c_program(pc::Machine& m);
