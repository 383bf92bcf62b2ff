/*
 * Shows the machine's picture in an SDL window, through a GPU renderer where one can be had and
 * otherwise through the window's surface. open chooses the way, and a non-null ren_ tells the
 * other methods which it was. set_pixels compares new pixels with the last ones, keeps the
 * coloured picture in last_ and widens a range of dirty rows; present draws from that range and
 * then clears it. all_dirty_ overrides the range when sizes, textures or the surface change.
 */
#include "host/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "host/phosphor.h"

namespace host {

namespace {

// A GPU is worth asking for only where the system has a render device; a
// renderer that turns out to be a software rasteriser is no GPU.
bool has_render_device() {
    std::error_code ec;
    // With an error code, a missing /dev/dri gives an empty iteration instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

bool software_gl(SDL_Renderer* ren) {
    // Zeroed first, so a failed query leaves no flags and a null name.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ren, &info);
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;  // another API: taken at its word
    using GetString = const unsigned char* (*)(unsigned);
    // The function is looked up through SDL at run time; if it is not found, the renderer name
    // stays empty and matches none of the software names.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* r = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    const std::string renderer = r ? reinterpret_cast<const char*>(r) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

Window::~Window() {
    // Textures go first, because destroying a renderer frees its textures too; the window they all
    // depend on goes last.
    if (mid_tex_) SDL_DestroyTexture(mid_tex_);
    if (src_tex_) SDL_DestroyTexture(src_tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
}

bool Window::create_window(std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.width, size_.height,
                            flags);
    if (!win_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(win_, 320, 240);
    return true;
}

// SDL_RENDER_DRIVER names a renderer to use ("software": none, the
// framebuffer); otherwise a GPU renderer is tried where there is a GPU.
bool Window::open_gpu_renderer() {
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    if (named && std::string(named) == "software") return false;
    if (!named && !has_render_device()) return false;
    // A renderer named by the user is taken without demanding acceleration, and the software check
    // below is skipped for it.
    ren_ = SDL_CreateRenderer(win_, -1, named ? 0 : SDL_RENDERER_ACCELERATED);
    if (!ren_) return false;
    if (!named && software_gl(ren_)) {
        SDL_DestroyRenderer(ren_);
        ren_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ren_, &info);
    // Decides whether the picture can take two steps, sharp then smooth, or must be smoothed in
    // one.
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    return true;
}

bool Window::open(const std::string& title, int scale, bool fullscreen, std::string& error) {
    title_ = title;
    size_ = screen_size_for_scale(scale);
    fullscreen_ = fullscreen;
    if (!create_window(error)) return false;
    if (!open_gpu_renderer() && SDL_GetWindowFlags(win_) & SDL_WINDOW_OPENGL) {
        // A renderer tried and given up leaves an OpenGL window behind,
        // which has no framebuffer of its own: a fresh window.
        SDL_DestroyWindow(win_);
        win_ = nullptr;
        if (!create_window(error)) return false;
    }
    // The surface is asked for only without a renderer, since SDL does not allow both on one
    // window.
    if (!ren_ && !SDL_GetWindowSurface(win_)) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

std::uint32_t Window::id() const { return win_ ? SDL_GetWindowID(win_) : 0; }

int Window::refresh_hz() const {
    SDL_DisplayMode mode{};
    int d = win_ ? SDL_GetWindowDisplayIndex(win_) : 0;
    // SDL reports 0 for an unknown rate; that and other values outside 24 to 500 give 60.
    if (SDL_GetCurrentDisplayMode(d < 0 ? 0 : d, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 500)
        return mode.refresh_rate;
    return 60;
}

bool Window::set_pixels(const std::vector<std::uint32_t>& rgb, int width, int height, int first_row, int end_row) {
    // False means there is nothing new to present, and covers input too small for its stated size.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height) return false;
    const Size s{width, height};
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // Compared with the last pixels as they came (raw_, with a phosphor) or
    // as shown (last_); only changed rows are coloured and taken over.
    std::vector<std::uint32_t>& seen = phosphor_ ? raw_ : last_;
    // The buffer sizes are tested as well because set_phosphor empties them to force a full
    // takeover.
    if (s != src_ || last_.size() != n || seen.size() != n) {
        src_ = s;
        last_.resize(n);
        if (phosphor_) raw_.assign(rgb.begin(), rgb.begin() + static_cast<std::ptrdiff_t>(n));
        phosphor_apply(rgb.data(), last_.data(), n, phosphor_);
        all_dirty_ = true;
        return true;
    }
    int first = height, end = 0;
    // The caller's range is clipped to the picture, and rows outside it are not compared.
    for (int y = std::max(first_row, 0); y < std::min(end_row, height); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width;
        if (std::memcmp(&rgb[at], &seen[at], static_cast<std::size_t>(width) * 4) == 0) continue;
        if (phosphor_) std::memcpy(&raw_[at], &rgb[at], static_cast<std::size_t>(width) * 4);
        phosphor_apply(&rgb[at], &last_[at], static_cast<std::size_t>(width), phosphor_);
        first = std::min(first, y);
        end = y + 1;
    }
    // If no row differed, first is still height and end is still 0.
    if (first >= end) return false;
    // An empty range means nothing is waiting. Otherwise the two are joined: rows 10 to 20 waiting
    // and 50 to 60 new give 10 to 60, with the unchanged rows between.
    if (dirty_from_ >= dirty_to_) {
        dirty_from_ = first;
        dirty_to_ = end;
    } else {
        dirty_from_ = std::min(dirty_from_, first);
        dirty_to_ = std::max(dirty_to_, end);
    }
    return true;
}

void Window::set_phosphor(std::uint32_t colour) {
    if (colour == phosphor_) return;
    phosphor_ = colour;
    last_.clear();  // the next pixels are taken over whole
    raw_.clear();
}

void Window::present() {
    if (!win_ || last_.empty()) return;
    if (ren_) present_gpu();
    else present_framebuffer();
    all_dirty_ = false;
    dirty_from_ = dirty_to_ = 0;
}

// The source texture depends only on the picture's size, the middle one also on k. A window resize
// that changes just k therefore keeps the uploaded pixels.
bool Window::make_textures(Size src, int k) {
    if (src_tex_ && src == tex_src_) {
        if (k == k_ || !targets_) return true;
    } else {
        if (src_tex_) SDL_DestroyTexture(src_tex_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        src_tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, src.width, src.height);
        if (!src_tex_) return false;
        // Without target textures the picture is smoothed straight from the source.
        SDL_SetTextureScaleMode(src_tex_, targets_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        tex_src_ = src;
        // No real factor is 0, so the middle texture counts as out of date until it is made again.
        k_ = 0;
        // A new texture holds no picture yet, so every row must be uploaded.
        all_dirty_ = true;
    }
    if (!targets_) return true;
    if (mid_tex_) SDL_DestroyTexture(mid_tex_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A 320x200 source with a factor of 4 needs 1280x800 here.
    mid_tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.width * k, src.height * k);
    // Failure here is not fatal: drawing falls back to smoothing straight from the source texture.
    if (!mid_tex_) {
        targets_ = false;
        SDL_SetTextureScaleMode(src_tex_, SDL_ScaleModeLinear);
        return true;
    }
    SDL_SetTextureScaleMode(mid_tex_, SDL_ScaleModeLinear);
    k_ = k;
    return true;
}

void Window::present_gpu() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(ren_, &ow, &oh);
    const Size pic = fit_4_3(ow, oh);
    // make_textures must run before the rows are chosen, because a new source texture sets
    // all_dirty_.
    const bool draw = ow > 0 && oh > 0 && make_textures(src_, prescale_factor(src_, pic));
    if (draw) {
        // Only the rows that changed go up to the GPU.
        const int y0 = all_dirty_ ? 0 : dirty_from_, y1 = all_dirty_ ? src_.height : dirty_to_;
        if (y0 < y1) {
            const SDL_Rect rows{0, y0, src_.width, y1 - y0};
            SDL_UpdateTexture(src_tex_, &rows, &last_[static_cast<std::size_t>(y0) * src_.width], src_.width * 4);
        }
        if (targets_ && mid_tex_) {
            // Sharp integer multiple first, into the target texture.
            SDL_SetRenderTarget(ren_, mid_tex_);
            SDL_RenderCopy(ren_, src_tex_, nullptr, nullptr);
        }
    }
    // Back to the window, or the clear below would wipe the middle texture.
    SDL_SetRenderTarget(ren_, nullptr);
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    // The whole frame is redrawn each time, as the back buffer's contents are not kept after a
    // present; the clear also makes the bars.
    SDL_RenderClear(ren_);
    if (draw) {
        // Centred: a 1440x1080 picture in a 1920x1080 output has 240 pixels of bar on each side.
        const SDL_Rect dst{(ow - pic.width) / 2, (oh - pic.height) / 2, pic.width, pic.height};
        SDL_RenderCopy(ren_, targets_ && mid_tex_ ? mid_tex_ : src_tex_, nullptr, &dst);
    }
    SDL_RenderPresent(ren_);
}

void Window::present_framebuffer() {
    SDL_Surface* s = SDL_GetWindowSurface(win_);  // a new one after a resize
    if (!s || s->w <= 0 || s->h <= 0) return;
    const Size surface{s->w, s->h};
    // A surface of another size holds none of the old picture, so the bars and all rows are drawn
    // again.
    if (surface != surface_) {
        surface_ = surface;
        all_dirty_ = true;
    }
    const Size pic = fit_4_3(s->w, s->h);
    // The sizes must be set before rows_showing, which turns source rows into output rows for
    // them.
    scaler_.set(src_, pic);
    int y0 = 0, y1 = pic.height;
    if (!all_dirty_) std::tie(y0, y1) = scaler_.rows_showing(dirty_from_, dirty_to_);
    if (y0 >= y1) return;
    const int left = (s->w - pic.width) / 2, top = (s->h - pic.height) / 2;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    if (all_dirty_) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));  // the letterbox bars
    // Counts four bytes a pixel, so it is used only for the 32-bit formats tested below.
    auto* origin = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(top) * s->pitch + left * 4;
    const Uint32 f = s->format->format;
    // The pitch must divide by 4 because rows counts its step in pixels, not bytes.
    if ((f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && s->pitch % 4 == 0) {
        // 0x00RRGGBB is the surface's own pixel: scaled in place.
        scaler_.rows(last_.data(), reinterpret_cast<std::uint32_t*>(origin), static_cast<std::size_t>(s->pitch / 4),
                     y0, y1);
    } else {
        // Sized for the whole picture so that row y has the same place as on the surface, though
        // only rows y0 to y1 are filled and converted.
        band_.resize(static_cast<std::size_t>(pic.width) * pic.height);
        scaler_.rows(last_.data(), band_.data(), static_cast<std::size_t>(pic.width), y0, y1);
        const int bpp = s->format->BytesPerPixel;
        SDL_ConvertPixels(pic.width, y1 - y0, SDL_PIXELFORMAT_RGB888, &band_[static_cast<std::size_t>(y0) * pic.width],
                          pic.width * 4, f,
                          static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(top + y0) * s->pitch +
                              left * bpp,
                          s->pitch);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (all_dirty_) {
        SDL_UpdateWindowSurface(win_);
    } else {
        // Picture rows become window rows by adding the top bar.
        const SDL_Rect band{left, top + y0, pic.width, y1 - y0};
        SDL_UpdateWindowSurfaceRects(win_, &band, 1);
    }
}

}  // namespace host
