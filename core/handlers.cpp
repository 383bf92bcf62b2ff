/*
 * Registers both interrupt handlers with the machine and keeps the far addresses it returns; the
 * install routines fetch them afterwards to set their vectors.
 */
#include "core/handlers.h"

#include "core/core.h"
#include "core/pc_access.h"

namespace {
pc::FarAddr g_key_handler{};
pc::FarAddr g_criterr_handler{};
}  // namespace

void core_handlers_register() {
    g_key_handler = machine().register_handler("key_interrupt_handler", key_interrupt_handler);
    g_criterr_handler = machine().register_handler("criterr_handler", criterr_handler);
}

pc::FarAddr key_handler_address() { return g_key_handler; }
pc::FarAddr criterr_handler_address() { return g_criterr_handler; }
