// The window's picture without a GPU, on SDL's dummy video driver: exactly
// the screenshots' 4:3 picture, letterboxed, and after a change of some rows
// still exactly the picture of the new screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/phosphor.h"
#include "host/screen_scale.h"
#include "host/window.h"

namespace {

using host::Size;

// Checks what the window shows against a picture worked out separately from the same pixels. A
// test feeds a screen to host::Window and presents it, framebuffer() reads the surface back as
// plain RGB, and expected() scales and letterboxes the reference. SDL runs from SetUp to TearDown,
// and the window, local to the test body, is destroyed before SDL_Quit.
class HostWindowPicture : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver must be set before SDL_Init, which reads it from the environment. An
        // inherited render driver is dropped so it cannot steer the drawing.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // The window's framebuffer as 0xRRGGBB pixels.
    static std::vector<std::uint32_t> framebuffer(const host::Window& w, Size& size) {
        SDL_Surface* s = SDL_GetWindowSurface(SDL_GetWindowFromID(w.id()));
        std::vector<std::uint32_t> out;
        // Without a surface the result is empty and size keeps its old value, so the caller's
        // comparison fails.
        if (!s) return out;
        size = {s->w, s->h};
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Zeroed first because a format with fewer than four bytes per pixel fills only
                // part of it.
                Uint32 p = 0;
                std::memcpy(&p, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                            s->format->BytesPerPixel);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(p, s->format, &r, &g, &b);
                out.push_back((std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
            }
        return out;
    }

    // The picture a screenshot of `screen` would be at the framebuffer's
    // size, with black letterbox bars.
    static std::vector<std::uint32_t> expected(const std::vector<std::uint32_t>& screen, Size src, Size fb) {
        const Size pic = host::fit_4_3(fb.width, fb.height);
        std::vector<std::uint32_t> scaled;
        host::scale_screen(screen.data(), src, pic, scaled);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(fb.width) * fb.height, 0);
        const int left = (fb.width - pic.width) / 2, top = (fb.height - pic.height) / 2;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                out[static_cast<std::size_t>(top + y) * fb.width + left + x] = scaled[static_cast<std::size_t>(y) * pic.width + x];
        return out;
    }
};

std::vector<std::uint32_t> pattern(Size s, std::uint32_t seed) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(s.width) * s.height);
    // Neighbouring pixels differ widely, so a misplaced row shows up. With seed 1, pixel 0 is 0
    // and pixel 1 is 0x3C6EF3.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = ((i * 2654435761u + seed) >> 7) & 0xFFFFFF;
    return p;
}

// With a phosphor too: the screenshot colours the whole screen, the window
// only the rows that changed.
TEST_F(HostWindowPicture, ShowsTheScreenshotPictureAndRedrawsChangedRowsExactly) {
    for (std::uint32_t phosphor : {0u, host::kGreenPhosphor})
        for (Size src : {Size{320, 200}, Size{720, 348}}) {
            // Works on a copy: the window gets the uncoloured screen and must colour it itself.
            const auto coloured = [&](std::vector<std::uint32_t> px) {
                host::phosphor_apply(px, phosphor);
                return px;
            };
            host::Window w;
            std::string error;
            ASSERT_TRUE(w.open("test", 2, false, error)) << error;
            EXPECT_FALSE(w.on_gpu());
            w.set_phosphor(phosphor);
            std::vector<std::uint32_t> screen = pattern(src, 1);
            EXPECT_TRUE(w.set_pixels(screen, src.width, src.height));
            w.present();
            Size fb{};
            std::vector<std::uint32_t> shown = framebuffer(w, fb);
            ASSERT_EQ(fb, (Size{640, 480}));
            EXPECT_EQ(shown, expected(coloured(screen), src, fb)) << src.width << " " << phosphor;

            EXPECT_FALSE(w.set_pixels(screen, src.width, src.height));  // nothing changed
            // Changes every pixel of eleven rows by flipping each channel's top bit. With 200 rows
            // scaled to 480 lines the band ends at 146.4, so its edge falls inside an output line.
            for (int y = 50; y < 61; ++y)
                for (int x = 0; x < src.width; ++x) screen[static_cast<std::size_t>(y) * src.width + x] ^= 0x808080;
            EXPECT_TRUE(w.set_pixels(screen, src.width, src.height));
            w.present();
            EXPECT_EQ(framebuffer(w, fb), expected(coloured(screen), src, fb)) << src.width << " " << phosphor;
        }
}

}  // namespace
