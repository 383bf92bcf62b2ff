// The DOS critical-error handler: answers Ignore to every error and raises
// critical_error_flag.
#include "core/core.h"
#include "core/handlers.h"
#include "core/pc_access.h"

void criterr_handler(pc::Machine& m, pc::Regs& r) {
    m.sti();
    gs.core.critical_error_flag = 1;
    r.set_al(0);  // Ignore
}

void criterr_install() {
    const pc::FarAddr a = criterr_handler_address();
    pc::Regs r;
    r.ax = 0x2524;  // set interrupt vector 24h
    r.ds = a.seg;
    r.dx = a.off;
    machine().int86(0x21, r);
}
