// A simulated PC with a Hercules card and the Hercules back-end's data
// loaded, for the Hercules display tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"
#include "support/game_machine.h"

class HercDisplayTest : public ::testing::Test {
protected:
    HercDisplayTest() : m_(vrk_test::with_display_data(pc::Adapter::hercules)) {}

    using Page = std::vector<std::uint8_t>;

    std::uint8_t* ram() { return m_->ram(); }
    static std::uint32_t page_base(std::uint16_t seg) { return seg == kHercPage1 ? 0xB8000u : 0xB0000u; }
    std::uint8_t* page(std::uint16_t seg) { return ram() + page_base(seg); }
    // Byte `column` of row y of a page, by the card's layout.
    std::uint8_t& at(std::uint16_t seg, int y, int column) { return page(seg)[herc::row_offset_of(y) + column]; }
    Page copy(std::uint16_t seg) { return Page(page(seg), page(seg) + kHercPageBytes); }
    void fill(std::uint16_t seg, std::uint8_t v) { std::memset(page(seg), v, kHercPageBytes); }
    void fill_both(std::uint8_t v) {
        fill(kHercPage0, v);
        fill(kHercPage1, v);
    }
    // A page of distinct bytes.
    static Page pattern(std::uint32_t seed) {
        Page p(kHercPageBytes);
        for (auto& b : p) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(seed >> 24);
        }
        return p;
    }
    void put(std::uint16_t seg, const Page& p) { std::memcpy(page(seg), p.data(), kHercPageBytes); }

    std::uint16_t front_seg() const { return gs.display.front_page; }
    std::uint16_t back_seg() const { return static_cast<std::uint16_t>(gs.display.front_page ^ 0x0800); }

    std::vector<std::uint32_t> shot() {
        std::vector<std::uint32_t> rgb;
        int w = 0, h = 0;
        m_->render(rgb, w, h);
        return rgb;
    }
    // Whether the screen shows exactly this page in graphics mode.
    bool shows(std::uint16_t seg) {
        const auto rgb = shot();
        if (rgb.size() != 720u * 348u) return false;
        for (int y = 0; y < kHercRows; ++y)
            for (int x = 0; x < 720; ++x) {
                const bool lit = (at(seg, y, x >> 3) >> (7 - (x & 7))) & 1;
                if (lit != (rgb[static_cast<std::size_t>(y) * 720 + x] != 0)) return false;
            }
        return true;
    }
    // Whether the page front_page names is the one on display, even when both
    // pages hold the same: a byte of it changed shows on the screen.
    bool front_on_display() {
        std::uint8_t& b = page(front_seg())[herc::row_offset_of(100) + 40];
        const std::uint8_t keep = b;
        b = static_cast<std::uint8_t>(~keep);
        const bool ok = shows(front_seg()) && !shows(back_seg());
        b = keep;
        return ok;
    }

    // A picture at seg:off and the slot's two words naming it.
    void slot_put(std::uint8_t slot, std::uint16_t seg, std::uint16_t off) {
        m_->write16(0, static_cast<std::uint16_t>(4 * slot), seg);
        m_->write16(0, static_cast<std::uint16_t>(4 * slot + 2), off);
    }
    void picture_put(std::uint16_t seg, std::uint16_t off, const Page& p) {
        std::memcpy(ram() + pc::linear(seg, off), p.data(), kHercPageBytes);
    }

    vrk_test::GameMachine m_;
};
