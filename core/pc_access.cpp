/*
 * Stores the pointer that machine() dereferences unchecked, so attaching comes first.
 */
#include "core/pc_access.h"

void machine_attach(pc::Machine* m) { pc_access_detail::attached = m; }
