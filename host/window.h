// The game window: the adapter's pixels (320x200 CGA, 720x348 Hercules, or
// any other size) shown as a 4:3 monitor picture, letterboxed in a resizable
// window: sharp pixels scaled by a whole number, then smoothed to the
// picture's size.
//
// With a GPU the renderer does the scaling: the pixels go nearest-neighbour
// into an integer-multiple target texture, which is smoothed onto the
// screen. Without one the picture is scaled on the processor (the
// screenshots' own code) straight into the window system's framebuffer, and
// only the rows a change of the screen reaches are scaled and sent. Either
// way a picture is drawn only when the pixels or the window changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <limits>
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
    // the last ones. Only rows [first_row, end_row) are looked at when the
    // size is the last one: the caller knows the others did not change.
    bool set_pixels(const std::vector<std::uint32_t>& rgb, int width, int height, int first_row = 0,
                    int end_row = std::numeric_limits<int>::max());
    // A monochrome monitor's phosphor colour for the pixels to come
    // (host/phosphor.h; 0: shown as they are). Only changed rows are coloured.
    void set_phosphor(std::uint32_t colour);
    // The window was exposed or resized: the next present draws everything.
    void invalidate() { all_dirty_ = true; }
    // Draws what changed since the last present and shows it.
    void present();
    std::uint32_t id() const;
    // Refresh rate of the window's display (60 when unknown).
    int refresh_hz() const;
    // Whether the renderer scales on a GPU (else the processor does).
    bool on_gpu() const { return ren_ != nullptr; }

private:
    bool create_window(std::string& error);
    bool open_gpu_renderer();
    bool make_textures(Size src, int k);
    void present_gpu();
    void present_framebuffer();

    std::string title_;
    Size size_{};
    bool fullscreen_ = false;
    SDL_Window* win_ = nullptr;

    // The screen's pixels and the source rows [dirty_from_, dirty_to_)
    // changed since the last present.
    std::vector<std::uint32_t> last_;
    std::vector<std::uint32_t> raw_;  // with a phosphor: last_ before colouring
    std::uint32_t phosphor_ = 0;
    Size src_{};
    int dirty_from_ = 0, dirty_to_ = 0;
    bool all_dirty_ = true;

    // GPU: the renderer and its textures.
    SDL_Renderer* ren_ = nullptr;
    SDL_Texture* src_tex_ = nullptr;  // adapter resolution, nearest
    SDL_Texture* mid_tex_ = nullptr;  // k times, smoothed when drawn
    Size tex_src_{};
    int k_ = 0;
    bool targets_ = false;

    // Framebuffer: the scaler and a band for surfaces of another pixel format.
    Scaler scaler_;
    Size surface_{};
    std::vector<std::uint32_t> band_;
};

}  // namespace host
