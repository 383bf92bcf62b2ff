#include "host/window.h"

#include <string>

namespace host {

Window::~Window() {
    if (pic_tex_) SDL_DestroyTexture(pic_tex_);
    if (mid_tex_) SDL_DestroyTexture(mid_tex_);
    if (src_tex_) SDL_DestroyTexture(src_tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
}

bool Window::open(const std::string& title, int scale, bool fullscreen, std::string& error) {
    Size sz = screen_size_for_scale(scale);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, sz.width, sz.height, flags);
    if (!win_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(win_, 320, 240);
    ren_ = SDL_CreateRenderer(win_, -1, 0);
    if (!ren_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ren_, &info);
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    cpu_scale_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string(info.name ? info.name : "") == "software";
    return true;
}

std::uint32_t Window::id() const { return win_ ? SDL_GetWindowID(win_) : 0; }

int Window::refresh_hz() const {
    SDL_DisplayMode mode{};
    int d = win_ ? SDL_GetWindowDisplayIndex(win_) : 0;
    if (SDL_GetCurrentDisplayMode(d < 0 ? 0 : d, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 500)
        return mode.refresh_rate;
    return 60;
}

bool Window::make_textures(Size src, int k) {
    if (src_tex_ && src == src_) {
        if (k == k_ || !targets_) return true;
    } else {
        if (src_tex_) SDL_DestroyTexture(src_tex_);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        src_tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, src.width, src.height);
        if (!src_tex_) return false;
        // Without target textures the picture is smoothed straight from the source.
        SDL_SetTextureScaleMode(src_tex_, targets_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        src_ = src;
        k_ = 0;
    }
    if (!targets_) return true;
    if (mid_tex_) SDL_DestroyTexture(mid_tex_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    mid_tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.width * k, src.height * k);
    if (!mid_tex_) {
        targets_ = false;
        SDL_SetTextureScaleMode(src_tex_, SDL_ScaleModeLinear);
        return true;
    }
    SDL_SetTextureScaleMode(mid_tex_, SDL_ScaleModeLinear);
    k_ = k;
    return true;
}

bool Window::set_pixels(const std::vector<std::uint32_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (rgb == last_ && src_ == Size{width, height}) return false;
    last_ = rgb;
    picture_stale_ = true;
    if (cpu_scale_) {
        src_ = {width, height};
        return true;
    }
    if (!make_textures({width, height}, k_ > 0 ? k_ : 1)) return false;
    SDL_UpdateTexture(src_tex_, nullptr, last_.data(), width * 4);
    return true;
}

void Window::present_scaled_on_cpu(int ow, int oh) {
    Size pic = fit_4_3(ow, oh);
    bool draw = !last_.empty() && pic.width > 0 && pic.height > 0;
    if (draw && (!pic_tex_ || pic != pic_)) {
        if (pic_tex_) SDL_DestroyTexture(pic_tex_);
        pic_tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pic.width, pic.height);
        pic_ = pic;
        picture_stale_ = true;
        draw = pic_tex_ != nullptr;
    }
    if (draw && picture_stale_) {
        scale_screen(last_.data(), src_, pic, picture_);
        SDL_UpdateTexture(pic_tex_, nullptr, picture_.data(), pic.width * 4);
        picture_stale_ = false;
    }
    // Only the letterbox bars need clearing.
    if (!draw || pic.width != ow || pic.height != oh) {
        SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
        SDL_RenderClear(ren_);
    }
    if (draw) {
        SDL_Rect dst{(ow - pic.width) / 2, (oh - pic.height) / 2, pic.width, pic.height};
        SDL_RenderCopy(ren_, pic_tex_, nullptr, &dst);
    }
    SDL_RenderPresent(ren_);
}

void Window::present() {
    if (!ren_) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(ren_, &ow, &oh);
    if (cpu_scale_) {
        present_scaled_on_cpu(ow, oh);
        return;
    }
    bool draw = src_tex_ && ow > 0 && oh > 0;
    Size pic = fit_4_3(ow, oh);
    SDL_Rect dst{(ow - pic.width) / 2, (oh - pic.height) / 2, pic.width, pic.height};
    if (draw) {
        make_textures(src_, prescale_factor(src_, pic));
        if (targets_ && mid_tex_) {
            // Sharp integer multiple first, into the target texture.
            SDL_SetRenderTarget(ren_, mid_tex_);
            SDL_RenderCopy(ren_, src_tex_, nullptr, nullptr);
        }
    }
    SDL_SetRenderTarget(ren_, nullptr);
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    SDL_RenderClear(ren_);
    if (draw) SDL_RenderCopy(ren_, targets_ && mid_tex_ ? mid_tex_ : src_tex_, nullptr, &dst);
    SDL_RenderPresent(ren_);
}

}  // namespace host
