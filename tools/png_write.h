// A small PNG writer for the art previews (stored deflate blocks, no
// compression): RGB images, 3 bytes a pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace art_png {

// Builds a truecolour PNG in memory and writes it out in one go. A caller paints an Rgb image,
// then write_png turns its rows into filtered scanlines, wraps them in a zlib stream of stored
// blocks and emits the chunks in the order the format requires. The checksum function here returns
// the running register without the final inversion; chunk applies that inversion itself.
inline std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c;
}

inline void be32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(std::uint8_t(x >> s));
}

// The length field counts only the data, while the CRC covers the four type letters as well, so
// both are joined before the checksum is taken. The type must have at least four characters.
inline void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    be32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> td(type, type + 4);
    td.insert(td.end(), data.begin(), data.end());
    out.insert(out.end(), td.begin(), td.end());
    be32(out, crc32(td.data(), td.size()) ^ 0xFFFFFFFFu);
}

struct Rgb {
    int w, h;
    std::vector<std::uint8_t> px;  // 3 bytes a pixel
    Rgb(int w_, int h_, std::uint32_t fill) : w(w_), h(h_), px(std::size_t(w_) * h_ * 3) {
        for (int i = 0; i < w * h; ++i) set_i(i, fill);
    }
    // Takes a colour as 0xRRGGBB and does no range check; set does the clipping.
    void set_i(int i, std::uint32_t c) {
        px[3 * i] = std::uint8_t(c >> 16);
        px[3 * i + 1] = std::uint8_t(c >> 8);
        px[3 * i + 2] = std::uint8_t(c);
    }
    void set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) set_i(y * w + x, c);
    }
};

inline bool write_png(const std::string& path, const Rgb& img) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < img.h; ++y) {
        // Each scanline starts with a filter byte; 0 means the pixels follow unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), img.px.begin() + std::size_t(y) * img.w * 3, img.px.begin() + std::size_t(y + 1) * img.w * 3);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) { a = (a + c) % 65521; b = (b + a) % 65521; }
    // A stored block holds at most 65535 bytes: 70000 raw bytes give blocks of 65535 and 4465, the
    // last flagged final. An empty image still gets one empty final block.
    for (std::size_t i = 0; i < raw.size() || i == 0; i += 65535) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - i);
        z.push_back(i + n >= raw.size() ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + i, raw.begin() + i + n);
        if (n == 0) break;
    }
    be32(z, (b << 16) | a);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, std::uint32_t(img.w));
    be32(ihdr, std::uint32_t(img.h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(f);
}

}  // namespace art_png
