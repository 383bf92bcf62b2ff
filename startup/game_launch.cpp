// The launcher's hand-over: it keeps only its PSP (512 bytes with the 256
// after it), writes the game's path, a load parameter block and a small
// exec stub into it, and runs the stub, which has DOS load and execute the
// game program as a child and terminates the launcher (code 0) if DOS
// refuses the load or the game ever returns.
#include "core/pc_access.h"
#include "startup/program_data.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

namespace {

constexpr std::uint16_t kKeepParas = 0x20;
constexpr std::uint16_t kZeroFrom = 0x00AA, kZeroTo = 0x00C5;
// Parameter block of the load, in the zeroed area: environment segment 0
// (the child gets a copy of the launcher's), command tail PSP:0080 (length
// 0, then 0Dh), the two FCBs of the PSP (blank).
constexpr std::uint16_t kParamBlockOff = 0x00AA;
constexpr std::uint16_t kLaunchPathOff = 0x00BE;
constexpr std::uint16_t kStubOff = 0x00CA;

void put_far(std::uint16_t seg, std::uint16_t off, std::uint16_t far_off, std::uint16_t far_seg) {
    machine().write16(seg, off, far_off);
    machine().write16(seg, static_cast<std::uint16_t>(off + 2), far_seg);
}

}  // namespace

void game_launch(const char* launch_name) {
    const LauncherState& st = startup_data.launcher;
    const std::uint16_t psp = st.psp_segment;

    pc::Regs r;
    r.ax = 0x4A00;  // resize the memory block to the PSP and the 256 bytes after it
    r.es = psp;
    r.bx = kKeepParas;
    machine().int86(0x21, r);

    startup::far_zero(psp, kZeroFrom, kZeroTo - kZeroFrom + 1);
    std::uint16_t at = kLaunchPathOff;
    if (st.drive_byte != 0) {
        machine().write8(psp, at++, st.drive_byte);
        machine().write8(psp, at++, ':');
    }
    startup::far_string_put(psp, at, launch_name);
    for (std::uint16_t i = 0; i < sizeof exec_stub; ++i)
        machine().write8(psp, static_cast<std::uint16_t>(kStubOff + i), exec_stub[i]);
    machine().write16(psp, kParamBlockOff, 0);
    put_far(psp, kParamBlockOff + 2, 0x0080, psp);
    put_far(psp, kParamBlockOff + 6, 0x005C, psp);
    put_far(psp, kParamBlockOff + 10, 0x006C, psp);

    // The handler lies in memory that the load reuses: the vector goes back
    // to what it was before the launcher started.
    r = pc::Regs{};
    r.ax = 0x2524;
    r.ds = st.saved_criterr_vector.segment;
    r.dx = st.saved_criterr_vector.offset;
    machine().int86(0x21, r);

    // From here the program runs in its PSP alone (its stack top at
    // PSP:0180); a C++ program has no stack in the machine to move.
    r = pc::Regs{};
    r.ds = psp;
    r.dx = kLaunchPathOff;
    r.es = psp;
    r.bx = kParamBlockOff;
    exec_stub_run(psp, kStubOff, r);
    dos_terminate(0);  // only if the stub did not end the program
}

void exec_stub_run(std::uint16_t seg, std::uint16_t off, pc::Regs& r) {
    for (int steps = 0; steps < 16; ++steps) {
        const std::uint8_t op = machine().read8(seg, off);
        if (op == 0xB8) {
            r.ax = machine().read16(seg, static_cast<std::uint16_t>(off + 1));
            off = static_cast<std::uint16_t>(off + 3);
        } else if (op == 0xCD) {
            const std::uint8_t n = machine().read8(seg, static_cast<std::uint16_t>(off + 1));
            off = static_cast<std::uint16_t>(off + 2);
            machine().int86(n, r);
        } else {
            return;
        }
    }
}
