// ADAPTER: looks at the BIOS data area and asks the video BIOS for an EGA
// card, and ends with what it found as its return code: 0 when the BIOS
// data says colour graphics (bits 4-5 of 0040:0007 are 01b, or the video
// regen length at 0040:004C is 4000h), else 2 with an EGA card, else 1.
#include "core/pc_access.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

std::uint8_t probe_adapter() {
    std::uint8_t& code = startup_data.probe.adapter_code;
    code = 0;
    if ((machine().read8(0x0040, 0x0007) & 0x30) == 0x10) return code;
    if (machine().read16(0x0040, 0x004C) == 0x4000) return code;
    code = 1;
    pc::Regs r;
    r.ax = 0x1200;
    r.bx = 0x0010;
    r.cx = 0xFFFF;
    machine().int86(0x10, r);  // EGA information: only an EGA card changes CX
    if (r.cx != 0xFFFF) code = 2;
    return code;
}

void probe_main() {
    dos_terminate(probe_adapter());
}

void adapter_program(pc::Machine& m) {
    machine_attach(&m);
    startup_data.ran = 1;
    probe_main();
}
