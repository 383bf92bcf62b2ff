// The back-end's load-time data: the row tables, the blitter tables and the
// panel tables and pictures.
#include "display/display.h"
#include "display_hercules/herc.h"

void display_data_load() {
    herc::row_tables_build();
    herc::sprite_tables_build();
    herc::panel_tables_load();
}
