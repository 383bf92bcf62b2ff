// The game window: the adapter's pixels shown as a 4:3 monitor picture,
// letterboxed in a resizable window. The pixels are drawn nearest-neighbour
// into an integer-multiple target texture, which is then smoothed to the
// picture's size on screen. With SDL's software renderer the picture is
// scaled by scale_screen instead (the screenshots' own code, and cheaper
// than the renderer's scaling) and shown one to one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/screen_scale.h"

namespace host {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const std::string& title, int scale, bool fullscreen, std::string& error);
    // New screen contents (0xRRGGBB). Returns true when they differ from
    // the last ones.
    bool set_pixels(const std::vector<std::uint32_t>& rgb, int width, int height);
    // Draws and presents the picture.
    void present();
    std::uint32_t id() const;
    // Refresh rate of the window's display (60 when unknown).
    int refresh_hz() const;

private:
    bool make_textures(Size src, int k);
    void present_scaled_on_cpu(int ow, int oh);

    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    SDL_Texture* src_tex_ = nullptr;   // adapter resolution, nearest
    SDL_Texture* mid_tex_ = nullptr;   // k times, smoothed when drawn
    Size src_{};
    int k_ = 0;
    bool targets_ = false;
    std::vector<std::uint32_t> last_;
    // Software renderer: the finished picture and its texture.
    bool cpu_scale_ = false;
    bool picture_stale_ = true;
    SDL_Texture* pic_tex_ = nullptr;
    Size pic_{};
    std::vector<std::uint32_t> picture_;
};

}  // namespace host
