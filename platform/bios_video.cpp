// The video BIOS (INT 10h): mode set, background colour, EGA palette and
// the EGA information call.
#include "platform/machine_impl.h"

#include <algorithm>

namespace pc {

namespace {
// Answers INT 10h by changing the emulated card registers and the matching bytes of the BIOS data
// area together. Power-on enters bios_set_mode directly, while programs reach it through
// bios_video with AH 0. The adapter decides what is accepted: Hercules takes mode 7 alone, the
// others modes 0 to 6, and the palette is touched only with an EGA. cga_colour is shared between
// mode setting and function 0Bh, which edits some of its bits and keeps the rest.
bool is_ega(const Machine::Config& c) { return c.adapter == Adapter::cga_ega; }
}  // namespace

namespace {

constexpr std::uint8_t kCgaModeReg[7] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E};
// Indexed by mode for both kinds of card, so unlike kCgaModeReg it needs an entry for mode 7.
constexpr std::uint16_t kRegenLen[8] = {0x0800, 0x0800, 0x1000, 0x1000, 0x4000, 0x4000, 0x4000, 0x1000};

// In each of these tables entries 0 to 15 are the palette registers and entry 16 is the border,
// the layout AL=02h of function 10h also reads from memory.
constexpr std::uint8_t kEgaText[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10,
                                       0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x00};
constexpr std::uint8_t kEgaMode4[17] = {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07, 0x10,
                                        0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x00};
constexpr std::uint8_t kEgaMode6[17] = {0x00, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17,
                                        0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x00};

}  // namespace

void Machine::Impl::bios_set_mode(std::uint8_t al) {
    // Bit 7 asks to keep the picture: 84h sets mode 4 without clearing, 04h clears first.
    bool keep = al & 0x80;
    std::uint8_t mode = al & 0x7F;
    bool herc = cfg.adapter == Adapter::hercules;
    // This comes before any write, so a refused mode changes nothing; it also bounds the table
    // lookups below.
    if (herc ? mode != 7 : mode > 6) return;  // the card has no such mode
    if (mode == 7) {
        herc_mode = 0x29;  // text, video on, blinking
        if (!keep)
            for (std::uint32_t i = 0; i < 4000; i += 2) setw(0xB0000 + i, 0x0720);
        setw(linear(0x40, 0x63), 0x3B4);
        b(linear(0x40, 0x65)) = herc_mode;
    } else {
        cga_mode = kCgaModeReg[mode];
        cga_colour = mode == 6 ? 0x3F : 0x30;
        if (!keep) {
            // Text is cleared to blanks (20h) with attribute 07h; graphics memory must be zero to
            // show background.
            bool text = mode < 4;
            for (std::uint32_t i = 0; i < 0x4000; i += 2) setw(0xB8000 + i, text ? 0x0720 : 0x0000);
        }
        if (is_ega(cfg)) {
            const std::uint8_t* pal = mode == 4 || mode == 5 ? kEgaMode4 : mode == 6 ? kEgaMode6 : kEgaText;
            std::copy(pal, pal + 17, ega_palette.begin());
        }
        setw(linear(0x40, 0x63), 0x3D4);
        b(linear(0x40, 0x65)) = cga_mode;
        b(linear(0x40, 0x66)) = cga_colour;
    }
    b(linear(0x40, 0x49)) = mode;
    setw(linear(0x40, 0x4A), (mode == 0 || mode == 1 || mode == 4 || mode == 5) ? 40 : 80);
    setw(linear(0x40, 0x4C), kRegenLen[mode]);
    setw(linear(0x40, 0x4E), 0);
    for (int p = 0; p < 8; ++p) setw(linear(0x40, static_cast<std::uint16_t>(0x50 + 2 * p)), 0);
}

void Machine::Impl::bios_video(Regs& r) {
    bool ega = is_ega(cfg);
    switch (r.ah()) {
        case 0x00:
            bios_set_mode(r.al());
            break;
        case 0x0B:
            if (cfg.adapter == Adapter::hercules) break;
            if (r.bh() == 0) {
                cga_colour = static_cast<std::uint8_t>((cga_colour & 0xE0) | (r.bl() & 0x1F));
                if (ega) {
                    // Intensity moves from bit 3 to bit 4, where the palette value holds it:
                    // BL=09h gives 11h.
                    std::uint8_t c = static_cast<std::uint8_t>((r.bl() & 7) | ((r.bl() & 8) << 1));
                    ega_palette[0] = c;
                    ega_palette[16] = c;
                }
            } else if (r.bh() == 1) {
                cga_colour = static_cast<std::uint8_t>((cga_colour & 0xDF) | ((r.bl() & 1) << 5));
                if (ega) {
                    // The intensity bit set earlier carries over. With it set, BL=1 gives 13h, 15h
                    // and 17h, the same colours 1 to 3 as kEgaMode4.
                    std::uint8_t hi = cga_colour & 0x10;
                    for (int i = 1; i < 4; ++i)
                        ega_palette[i] = static_cast<std::uint8_t>((2 * i + (r.bl() & 1)) | hi);
                }
            }
            b(linear(0x40, 0x66)) = cga_colour;
            break;
        case 0x0F:
            r.set_al(b(linear(0x40, 0x49)));
            r.set_ah(b(linear(0x40, 0x4A)));
            r.set_bh(0);
            break;
        case 0x10:
            if (!ega) break;  // palette registers exist only on an EGA card
            if (r.al() == 0x00 && r.bl() < 16) {
                ega_palette[r.bl()] = r.bh() & 0x3F;
            } else if (r.al() == 0x01) {
                ega_palette[16] = r.bh() & 0x3F;
            } else if (r.al() == 0x02) {
                std::uint32_t src = linear(r.es, r.dx);
                for (int i = 0; i < 17; ++i) ega_palette[i] = b(src + i) & 0x3F;
            } else {
                warn_service(0x10, r.ah());
            }
            break;
        case 0x12:
            // Without an EGA the registers return unchanged, so a caller can tell by BL still
            // being 10h.
            if (ega && r.bl() == 0x10) {
                r.set_bh(0);     // colour display
                r.set_bl(3);     // 256 KB on the card
                r.cx = 0x0009;   // no feature bits; switch setting
            }
            break;
        default:
            warn_service(0x10, r.ah());
            break;
    }
}

}  // namespace pc
