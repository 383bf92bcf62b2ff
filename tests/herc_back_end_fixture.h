// A simulated PC with a Hercules card and the Hercules back-end's tables in
// place, for the back-end's tests: page 1 named as front page (as
// display_start leaves it), the row tables, the blitter tables and the panel
// tables of the build. Pages are read back by row and byte column.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "display/display.h"
#include "display_hercules/herc.h"
#include "support/game_machine.h"

class HercBackEndTest : public ::testing::Test {
protected:
    HercBackEndTest() : m_(vrk_test::with_display_data(pc::Adapter::hercules)) {
        DisplayData& d = gs.display;
        d.front_page = kHercPage1;
        for (int y = 0; y < kHercRows; ++y) d.row_offsets[y] = d.text_row_offsets[y] = herc::row_offset_of(y);
        for (int l = 0; l < kCgaRowOffsetCount; ++l)
            d.cga_row_offsets[l] = herc::row_offset_of(std::max(0, (l - 1) * 17 / 11));
        herc::sprite_tables_build();
        herc::panel_tables_load();
    }

    static std::uint8_t* page(std::uint16_t seg) { return herc::page(seg); }
    static std::uint8_t* front() { return herc::front(); }
    static std::uint8_t* back() { return herc::back(); }
    static std::uint8_t& at(std::uint8_t* pg, int row, int column) {
        return pg[herc::row_offset_of(row) + column];
    }
    static bool pixel(std::uint8_t* pg, int x, int y) { return (at(pg, y, x >> 3) >> (7 - (x & 7))) & 1; }

    // Both pages as one image (page 0, then page 1), to compare before and after.
    static std::vector<std::uint8_t> pages() {
        const std::uint8_t* p0 = page(kHercPage0);
        const std::uint8_t* p1 = page(kHercPage1);
        std::vector<std::uint8_t> v(p0, p0 + kHercPageBytes);
        v.insert(v.end(), p1, p1 + kHercPageBytes);
        return v;
    }
    // Pseudo-random bytes over both whole pages, bank tails included.
    static void scramble(std::uint32_t seed = 12345) {
        for (std::uint16_t seg : {kHercPage0, kHercPage1}) {
            std::uint8_t* p = page(seg);
            for (int i = 0; i < kHercPageBytes; ++i) {
                seed = seed * 1103515245u + 12345u;
                p[i] = static_cast<std::uint8_t>(seed >> 16);
            }
        }
    }
    static void clear_pages() {
        std::memset(page(kHercPage0), 0, kHercPageBytes);
        std::memset(page(kHercPage1), 0, kHercPageBytes);
    }
    // The rows and byte columns where the two images differ.
    struct Place {
        int page, row, column;
    };
    static std::vector<Place> changes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::vector<Place> out;
        for (int pg = 0; pg < 2; ++pg)
            for (int y = 0; y < kHercRows; ++y)
                for (int c = 0; c < kHercRowBytes; ++c) {
                    const std::size_t i = pg * kHercPageBytes + herc::row_offset_of(y) + c;
                    if (a[i] != b[i]) out.push_back({pg, y, c});
                }
        return out;
    }
    // True when a and b differ nowhere outside rows first..last, columns lo..hi
    // (bank tails included).
    static bool only_inside(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int first,
                            int last, int lo, int hi) {
        std::vector<bool> allowed(a.size(), false);
        for (int pg = 0; pg < 2; ++pg)
            for (int y = first; y <= last; ++y)
                for (int c = lo; c <= hi; ++c) allowed[pg * kHercPageBytes + herc::row_offset_of(y) + c] = true;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && !allowed[i]) return false;
        return true;
    }

    vrk_test::GameMachine m_;
};
