// The screen as the monitor showed it: the adapter's pixels (320x200 CGA,
// 720x348 Hercules) stretched to 4:3. Sharp pixels: nearest-neighbour to an
// integer multiple first, then bilinear to the final size. The window does
// the same with SDL textures; screenshots use this CPU form.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace host {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The 4:3 image size for a scale setting: 320*scale x 240*scale.
Size screen_size_for_scale(int scale);

// The largest 4:3 rectangle that fits in an area (letterboxing).
Size fit_4_3(int area_w, int area_h);

// The integer nearest-neighbour factor used before smoothing to out (1..8).
int prescale_factor(Size src, Size out);

// Scales src (0xRRGGBB pixels, row by row) to out.
void scale_screen(const std::uint32_t* src, Size src_size, Size out_size, std::vector<std::uint32_t>& out);

// The same scaling a band of output rows at a time, for a window that
// redraws only the rows a change of the screen reaches.
class Scaler {
public:
    struct Tap {
        int a = 0;           // first source pixel
        int b = 0;           // second source pixel
        std::uint32_t w = 0; // weight of the second, 0..256
    };
    // The sizes to scale between (the taps are worked out once per size).
    void set(Size src, Size out);
    // Output rows [y0, y1) of src scaled, into dst (row y at dst + y * pitch).
    void rows(const std::uint32_t* src, std::uint32_t* dst, std::size_t pitch, int y0, int y1);
    // The output rows [first, last) that show any of source rows [s0, s1).
    std::pair<int, int> rows_showing(int s0, int s1) const;

private:
    Size src_{}, out_{};
    std::vector<Tap> tx_, ty_;
    std::vector<std::uint32_t> rows_;  // source rows scaled horizontally
};

}  // namespace host
