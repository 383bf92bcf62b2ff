// Writes PNGs of the Hercules resident and loading pictures, and of the
// cockpit frame list laid over a striped test view, into a folder.
// Usage: resident_art_preview OUTDIR
#include <cstdio>
#include <string>
#include <vector>

#include "data/resident_art.h"
#include "host/png_writer.h"

namespace {

// Turns resident one-bit pages into PNG files for viewing on the host. Pages keep their rows in
// four interleaved banks, so each pixel is fetched through the row offset: row 5 starts at 0x2000
// + 90. After the plain pictures, the cockpit frame list is applied to a copy of the cockpit page,
// which shows which bits it keeps.
std::size_t row_offset(int y) { return std::size_t(0x2000) * (y & 3) + std::size_t(90) * (y >> 2); }

bool write_page(const std::string& path, const std::uint8_t* page) {
    std::vector<std::uint32_t> px(720 * 348);
    for (int y = 0; y < 348; ++y)
        for (int x = 0; x < 720; ++x)
            px[std::size_t(y) * 720 + x] = (page[row_offset(y) + x / 8] >> (7 - x % 8)) & 1 ? 0xE8F0C0 : 0x101008;
    std::string err;
    if (!host::write_png(path, 720, 348, px, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resident_art_preview OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = write_page(dir + "/herc_cockpit.png", resident_cockpit_picture) &&
              write_page(dir + "/herc_menu.png", resident_menu_picture) &&
              write_page(dir + "/herc_mission_complete.png", resident_mission_complete_picture) &&
              write_page(dir + "/herc_loading.png", herc_loading_picture) &&
              write_page(dir + "/herc_disk_prompt.png", herc_disk_prompt_picture);
    // The frame over a view of diagonal stripes.
    std::vector<std::uint8_t> view(resident_cockpit_picture, resident_cockpit_picture + kResidentPictureBytes);
    // The half-lit byte shifts by one bit every two rows, through 0x0F, 0x1E, 0x3C and 0x78, then
    // repeats.
    for (int y = 0; y < 190; ++y)
        for (int b = 5; b < 85; ++b) view[row_offset(y) + b] = static_cast<std::uint8_t>(0x0F << ((y / 2) % 4));
    for (std::size_t i = 0; i < herc_cockpit_frame_ops; ++i) {
        const CockpitFrameOp& op = herc_cockpit_frame_list[i];
        // The mask keeps view bits and the value adds frame bits: view 0x3C with mask 0x0F and
        // value 0xA0 gives 0xAC.
        view[op.offset] = static_cast<std::uint8_t>((view[op.offset] & op.mask) | op.value);
    }
    // The call stands before the && so that this picture is written even after an earlier one
    // failed.
    ok = write_page(dir + "/herc_cockpit_frame.png", view.data()) && ok;
    return ok ? 0 : 1;
}
