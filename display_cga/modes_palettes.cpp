// Setting the CGA display up and down: the EGA probe, mode 4 with the CGA
// colour set or the EGA menu palette, the two palettes, back to text mode.
#include <cstring>

#include "core/game_state.h"
#include "display_cga/cga.h"
#include "display/display.h"
#include "display_cga/palettes.h"

namespace {

void bios_set_mode(std::uint8_t mode) {
    pc::Regs r;
    r.ax = mode;  // AH = 0: set mode
    machine().int86(0x10, r);
}

// Loads the 16 palette registers and the overscan register in one call; the
// BIOS reads the table from the back-end's block in memory.
void palette_load(const std::uint8_t (&table)[17], std::uint16_t table_off) {
    std::uint8_t* at = machine().ram() + (static_cast<std::uint32_t>(cga::kDisplayAreaSeg) << 4) + table_off;
    std::memcpy(at, table, sizeof table);
    pc::Regs r;
    r.ax = 0x1002;
    r.es = cga::kDisplayAreaSeg;
    r.dx = table_off;
    machine().int86(0x10, r);
}

}  // namespace

void ega_probe() {
    gs.display.no_ega = 0xFFFF;
    gs.display.ega_present = 0;
    pc::Regs r;
    r.ax = 0x1200;
    r.bx = 0x0010;
    r.cx = 0xFFFF;
    machine().int86(0x10, r);
    if (r.cx != 0xFFFF) {
        gs.display.no_ega = 0;
        gs.display.ega_present = 0xFFFF;
    }
}

void display_start() {
    display_data_load();
    view_buffer_fill(0);
    bios_set_mode(4);
    if (gs.display.no_ega == 0xFFFF)
        cga_colours_set();
    else
        menu_palette_set();
}

void cga_colours_set() {
    pc::Regs r;
    r.ax = 0x0B00;
    r.bx = 0x0000;  // background colour 0
    machine().int86(0x10, r);
    machine().out8(0x3D8, 0x0E);  // graphics, 320 pixels, colour burst off, video on
    machine().out8(0x3D9, 0x00);  // background black, normal intensity
}

void menu_palette_set() { palette_load(menu_palette, cga::kMenuPaletteOff); }
void flight_palette_set() { palette_load(flight_palette, cga::kFlightPaletteOff); }

void menu_palette_if_ega() {
    if (gs.display.ega_present != 0) menu_palette_set();
}

void flight_palette_if_ega() {
    if (gs.display.ega_present != 0) flight_palette_set();
}

void display_text_mode() { bios_set_mode(3); }

// The CGA build has one page.
void toggle_front_page() {}
