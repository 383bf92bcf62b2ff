// Hercules art converter: turns the sources of data/art (the sprite masters
// and data/art/herc) into the arrays of data/herc_art.h.
// Usage: herc_art_gen sprites|panel|pictures ART_DIR OUT.cpp
#include <fstream>
#include <sstream>

#include "herc_art.h"

int main(int argc, char** argv) {
    if (argc != 4) art::fail("herc_art_gen", "usage: herc_art_gen sprites|panel|pictures ART_DIR OUT.cpp");
    const std::string what = argv[1], dir = argv[2], out = argv[3];
    std::ostringstream os;
    if (what == "sprites") art::herc::write_sprites(dir, os);
    else if (what == "panel") art::herc::write_panel(dir, os);
    else if (what == "pictures") art::herc::write_pictures(dir, os);
    else art::fail("herc_art_gen", "unknown part: " + what);
    std::ofstream f(out, std::ios::binary);
    if (!f) art::fail(out, "cannot write");
    f << os.str();
    return f ? 0 : 1;
}
