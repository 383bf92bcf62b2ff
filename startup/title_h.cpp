// TITLE_H: puts the Hercules card into its 720 x 348 graphics mode with both
// pages clear, shows page 1, copies the loading picture "KLOAD_H.LOD" into
// it and ends, leaving the card in graphics mode with the picture on display.
#include "core/pc_access.h"
#include "display_hercules/herc.h"
#include "startup/program_data.h"
#include "startup/startup.h"
#include "startup/startup_state.h"

void hgc_graphics_page1() {
    herc::set_graphics_mode();
    herc::show_page_1();
}

void title_h_main() {
    using namespace startup;
    const std::uint16_t psp = machine().psp();
    const std::uint16_t ds = data_segment_of(psp);
    const pc::FarAddr buffer = buffer1_of(psp);
    far_string_put(ds, kLoadingNameOff, "KLOAD_H.LOD");
    far_zero(buffer.seg, buffer.off, kHercLoadingSize);
    hgc_graphics_page1();
    picture_file_load(pc::FarAddr{ds, kLoadingNameOff}, buffer, kHercLoadingSize, 0, startup_data.title.file_handle);
    picture_buffer_show(buffer, kHercLoadingSize);
    dos_terminate(0);
}

void title_h_program(pc::Machine& m) {
    machine_attach(&m);
    startup_data.ran = 1;
    title_h_main();
}
