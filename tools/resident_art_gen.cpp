// Converter of the Hercules build's resident pictures and loading pictures:
// draws the scripts of data/art/herc, checks each page's format and derives
// the cockpit frame list from the cockpit picture and its windows.
// Usage: resident_art_gen ART_DIR OUT.cpp
#include <fstream>
#include <sstream>

#include "art_common.h"
#include "herc_canvas.h"
#include "herc_frame_figures.h"

namespace {

using namespace art;

// Every byte of rows 0..190 that the canopy frame covers, wholly or in part:
// covered bits come from the picture, the others are kept (the view). Every
// row rule the list breaks is added to `broken`, so one run names them all.
std::vector<FrameOp> frame_list(const HercCanvas& cv, const std::vector<std::uint8_t>& page,
                                std::vector<std::string>& broken) {
    std::vector<FrameOp> ops;
    std::vector<int> posts;
    for (int b = 5; b <= 13; ++b) posts.push_back(b);
    for (int b = 76; b <= 84; ++b) posts.push_back(b);
    for (int y = 0; y < kFrameRows; ++y) {
        const std::string row = "frame row " + std::to_string(y);
        std::vector<int> cols;
        int lit_window = 0, first_lit = 0;
        for (int b = kFrameFirstCol; b <= kFrameLastCol; ++b) {
            int cover = 0;
            for (int p = 0; p < 8; ++p) {
                const int x = b * 8 + p;
                if (cv.is_covered(x, y)) cover |= 0x80 >> p;
                else if (cv.at(x, y) && lit_window++ == 0) first_lit = x;
            }
            if (cover == 0) continue;
            const std::size_t at = herc_row_offset(y) + b;
            ops.push_back({static_cast<std::uint16_t>(at), static_cast<std::uint8_t>(~cover & 0xFF),
                           static_cast<std::uint8_t>(page[at] & cover)});
            cols.push_back(b);
        }
        if (lit_window != 0)
            broken.push_back(row + ": " + std::to_string(lit_window) + " window pixels lit, the first at pixel " +
                             std::to_string(first_lit));
        if (cols.empty()) broken.push_back(row + " has no operations");
        if (y <= 3 && cols != posts)
            broken.push_back(row + " must hold exactly the two corner posts (columns 5-13, 76-84)");
        if (y >= 188 && cols.size() != 80) broken.push_back(row + " must cover all 80 bytes");
    }
    return ops;
}

// The cockpit's left panel window must be the panel's own picture of it
// (herc_panel_window_picture, drawn by herc_art_gen from the same script),
// which the game paints back there when the stores window closes.
void check_panel_window(const std::string& dir, const HercCanvas& cockpit) {
    constexpr int kCol = 21, kRow = 204, kBytes = 8, kRows = 62;
    const HercCanvas window = herc_draw_script(dir, "herc/panel_window.draw");
    if (herc_area_bytes(cockpit, kCol, kRow, kBytes, kRows) != herc_area_bytes(window, kCol, kRow, kBytes, kRows))
        fail("cockpit.draw", "the left panel window (rows 204-265, byte columns 21-28) differs from panel_window.draw");
}

std::vector<std::uint8_t> page_of(const HercCanvas& cv, const std::string& what) {
    std::vector<std::uint8_t> page = herc_page_bytes(cv);
    herc_page_check(page, what);
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) fail("resident_art_gen", "usage: resident_art_gen ART_DIR OUT.cpp");
    const std::string dir = argv[1], out = argv[2];
    std::ostringstream os;
    os << "// Generated from data/art/herc by the resident art converter. Do not edit.\n"
          "#include \"data/resident_art.h\"\n\n";

    const HercCanvas cockpit = herc_draw_script(dir, "herc/cockpit.draw");
    const std::vector<std::uint8_t> cockpit_page = page_of(cockpit, "cockpit.draw");
    check_panel_window(dir, cockpit);
    emit_array(os, "const std::uint8_t resident_cockpit_picture[kResidentPictureBytes]", cockpit_page);
    const struct {
        const char* decl;
        const char* script;
    } others[] = {
        {"const std::uint8_t resident_menu_picture[kResidentPictureBytes]", "herc/menu.draw"},
        {"const std::uint8_t resident_mission_complete_picture[kResidentPictureBytes]", "herc/mission_complete.draw"},
        {"const std::uint8_t herc_loading_picture[kResidentPictureBytes]", "herc/loading.draw"},
        {"const std::uint8_t herc_disk_prompt_picture[kResidentPictureBytes]", "herc/disk_prompt.draw"},
    };
    for (const auto& o : others) emit_array(os, o.decl, page_of(herc_draw_script(dir, o.script), o.script));

    std::vector<std::string> broken;
    const std::vector<FrameOp> ops = frame_list(cockpit, cockpit_page, broken);
    os << "const CockpitFrameOp herc_cockpit_frame_list[] = {";
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (i % 6 == 0) os << "\n   ";
        char buf[40];
        std::snprintf(buf, sizeof buf, " {0x%04X, 0x%02X, 0x%02X},", ops[i].offset, ops[i].mask, ops[i].value);
        os << buf;
    }
    os << "\n};\nconst std::size_t herc_cockpit_frame_ops = " << ops.size() << ";\n";
    const FrameFigures fig = frame_figures(ops);
    std::printf("cockpit frame: %zu operations, %zu whole bytes (%zu store 0, %zu store 0xFF), %zu partial with %zu masks\n",
                fig.ops, fig.whole, fig.store_zero, fig.store_full, fig.partial, fig.masks);
    std::fflush(stdout);
    frame_figures_missed(fig, broken);
    if (!broken.empty()) {
        std::string all;
        for (const std::string& b : broken) all += "\n  " + b;
        fail("cockpit.draw",
             "the cockpit frame list breaks " + std::to_string(broken.size()) + " of its rules and figures:" + all);
    }

    std::ofstream f(out, std::ios::binary);
    if (!f) fail(out, "cannot write");
    f << os.str();
    return f ? 0 : 1;
}
