// TITLE_C: puts the CGA card into mode 4 as the game does at its start
// (CGA colour set, or the menu palette on an EGA card), shows the loading
// picture "KLOAD_C.LOD" and ends, leaving the picture on the screen.
#include "core/game_state.h"
#include "core/pc_access.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "startup/program_data.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

namespace {

void bios_mode4() {
    pc::Regs r;
    r.ax = 0x0004;  // set mode 4
    machine().int86(0x10, r);
}

}  // namespace

void cga_mode_select() {
    if (gs.display.no_ega == 0xFFFF) {
        bios_mode4();
        cga_colours_set();
    } else if (gs.display.ega_present == 0xFFFF) {
        bios_mode4();
        menu_palette_set();
    }
}

void title_main() {
    using namespace startup;
    const std::uint16_t ds = data_segment_of(machine().psp());
    far_string_put(ds, kLoadingNameOff, "KLOAD_C.LOD");
    far_zero(ds, kBuffer1Off, kCgaLoadingSize);
    ega_probe();
    cga_mode_select();
    const pc::FarAddr buffer{ds, kBuffer1Off};
    picture_file_load(pc::FarAddr{ds, kLoadingNameOff}, buffer, kCgaLoadingSize, 2, startup_data.title.file_handle);
    picture_buffer_show(buffer, kCgaLoadingSize);
    dos_terminate(0);
}

void title_c_program(pc::Machine& m) {
    machine_attach(&m);
    startup_data.ran = 1;
    title_main();
}
