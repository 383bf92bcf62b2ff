// The game program's way to the simulated PC it runs on. The program entry
// stores the machine here; every routine that touches a port, memory or a
// BIOS/DOS service goes through machine().
#pragma once

#include "platform/machine.h"

pc::Machine& machine();
void machine_attach(pc::Machine* m);
