/*
 * Renders the machine's screen, tints it for a monochrome monitor if asked, and writes a PNG at
 * the adapter's own size or stretched to 4:3.
 */
#include "host/screenshot.h"

#include <vector>

#include "host/phosphor.h"
#include "host/png_writer.h"
#include "host/screen_scale.h"

namespace host {

bool save_screenshot(const pc::Machine& m, const std::string& path, bool native, int scale, std::string& error,
                     std::uint32_t phosphor) {
    std::vector<std::uint32_t> raw;
    int w = 0, h = 0;
    m.render(raw, w, h);
    phosphor_apply(raw, phosphor);
    // The native picture keeps the rendered width and height, so scale has no effect on it.
    if (native) return write_png(path, w, h, raw, error);
    Size out = screen_size_for_scale(scale);
    std::vector<std::uint32_t> pic;
    scale_screen(raw.data(), {w, h}, out, pic);
    return write_png(path, out.width, out.height, pic, error);
}

}  // namespace host
