// The core's interrupt handlers and the synthetic far addresses the machine
// gave them (registered once per machine by core_handlers_register).
#pragma once

#include "platform/machine.h"

void key_interrupt_handler(pc::Machine& m, pc::Regs& r);
void criterr_handler(pc::Machine& m, pc::Regs& r);
pc::FarAddr key_handler_address();
pc::FarAddr criterr_handler_address();
