#include "engine/window/Presenter.h"

#include <algorithm>
#include <cmath>

#include "engine/window/ScreenShape.h"
#include "engine/window/ShmPresenter.h"

namespace engine {

namespace {

// At most this many rectangles are sent to the display one by one; more go as their extent.
constexpr int kMaxPresentRects = 4096;

std::vector<SDL_Rect> sdlRects(const cairo_region_t* area) {
  std::vector<SDL_Rect> out;
  const int n = cairo_region_num_rectangles(area);
  if (n > kMaxPresentRects) {
    cairo_rectangle_int_t e;
    cairo_region_get_extents(area, &e);
    out.push_back({e.x, e.y, e.width, e.height});
    return out;
  }
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(area, i, &r);
    out.push_back({r.x, r.y, r.width, r.height});
  }
  return out;
}

class SegmentsPresenter final : public Presenter {
 public:
  explicit SegmentsPresenter(std::unique_ptr<ShmPresenter> shm) : shm_(std::move(shm)) {}
  Memory begin() override { return {shm_->pixels(), shm_->pitch()}; }
  std::vector<SDL_Rect> end(const cairo_region_t*, const cairo_region_t* painted,
                            const PixelStep& moved) override {
    // The few boxes painted, not the many rectangles that changed inside them: each rectangle
    // put costs the server a request and both sides a copy per row, which on the tablet3 slide
    // cost more than the unchanged pixels between them (the frame took 9% less time sending the
    // boxes, twice the pixels, than the glyph-sized rectangles).
    std::vector<SDL_Rect> shown = sdlRects(painted);
    shm_->present(shown, moved);
    return shown;
  }
  void showAgain(const std::vector<SDL_Rect>& rects, const PixelStep& moved) override {
    shm_->present(rects, moved);
  }
  void finish() override { shm_->finish(); }
  bool lostShown() override { return shm_->lostShown(); }
  [[nodiscard]] Showing showing() const override { return Showing::SharedSegments; }
  [[nodiscard]] const ShmPresenter* segments() const override { return shm_.get(); }

 private:
  std::unique_ptr<ShmPresenter> shm_;
};

// SDL's own window pixels, shown as they are: no texture to fill, upload and draw. This is the
// way on an X server without MIT-SHM (SDL's X11 surface is an image it puts on the server).
class SurfacePresenter final : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, int width, int height)
      : window_(window), width_(width), height_(height) {}
  Memory begin() override {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_ || surface_->w != width_ || surface_->h != height_) return {};
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return {};
    return {surface_->pixels, surface_->pitch};
  }
  std::vector<SDL_Rect> end(const cairo_region_t* changed, const cairo_region_t*,
                            const PixelStep&) override {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    // Only the pixels that can differ go to the display.
    std::vector<SDL_Rect> shown = sdlRects(changed);
    showAgain(shown, {});
    return shown;
  }
  void showAgain(const std::vector<SDL_Rect>& rects, const PixelStep&) override {
    if (!rects.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
  }
  [[nodiscard]] Showing showing() const override { return Showing::WindowSurface; }

 private:
  SDL_Window* window_;
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
};

class TexturePresenter final : public Presenter {
 public:
  TexturePresenter(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                   double periodMs)
      : renderer_(renderer), texture_(texture), width_(width), height_(height), periodMs_(periodMs) {
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  ~TexturePresenter() override {
    cairo_surface_destroy(frame_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  Memory begin() override {
    return {cairo_image_surface_get_data(frame_), cairo_image_surface_get_stride(frame_)};
  }
  std::vector<SDL_Rect> end(const cairo_region_t*, const cairo_region_t* painted,
                            const PixelStep& moved) override {
    // Only what was painted or copied along is copied into the texture.
    cairo_region_t* both = cairo_region_copy(painted);
    if (moved.area) cairo_region_union(both, moved.area);
    cairo_rectangle_int_t e;
    cairo_region_get_extents(both, &e);
    cairo_region_destroy(both);
    if (e.width > 0 && e.height > 0) {
      const SDL_Rect r{e.x, e.y, e.width, e.height};
      const int pitch = cairo_image_surface_get_stride(frame_);
      const auto* start = cairo_image_surface_get_data(frame_) +
                          static_cast<std::ptrdiff_t>(e.y) * pitch + e.x * 4;
      SDL_UpdateTexture(texture_, &r, start, pitch);
    }
    showAgain({}, {});
    return {SDL_Rect{e.x, e.y, e.width, e.height}};
  }
  void showAgain(const std::vector<SDL_Rect>&, const PixelStep&) override {
    // The frame centred in the window's pixels, pixel for pixel (it is painted at the size it
    // fits in); black bars beside it. Only a window that shrank before the frame was painted
    // anew sees it scaled down, for that one frame.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const Fit f = fitInto(width_, height_, ow, oh, 1.0);
    const SDL_Rect to{f.x, f.y, f.width, f.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
  }
  [[nodiscard]] Showing showing() const override { return Showing::Texture; }
  [[nodiscard]] double framePeriodMs() const override { return periodMs_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int width_, height_;
  double periodMs_;
  cairo_surface_t* frame_;
};

}  // namespace

std::unique_ptr<Presenter> Presenter::open(SDL_Window* window, int width, int height,
                                           std::string* why) {
  // SDL would otherwise keep a window surface's pixels in a texture of its own renderer: that
  // costs the same as ours, and a renderer that needs another kind of window has SDL make a new
  // one in place of the window on screen.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(window, &ww, &wh);
  if (ww == width && wh == height) {
    // On an X server, frames go through shared segments of ours when it has them.
    if (auto shm = ShmPresenter::open(window, width, height)) {
      return std::make_unique<SegmentsPresenter>(std::move(shm));
    }
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    if (pixels && pixels->w == width && pixels->h == height &&
        pixels->format->BytesPerPixel == 4 && pixels->format->Rmask == 0xff0000 &&
        pixels->format->Gmask == 0xff00 && pixels->format->Bmask == 0xff) {
      return std::make_unique<SurfacePresenter>(window, width, height);
    }
  }
  // An accelerated renderer draws only into a window made for it: SDL replaces any other window
  // with a new one (on X11 a new X window, which a window manager maps anew, while the user may be
  // dragging the old one to a new size). A window not made for it gets SDL's software renderer,
  // which draws into the window's own pixels as the window surface does.
  SDL_Renderer* renderer = nullptr;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    *why = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    *why = std::string("cannot make the window's frame: ") + SDL_GetError();
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  double period = 1000.0 / 60;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 &&
      mode.refresh_rate > 0) {
    period = 1000.0 / mode.refresh_rate;
  }
  return std::make_unique<TexturePresenter>(renderer, texture, width, height, period);
}

}  // namespace engine
