#include "core/pc_access.h"

namespace {
pc::Machine* g_machine = nullptr;
}

pc::Machine& machine() { return *g_machine; }
void machine_attach(pc::Machine* m) { g_machine = m; }
