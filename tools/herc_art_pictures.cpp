// The mission-select picture of the Hercules build, drawn from
// data/art/herc/mission_select.draw into a HerculesPicture. The converter
// checks that nothing is drawn outside byte columns 5..84, that the briefing
// box stays dark and that each mission row's highlight rectangle holds its
// lettering.
#include "herc_art.h"

namespace art::herc {

void write_pictures(const std::string& dir, std::ostream& os) {
    const std::string name = "herc/mission_select.draw", where = dir + "/" + name;
    const HercCanvas cv = herc_draw_script(dir, name);
    herc_check_inside(cv, where, 5, 0, 80, kHercH);
    for (int y = 24; y <= 81; ++y)
        for (int x = 27 * 8; x < 63 * 8; ++x)
            if (cv.at(x, y)) fail(where, "the briefing box (rows 24-81, byte columns 27-62) must stay dark");
    const int row_top[7] = {100, 135, 167, 199, 231, 263, 296};
    for (int r = 0; r < 7; ++r) {
        int lit = 0;
        for (int y = row_top[r]; y < row_top[r] + 25; ++y)
            for (int x = 16 * 8; x < 80 * 8; ++x) lit += cv.at(x, y);  // right of the row number
        if (lit < 200) fail(where, "mission row " + std::to_string(r) + " has no title in its highlight rectangle");
    }
    const auto page = herc_page_bytes(cv);
    herc_page_check(page, where);
    os << "// Generated from data/art/herc by herc_art_gen. Do not edit.\n"
          "#include \"data/herc_art.h\"\n\n";
    emit_array(os, "const std::uint8_t herc_mission_select_picture[kHercPictureBytes]", page);
}

}  // namespace art::herc
