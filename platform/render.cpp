// Turns video memory and the adapter's registers into the picture a monitor
// shows: 0xRRGGBB pixels, row by row.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/machine_impl.h"

namespace pc {

std::uint32_t cga_rgb(int irgb) {
    static constexpr std::uint32_t kColours[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    return kColours[irgb & 15];
}

// On a 200-line display the EGA drives red, green and blue from bits 2, 1
// and 0 of a palette code and intensity from bit 4, so its codes 0-7 and
// 10h-17h give the sixteen CGA colours (code 6 the CGA brown).
std::uint32_t ega_rgb_200(std::uint8_t code) { return cga_rgb((code & 7) | ((code & 0x10) >> 1)); }

namespace {

void render_text(const std::uint8_t* vram, int cols, const std::uint32_t* colour, std::vector<std::uint32_t>& rgb,
                 int width) {
    const auto& font = font8x8();
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < cols; ++col) {
            const std::uint8_t* cell = vram + 2 * (row * cols + col);
            std::uint8_t ch = cell[0], attr = cell[1];
            std::uint32_t fg = colour[attr & 15], bg = colour[(attr >> 4) & 7];
            for (int y = 0; y < 8; ++y) {
                std::uint8_t bits = ch < 0x80 ? font[ch * 8 + y] : 0;
                std::uint32_t* out = &rgb[static_cast<std::size_t>(row * 8 + y) * width + col * 8];
                for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
            }
        }
}

}  // namespace

void Machine::render(std::vector<std::uint32_t>& rgb, int& width, int& height) const {
    render(rgb, width, height, 0, kMaxRows);
}

void Machine::render(std::vector<std::uint32_t>& rgb, int& width, int& height, int first_row, int end_row) const {
    const Impl& i = *impl_;
    const std::uint8_t* mem = i.ram.data();
    if (i.cfg.adapter == Adapter::hercules) {
        width = 720;
        height = 348;
        // Graphics and text write every pixel; only a blank screen is cleared.
        if (rgb.size() != static_cast<std::size_t>(width) * height) {
            rgb.resize(static_cast<std::size_t>(width) * height);
            first_row = 0;  // no last picture: all of it
            end_row = kMaxRows;
        }
        std::uint8_t mode = i.herc_mode;
        if (!(mode & 0x08)) {  // video off
            std::fill(rgb.begin(), rgb.end(), 0u);
            return;
        }
        if ((mode & 0x02) && (i.herc_config & 0x01)) {
            // The eight pixels of each byte value, worked out once.
            static const auto kEight = [] {
                std::array<std::array<std::uint32_t, 8>, 256> t{};
                for (int v = 0; v < 256; ++v)
                    for (int k = 0; k < 8; ++k) t[v][k] = (v & (0x80 >> k)) ? 0xFFFFFF : 0;
                return t;
            }();
            std::uint32_t page = ((mode & 0x80) && (i.herc_config & 0x02)) ? 0xB8000 : 0xB0000;
            for (int y = std::max(first_row, 0); y < std::min(end_row, 348); ++y) {
                const std::uint8_t* src = mem + page + 0x2000 * (y & 3) + 90 * (y >> 2);
                std::uint32_t* out = &rgb[static_cast<std::size_t>(y) * 720];
                for (int bx = 0; bx < 90; ++bx) std::memcpy(out + bx * 8, kEight[src[bx]].data(), 32);
            }
            return;
        }
        // Text: 80 by 25 cells of 9 by 14 dots, the 8x8 glyph stretched.
        const auto& font = font8x8();
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col) {
                const std::uint8_t* cell = mem + 0xB0000 + 2 * (row * 80 + col);
                std::uint8_t ch = cell[0], attr = cell[1];
                bool reverse = (attr & 0x77) == 0x70;
                bool blank = (attr & 0x77) == 0x00;
                std::uint32_t on = (attr & 0x08) ? 0xFFFFFF : 0xAAAAAA;
                std::uint32_t fg = reverse ? 0 : on, bg = reverse ? 0xAAAAAA : 0;
                for (int y = 0; y < 14; ++y) {
                    int py = row * 14 + y;
                    if (py >= 348) break;
                    std::uint8_t bits = (!blank && ch < 0x80) ? font[ch * 8 + y * 8 / 14] : 0;
                    if (y == 13 && !reverse && (attr & 0x07) == 0x01) bits = 0xFF;  // underline
                    std::uint32_t* out = &rgb[static_cast<std::size_t>(py) * 720 + col * 9];
                    for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
                    out[8] = (ch >= 0xC0 && ch <= 0xDF && (bits & 1)) ? fg : bg;
                }
            }
        return;
    }

    bool ega = i.cfg.adapter == Adapter::cga_ega;
    std::uint8_t mode = i.cga_mode, cs = i.cga_colour;
    std::uint32_t colour16[16];
    for (int k = 0; k < 16; ++k) colour16[k] = ega ? ega_rgb_200(i.ega_palette[k]) : cga_rgb(k);
    const std::uint8_t* vram = mem + 0xB8000;
    bool enabled = (mode & 0x08) != 0;

