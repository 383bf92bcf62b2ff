// LAUNCH_C: shows the loading picture, looks for the game program VRK_C.EXE
// in the current directory and then in the root of each floppy drive (the
// highest first), asks for the game disk in drive A with the second picture
// when it is nowhere, and hands over to it (game_launch). No video mode is
// set: the pictures are copied into video memory as the display stands.
#include "core/core.h"
#include "core/pc_access.h"
#include "startup/program_data.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

namespace {

using namespace startup;

std::uint16_t data_seg() { return data_segment_of(startup_data.launcher.psp_segment); }

// Opens the file named at DS:off read only; true when the open succeeded
// and no critical error was reported during it. A handle that DOS gave
// despite a critical error is closed as well.
bool game_file_found(std::uint16_t off) {
    LauncherState& st = startup_data.launcher;
    gs.core.critical_error_flag = 0;
    pc::Regs r;
    r.ax = 0x3D00;
    r.ds = data_seg();
    r.dx = off;
    machine().int86(0x21, r);
    if (r.carry) return false;
    st.file_handle = r.ax;
    r = pc::Regs{};
    r.ax = 0x3E00;
    r.bx = st.file_handle;
    machine().int86(0x21, r);
    return gs.core.critical_error_flag == 0;
}

void show_loading() {
    picture_buffer_show(pc::FarAddr{data_seg(), kBuffer1Off}, kLoadingPictureSize);
    ++startup_data.launcher.loading_shows;
}

void show_prompt() {
    picture_buffer_show(pc::FarAddr{data_seg(), kBuffer2Off}, kLoadingPictureSize);
    ++startup_data.launcher.prompt_shows;
}

void key_wait() {
    pc::Regs r;
    r.ax = 0x0000;  // BIOS keyboard read; the key is not used
    machine().int86(0x16, r);
}

// Looks for the game program; sets the drive byte to where it was found
// (0 also when there is no floppy drive to look on).
void game_search() {
    LauncherState& st = startup_data.launcher;
    const std::uint16_t ds = data_seg();
    st.drive_byte = 0;
    if (game_file_found(kGamePathOff)) {
        show_loading();
        return;
    }
    pc::Regs r;
    machine().int86(0x11, r);  // equipment list
    if ((r.ax & 0x0001) == 0) return;
    st.drive_byte = static_cast<std::uint8_t>('A' + ((r.ax >> 6) & 3));
    for (;; --st.drive_byte) {
        machine().write8(ds, kFloppyPathOff, st.drive_byte);
        if (game_file_found(kFloppyPathOff)) {
            show_loading();
            return;
        }
        if (st.drive_byte == 'A') break;
    }
    // Nowhere: ask for the disk in drive A until it is there.
    picture_file_load(pc::FarAddr{ds, kPromptNameOff}, pc::FarAddr{ds, kBuffer2Off}, kLoadingPictureSize, 2,
                      st.file_handle);
    for (;;) {
        show_prompt();
        key_wait();
        show_loading();
        if (game_file_found(kFloppyPathOff)) return;
    }
}

}  // namespace

void launcher_main() {
    LauncherState& st = startup_data.launcher;
    st.psp_segment = machine().psp();
    const std::uint16_t ds = data_seg();
    far_string_put(ds, kLoadingNameOff, "KLOAD_C.LOD");
    far_string_put(ds, kPromptNameOff, "KLOAD2_C.LOD");
    far_string_put(ds, kGamePathOff, "VRK_C.EXE");
    far_string_put(ds, kFloppyPathOff, "A:\\VRK_C.EXE");
    far_zero(ds, kBuffer1Off, kLoadingPictureSize);
    far_zero(ds, kBuffer2Off, kLoadingPictureSize);

    pc::Regs r;
    r.ax = 0x3524;  // get the critical-error vector, to put it back at the hand-over
    machine().int86(0x21, r);
    st.saved_criterr_vector = VectorValue{r.bx, r.es};
    criterr_install();

    picture_file_load(pc::FarAddr{ds, kLoadingNameOff}, pc::FarAddr{ds, kBuffer1Off}, kLoadingPictureSize, 2,
                      st.file_handle);
    game_search();
    game_launch();
}

void launch_c_program(pc::Machine& m) {
    machine_attach(&m);
    core_handlers_register();
    startup_data.ran = 1;
    startup_data.launcher = LauncherState{};
    launcher_main();
}
