// Placeholders of the load-time tables of the sprite and panel operations
// until they are built.
#include "display_hercules/herc.h"

namespace herc {
void sprite_tables_build() {}
void panel_tables_load() {}
}  // namespace herc
