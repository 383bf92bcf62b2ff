// Art converter: turns the text-art sources of data/art into the byte arrays
// of data/cga_art.h.  Usage: art_gen small|pictures|sprites|loading ART_DIR OUT.cpp
#include <fstream>
#include <sstream>

#include "art_tools.h"

int main(int argc, char** argv) {
    if (argc != 4) art::fail("art_gen", "usage: art_gen small|pictures|sprites|loading ART_DIR OUT.cpp");
    const std::string what = argv[1], dir = argv[2], out = argv[3];
    std::ostringstream os;
    if (what == "small") art::write_small(dir, os);
    else if (what == "pictures") art::write_pictures(dir, os);
    else if (what == "sprites") art::write_sprites(dir, os);
    else if (what == "loading") art::write_loading(dir, os);
    else art::fail("art_gen", "unknown part: " + what);
    std::ofstream f(out, std::ios::binary);
    if (!f) art::fail(out, "cannot write");
    f << os.str();
    return f ? 0 : 1;
}
