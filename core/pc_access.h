// The game program's way to the simulated PC it runs on. The program entry
// stores the machine here; every routine that touches a port, memory or a
// BIOS/DOS service goes through machine().
#pragma once

#include "platform/machine.h"

namespace pc_access_detail {
inline pc::Machine* attached = nullptr;
}

// Inline: the drawing code asks for the machine's memory many times a frame.
inline pc::Machine& machine() { return *pc_access_detail::attached; }
void machine_attach(pc::Machine* m);
