// The launcher of both builds (LAUNCH_C, LAUNCH_H): shows the loading
// picture, looks for the game program of its build in the current directory
// and then in the root of each floppy drive (the highest first), asks for
// the game disk in drive A with the second picture when it is nowhere, and
// hands over to it (game_launch). No video mode is set: the pictures are
// copied into video memory as the display stands.
#include "core/core.h"
#include "core/pc_access.h"
#include "startup/program_data.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

namespace {

using namespace startup;

std::uint16_t data_seg() { return data_segment_of(startup_data.launcher.psp_segment); }

const LauncherBuild* build_now = nullptr;  // the build of the launcher running
std::uint16_t picture_size() { return build_now->picture_size; }
pc::FarAddr buffer1() { return buffer1_of(startup_data.launcher.psp_segment); }
pc::FarAddr buffer2() { return buffer2_of(startup_data.launcher.psp_segment, picture_size()); }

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
    picture_buffer_show(buffer1(), picture_size());
    ++startup_data.launcher.loading_shows;
}

void show_prompt() {
    picture_buffer_show(buffer2(), picture_size());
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
    picture_file_load(pc::FarAddr{ds, kPromptNameOff}, buffer2(), picture_size(), 2, st.file_handle);
    for (;;) {
        show_prompt();
        key_wait();
        show_loading();
        if (game_file_found(kFloppyPathOff)) return;
    }
}

}  // namespace

void launcher_main(const LauncherBuild& build) {
    LauncherState& st = startup_data.launcher;
    build_now = &build;
    st.psp_segment = machine().psp();
    const std::uint16_t ds = data_seg();
    far_string_put(ds, kLoadingNameOff, build.loading_file);
    far_string_put(ds, kPromptNameOff, build.prompt_file);
    far_string_put(ds, kGamePathOff, build.game_file);
    far_string_put(ds, kFloppyPathOff, build.floppy_path);
    far_zero(buffer1().seg, buffer1().off, picture_size());
    far_zero(buffer2().seg, buffer2().off, picture_size());

    pc::Regs r;
    r.ax = 0x3524;  // get the critical-error vector, to put it back at the hand-over
    machine().int86(0x21, r);
    st.saved_criterr_vector = VectorValue{r.bx, r.es};
    criterr_install();

    picture_file_load(pc::FarAddr{ds, kLoadingNameOff}, buffer1(), picture_size(), 2, st.file_handle);
    game_search();
    game_launch(build.launch_name);
}

void launcher_program(pc::Machine& m, const LauncherBuild& build) {
    machine_attach(&m);
    core_handlers_register();
    startup_data.ran = 1;
    startup_data.launcher = LauncherState{};
    launcher_main(build);
}