    if (!(mode & 0x02)) {  // text
        int cols = (mode & 0x01) ? 80 : 40;
        width = cols * 8;
        height = 200;
        rgb.assign(static_cast<std::size_t>(width) * height, 0);
        if (enabled) render_text(vram, cols, colour16, rgb, width);
        return;
    }
    if (mode & 0x10) {  // 640 by 200, one bit a pixel
        width = 640;
        height = 200;
        rgb.assign(static_cast<std::size_t>(width) * height, 0);
        if (!enabled) return;
        std::uint32_t fg = ega ? colour16[1] : cga_rgb(cs & 15);
        std::uint32_t bg = ega ? colour16[0] : 0;
        for (int y = 0; y < 200; ++y) {
            const std::uint8_t* src = vram + 0x2000 * (y & 1) + 80 * (y >> 1);
            std::uint32_t* out = &rgb[static_cast<std::size_t>(y) * 640];
            for (int bx = 0; bx < 80; ++bx)
                for (int k = 0; k < 8; ++k) out[bx * 8 + k] = (src[bx] & (0x80 >> k)) ? fg : bg;
        }
        return;
    }

    width = 320;
    height = 200;
    rgb.assign(static_cast<std::size_t>(width) * height, 0);
    if (!enabled) return;
    std::uint32_t pal[4];
    if (ega) {
        for (int k = 0; k < 4; ++k) pal[k] = colour16[k];
    } else {
        // Colour select: low nibble background, bit 4 intensity, bit 5
        // palette 1 (cyan, magenta, white) or 0 (green, red, brown); with the
        // colour burst off (mode bit 2) an RGB monitor shows cyan, red, white.
        int hi = (cs & 0x10) ? 8 : 0;
        pal[0] = cga_rgb(cs & 15);
        if (mode & 0x04) {
            pal[1] = cga_rgb(3 | hi);
            pal[2] = cga_rgb(4 | hi);
            pal[3] = cga_rgb(7 | hi);
        } else if (cs & 0x20) {
            pal[1] = cga_rgb(3 | hi);
            pal[2] = cga_rgb(5 | hi);
            pal[3] = cga_rgb(7 | hi);
        } else {
            pal[1] = cga_rgb(2 | hi);
            pal[2] = cga_rgb(4 | hi);
            pal[3] = cga_rgb(6 | hi);
        }
    }
    for (int y = 0; y < 200; ++y) {
        const std::uint8_t* src = vram + 0x2000 * (y & 1) + 80 * (y >> 1);
        std::uint32_t* out = &rgb[static_cast<std::size_t>(y) * 320];
        for (int bx = 0; bx < 80; ++bx) {
            std::uint8_t v = src[bx];
            out[bx * 4 + 0] = pal[v >> 6];
            out[bx * 4 + 1] = pal[(v >> 4) & 3];
            out[bx * 4 + 2] = pal[(v >> 2) & 3];
            out[bx * 4 + 3] = pal[v & 3];
        }
    }
}

bool Machine::screen_changed() {
    int first = 0, end = 0;
    return screen_changed(first, end);
}

bool Machine::screen_changed(int& first_row, int& end_row) {
    Impl& i = *impl_;
    // Only the memory render() reads: on Hercules the page shown (a graphics
    // page, or the text page), so drawing into the hidden page changes
    // nothing; on CGA its 16 KB. The registers say which memory that is.
    std::uint32_t from = 0xB8000, bytes = 0x4000;
    bool herc_graphics = false;
    first_row = 0;
    end_row = kMaxRows;
    if (i.cfg.adapter == Adapter::hercules) {
        const std::uint8_t mode = i.herc_mode;
        if (!(mode & 0x08)) bytes = 0;  // video off
        else if ((mode & 0x02) && (i.herc_config & 0x01)) {
            from = ((mode & 0x80) && (i.herc_config & 0x02)) ? 0xB8000 : 0xB0000;
            bytes = 0x8000;
            herc_graphics = true;
        } else {
            from = 0xB0000;
            bytes = 80 * 25 * 2;
        }
    }
    std::uint8_t regs[4 + 17] = {i.cga_mode, i.cga_colour, i.herc_mode, i.herc_config};
    // Which graphics page is shown is in the memory compared: a page flip is
    // a change only in the lines where the pages differ.
    if (herc_graphics) {
        regs[2] &= 0x7F;
        regs[3] &= 0xFD;
    }
    std::memcpy(regs + 4, i.ega_palette.data(), i.ega_palette.size());
    std::vector<std::uint8_t>& seen = i.screen_seen;
    const std::uint8_t* mem = i.ram.data() + from;
    const bool same_regs = seen.size() == sizeof regs + bytes && std::memcmp(seen.data(), regs, sizeof regs) == 0;
    if (same_regs && herc_graphics) {
        std::uint8_t* page = seen.data() + sizeof regs;
        if (std::memcmp(page, mem, bytes) == 0) return false;
        // Line by line: the lines whose 90 bytes changed.
        int first = kMaxRows, end = 0;
        for (int y = 0; y < 348; ++y) {
            const std::uint32_t at = 0x2000 * (y & 3) + 90 * (y >> 2);
            if (std::memcmp(page + at, mem + at, 90) == 0) continue;
            first = std::min(first, y);
            end = y + 1;
        }
        std::memcpy(page, mem, bytes);
        first_row = first;
        end_row = end;
        return first < end;
    }
    if (same_regs && std::memcmp(seen.data() + sizeof regs, mem, bytes) == 0) return false;
    seen.assign(regs, regs + sizeof regs);
    seen.insert(seen.end(), mem, mem + bytes);
    return true;
}

}  // namespace pc
