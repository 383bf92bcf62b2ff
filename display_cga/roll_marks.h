// roll_marks: for each of the 32 roll steps, the four dark pixels of a tick
// from radius 7 to radius 10 around the view centre (160, 50), innermost
// first. Each pixel is a view offset in screen style (below 0x2000 the even
// bank, from 0x2000 the odd bank) and the AND mask that clears it.
#pragma once

#include <array>
#include <cstdint>

struct RollMarkPixel {
    std::uint16_t offset;
    std::uint8_t mask;
};

struct RollMarkEntry {
    RollMarkPixel pixels[4];
};

namespace roll_marks_detail {

struct Xy {
    int x, y;
};

constexpr RollMarkPixel at(Xy p) {
    return {static_cast<std::uint16_t>((p.y & 1) * 0x2000 + 80 * (p.y >> 1) + (p.x >> 2)),
            static_cast<std::uint8_t>(~(0xC0 >> (2 * (p.x & 3))))};
}

inline constexpr Xy kPixels[32][4] = {
    {{167, 50}, {168, 50}, {169, 50}, {170, 50}}, {{167, 49}, {168, 49}, {169, 48}, {170, 48}},
    {{166, 47}, {167, 47}, {168, 46}, {169, 46}}, {{166, 46}, {167, 45}, {168, 45}, {169, 44}},
    {{165, 45}, {166, 44}, {167, 43}, {168, 42}}, {{164, 44}, {165, 43}, {165, 42}, {166, 41}},
    {{163, 44}, {163, 43}, {164, 42}, {164, 41}}, {{161, 43}, {161, 42}, {162, 41}, {162, 40}},
    {{160, 43}, {160, 42}, {160, 41}, {160, 40}}, {{159, 43}, {159, 42}, {158, 41}, {158, 40}},
    {{157, 44}, {157, 43}, {156, 42}, {156, 41}}, {{156, 44}, {155, 43}, {155, 42}, {154, 41}},
    {{155, 45}, {154, 44}, {153, 43}, {152, 42}}, {{154, 46}, {153, 45}, {152, 45}, {151, 44}},
    {{154, 47}, {153, 47}, {152, 46}, {151, 46}}, {{153, 49}, {152, 49}, {151, 48}, {150, 48}},
    {{153, 50}, {152, 50}, {151, 50}, {150, 50}}, {{153, 51}, {152, 51}, {151, 52}, {150, 52}},
    {{154, 53}, {153, 53}, {152, 54}, {151, 54}}, {{154, 54}, {153, 55}, {152, 55}, {151, 56}},
    {{155, 55}, {154, 56}, {153, 57}, {152, 58}}, {{156, 56}, {155, 57}, {155, 58}, {154, 59}},
    {{157, 56}, {157, 57}, {156, 58}, {156, 59}}, {{159, 57}, {159, 58}, {158, 59}, {158, 60}},
    {{160, 57}, {160, 58}, {160, 59}, {160, 60}}, {{161, 57}, {161, 58}, {162, 59}, {162, 60}},
    {{163, 56}, {163, 57}, {164, 58}, {164, 59}}, {{164, 56}, {165, 57}, {165, 58}, {166, 59}},
    {{165, 55}, {166, 56}, {167, 57}, {168, 58}}, {{166, 54}, {167, 55}, {168, 55}, {169, 56}},
    {{166, 53}, {167, 53}, {168, 54}, {169, 54}}, {{167, 51}, {168, 51}, {169, 52}, {170, 52}},
};

constexpr std::array<RollMarkEntry, 32> make() {
    std::array<RollMarkEntry, 32> t{};
    for (int s = 0; s < 32; ++s)
        for (int j = 0; j < 4; ++j) t[s].pixels[j] = at(kPixels[s][j]);
    return t;
}

}  // namespace roll_marks_detail

inline constexpr std::array<RollMarkEntry, 32> roll_marks = roll_marks_detail::make();
