#include "host/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Per output column (or row): the two source pixels to blend and the weight
// of the second, 0..256, sampling the k-times prescaled image at pixel
// centres and clamping at its edges.
struct Tap {
    int a = 0;
    int b = 0;
    std::uint32_t w = 0;
};

std::vector<Tap> taps(int src, int k, int out) {
    std::vector<Tap> t(static_cast<std::size_t>(out));
    const int mid = src * k;  // prescaled length
    const double step = static_cast<double>(mid) / out;
    for (int i = 0; i < out; ++i) {
        double u = (i + 0.5) * step - 0.5;
        double fl = std::floor(u);
        int i0 = static_cast<int>(fl);
        double f = u - fl;
        if (i0 < 0) { i0 = 0; f = 0; }
        int i1 = i0 + 1;
        if (i1 >= mid) { i1 = mid - 1; i0 = std::min(i0, mid - 1); }
        Tap& tp = t[static_cast<std::size_t>(i)];
        tp.a = i0 / k;
        tp.b = i1 / k;
        tp.w = tp.a == tp.b ? 0 : static_cast<std::uint32_t>(std::lround(f * 256.0));
    }
    return t;
}

inline std::uint32_t blend(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    if (w == 0) return p;
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((p & 0xFF00FFu) * iw + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    std::uint32_t g = (((p & 0x00FF00u) * iw + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return rb | g;
}

}  // namespace

Size screen_size_for_scale(int scale) { return {320 * scale, 240 * scale}; }

Size fit_4_3(int area_w, int area_h) {
    if (area_w <= 0 || area_h <= 0) return {0, 0};
    int w = area_w;
    int h = static_cast<int>(static_cast<long long>(w) * 3 / 4);
    if (h > area_h) {
        h = area_h;
        w = static_cast<int>(static_cast<long long>(h) * 4 / 3);
    }
    return {std::max(w, 1), std::max(h, 1)};
}

int prescale_factor(Size src, Size out) {
    if (src.width <= 0 || src.height <= 0) return 1;
    int k = std::min(out.width / src.width, out.height / src.height);
    return std::clamp(k, 1, 8);
}

void scale_screen(const std::uint32_t* src, Size s, Size o, std::vector<std::uint32_t>& out) {
    const std::size_t n = static_cast<std::size_t>(std::max(o.width, 0)) * std::max(o.height, 0);
    if (s.width <= 0 || s.height <= 0 || o.width <= 0 || o.height <= 0) {
        out.assign(n, 0);
        return;
    }
    out.resize(n);  // every pixel is written below
    const int k = prescale_factor(s, o);
    const std::vector<Tap> tx = taps(s.width, k, o.width);
    const std::vector<Tap> ty = taps(s.height, k, o.height);

    // Horizontal pass over every source row, then vertical blends of those rows.
    // Scratch rows kept between calls: the window scales a picture at every
    // change of the screen.
    static thread_local std::vector<std::uint32_t> rows;
    rows.resize(static_cast<std::size_t>(s.height) * o.width);
    for (int y = 0; y < s.height; ++y) {
        const std::uint32_t* in = src + static_cast<std::size_t>(y) * s.width;
        std::uint32_t* r = rows.data() + static_cast<std::size_t>(y) * o.width;
        for (int x = 0; x < o.width; ++x) {
            const Tap& t = tx[static_cast<std::size_t>(x)];
            r[x] = blend(in[t.a], in[t.b], t.w);
        }
    }
    for (int y = 0; y < o.height; ++y) {
        const Tap& t = ty[static_cast<std::size_t>(y)];
        const std::uint32_t* ra = rows.data() + static_cast<std::size_t>(t.a) * o.width;
        const std::uint32_t* rb = rows.data() + static_cast<std::size_t>(t.b) * o.width;
        std::uint32_t* d = out.data() + static_cast<std::size_t>(y) * o.width;
        if (t.w == 0) {
            std::copy(ra, ra + o.width, d);
        } else {
            for (int x = 0; x < o.width; ++x) d[x] = blend(ra[x], rb[x], t.w);
        }
    }
}

}  // namespace host
