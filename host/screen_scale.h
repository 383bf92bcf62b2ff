// The screen as the monitor showed it: the adapter's pixels (320x200 CGA,
// 720x348 Hercules) stretched to 4:3. Sharp pixels: nearest-neighbour to an
// integer multiple first, then bilinear to the final size. The window does
// the same with SDL textures; screenshots use this CPU form.
#pragma once

#include <cstdint>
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

}  // namespace host
