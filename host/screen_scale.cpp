/*
 * Scales a picture as if each pixel were first enlarged k times and the result then sampled with
 * linear blending, so that pixels keep flat middles and blend only near their borders. Scaler::set
 * turns the two sizes into a table of taps for each axis, and must run before rows or
 * rows_showing, which read those tables. rows scales the needed source rows sideways into rows_,
 * then blends pairs of them downwards into the output. scale_screen does both steps for a whole
 * picture.
 */
#include "host/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Per output column (or row): the two source pixels to blend and the weight
// of the second, 0..256, sampling the k-times prescaled image at pixel
// centres and clamping at its edges.
std::vector<Scaler::Tap> taps(int src, int k, int out) {
    using Tap = Scaler::Tap;
    std::vector<Tap> t(static_cast<std::size_t>(out));
    const int mid = src * k;  // prescaled length
    const double step = static_cast<double>(mid) / out;
    for (int i = 0; i < out; ++i) {
        // Pixel centres lie at half positions, hence the two halves. With src 2, k 2 and out 5 the
        // step is 0.8: output 2 gives u = 1.5, between prescaled pixels 1 and 2, so a = 0, b = 1
        // and w = 128. Output 1 gives u = 0.7, and both neighbours belong to source pixel 0, so
        // nothing is blended.
        double u = (i + 0.5) * step - 0.5;
        double fl = std::floor(u);
        int i0 = static_cast<int>(fl);
        double f = u - fl;
        if (i0 < 0) { i0 = 0; f = 0; }
        int i1 = i0 + 1;
        // Past the far edge both indices become the last pixel, so a equals b and the weight is 0.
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
    // Red and blue share one multiplication: the weights add up to 256, so blue's product stays
    // within 16 bits and cannot carry into red's. The mask drops the fraction bits of red that the
    // shift leaves in green's place.
    std::uint32_t rb = (((p & 0xFF00FFu) * iw + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    std::uint32_t g = (((p & 0x00FF00u) * iw + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return rb | g;
}

// d = blend(a, b, w) across a row (0 < w < 256), in a form the compiler
// can do several pixels at a time.
void blend_row(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* d, int n) {
    const std::uint32_t iw = 256 - w;
    for (int x = 0; x < n; ++x) {
        const std::uint32_t p = a[x], q = b[x];
        const std::uint32_t rb = (((p & 0xFF00FFu) * iw + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
        const std::uint32_t g = (((p & 0x00FF00u) * iw + (q & 0x00FF00u) * w) >> 8) & 0x00FF00u;
        d[x] = rb | g;
    }
}

}  // namespace

Size screen_size_for_scale(int scale) { return {320 * scale, 240 * scale}; }

Size fit_4_3(int area_w, int area_h) {
    if (area_w <= 0 || area_h <= 0) return {0, 0};
    int w = area_w;
    int h = static_cast<int>(static_cast<long long>(w) * 3 / 4);
    // The full width is tried first and the height rules when that is too tall: an area of 1920 by
    // 1080 would need 1440 rows, so the result is 1440 by 1080.
    if (h > area_h) {
        h = area_h;
        w = static_cast<int>(static_cast<long long>(h) * 4 / 3);
    }
    return {std::max(w, 1), std::max(h, 1)};
}

int prescale_factor(Size src, Size out) {
    if (src.width <= 0 || src.height <= 0) return 1;
    // The tighter axis decides: 640 by 200 into 1440 by 1080 allows 2 and 5, so k is 2. An output
    // smaller than the source gives 0, which is raised to 1.
    int k = std::min(out.width / src.width, out.height / src.height);
    return std::clamp(k, 1, 8);
}

void Scaler::set(Size src, Size out) {
    // The tables depend on the sizes alone, so new picture contents at the same sizes need no
    // rebuild.
    if (src == src_ && out == out_) return;
    src_ = src;
    out_ = out;
    // An empty size leaves ty_ empty, and then rows writes nothing and rows_showing returns an
    // empty range.
    const bool empty = src.width <= 0 || src.height <= 0 || out.width <= 0 || out.height <= 0;
    const int k = empty ? 1 : prescale_factor(src, out);
    tx_ = empty ? std::vector<Tap>{} : taps(src.width, k, out.width);
    ty_ = empty ? std::vector<Tap>{} : taps(src.height, k, out.height);
    // One row for each source row, already at the output's width.
    rows_.assign(empty ? 0 : static_cast<std::size_t>(src.height) * out.width, 0);
}

std::pair<int, int> Scaler::rows_showing(int s0, int s1) const {
    int first = out_.height, last = 0;
    for (int y = 0; y < static_cast<int>(ty_.size()); ++y) {
        const Tap& t = ty_[static_cast<std::size_t>(y)];
        // The second tap counts only when it has weight. The ranges are half-open, s1 and the
        // returned end being excluded.
        const bool uses = (t.a >= s0 && t.a < s1) || (t.w != 0 && t.b >= s0 && t.b < s1);
        if (!uses) continue;
        first = std::min(first, y);
        last = y + 1;
    }
    return first < last ? std::pair{first, last} : std::pair{0, 0};
}

void Scaler::rows(const std::uint32_t* src, std::uint32_t* dst, std::size_t pitch, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, static_cast<int>(ty_.size()));
    if (y0 >= y1) return;
    const int ow = out_.width;
    // Horizontal pass over the source rows these output rows blend, then
    // vertical blends of those rows.
    const int s0 = ty_[static_cast<std::size_t>(y0)].a;
    // Taps never move back up as y grows, so the first and last output rows bound the source rows
    // needed.
    const int s1 = std::max(ty_[static_cast<std::size_t>(y1 - 1)].a, ty_[static_cast<std::size_t>(y1 - 1)].b) + 1;
    for (int y = s0; y < s1; ++y) {
        const std::uint32_t* in = src + static_cast<std::size_t>(y) * src_.width;
        std::uint32_t* r = rows_.data() + static_cast<std::size_t>(y) * ow;
        for (int x = 0; x < ow; ++x) {
            const Tap& t = tx_[static_cast<std::size_t>(x)];
            const std::uint32_t p = in[t.a], q = in[t.b];
            r[x] = p == q ? p : blend(p, q, t.w);  // mostly flat areas: no blend
        }
    }
    for (int y = y0; y < y1; ++y) {
        const Tap& t = ty_[static_cast<std::size_t>(y)];
        const std::uint32_t* ra = rows_.data() + static_cast<std::size_t>(t.a) * ow;
        const std::uint32_t* rb = rows_.data() + static_cast<std::size_t>(t.b) * ow;
        // y counts from the top of the whole output, so dst must point at row 0 even when y0 is
        // greater. pitch is in pixels, not bytes.
        std::uint32_t* d = dst + static_cast<std::size_t>(y) * pitch;
        if (t.w == 0 || ra == rb) {
            std::copy(ra, ra + ow, d);
        } else {
            blend_row(ra, rb, t.w, d, ow);
        }
    }
}

void scale_screen(const std::uint32_t* src, Size s, Size o, std::vector<std::uint32_t>& out) {
    const std::size_t n = static_cast<std::size_t>(std::max(o.width, 0)) * std::max(o.height, 0);
    if (s.width <= 0 || s.height <= 0 || o.width <= 0 || o.height <= 0) {
        // An empty source gives a black picture of the size asked for; an empty output size gives
        // no pixels.
        out.assign(n, 0);
        return;
    }
    out.resize(n);  // every pixel is written below
    // Kept between calls: screenshots come one after another at one size.
    static thread_local Scaler scaler;
    // Each thread has its own scaler, so calls on different threads do not share rows_.
    scaler.set(s, o);
    scaler.rows(src, out.data(), static_cast<std::size_t>(o.width), 0, o.height);
}

}  // namespace host
