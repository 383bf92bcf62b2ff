/*
 * Packs the pixels into RGB bytes and has libpng write them through an OutputFile, so the target
 * is replaced only after a complete write.
 */
#include "host/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/output_file.h"

namespace host {

bool write_png(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
               std::string& error) {
    // Widening before the multiplication keeps a large picture from overflowing int. Surplus
    // pixels are accepted and ignored.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) {
        error = "no picture to write";
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        // 0x33FF66 becomes the bytes 33, FF, 66; the top eight bits are dropped.
        rgb[i * 3] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGB;
    OutputFile out;
    if (!out.open(path, error)) return false;
    // Cleared so that an older error is not reported as this write's reason.
    errno = 0;
    // A row stride of 0 tells libpng that the rows are packed without gaps.
    if (!png_image_write_to_stdio(&img, out.file(), 0, rgb.data(), 0, nullptr)) {
        // A write that failed gives the system's reason (a full disk, a
        // file-size limit), not the library's "Write Error".
        const int err = std::ferror(out.file()) ? errno : 0;
        error = "cannot write " + path + ": " + (err ? std::strerror(err) : img.message);
        png_image_free(&img);
        // Returning without commit leaves the temporary file to the destructor, which removes it.
        return false;
    }
    return out.commit(error);
}

}  // namespace host
