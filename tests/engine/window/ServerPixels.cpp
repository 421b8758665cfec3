#include "engine/window/ServerPixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace testsupport {

cairo_surface_t* serverPixels(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* d = wm.info.x11.display;
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(d, wm.info.x11.window, &attrs)) return nullptr;
  XImage* image = XGetImage(d, wm.info.x11.window, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (!image) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, attrs.width, attrs.height);
  unsigned char* data = cairo_image_surface_get_data(out);
  const int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < attrs.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < attrs.width; ++x) {
      row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu;
    }
  }
  XDestroyImage(image);
  cairo_surface_mark_dirty(out);
  return out;
}

unsigned long serverWindow(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return 0;
  return wm.info.x11.window;
}

bool serverPlace(SDL_Window* window, ServerPlace* out) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  Display* d = wm.info.x11.display;
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(d, wm.info.x11.window, &attrs)) return false;
  ::Window child = 0;
  if (!XTranslateCoordinates(d, wm.info.x11.window, attrs.root, 0, 0, &out->x, &out->y, &child)) {
    return false;
  }
  out->width = attrs.width;
  out->height = attrs.height;
  return true;
}

}  // namespace testsupport

namespace testsupport {

void spoilAndExpose(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
  Display* d = wm.info.x11.display;
  const ::Window w = wm.info.x11.window;
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(d, w, &attrs)) return;
  GC gc = XCreateGC(d, w, 0, nullptr);
  XSetForeground(d, gc, 0xff00ffu);
  XFillRectangle(d, w, gc, 0, 0, static_cast<unsigned>(attrs.width),
                 static_cast<unsigned>(attrs.height));
  XFreeGC(d, gc);
  // Exposes the whole window; a window without a background keeps the paint above.
  XClearArea(d, w, 0, 0, 0, 0, True);
  XSync(d, False);
}

}  // namespace testsupport

namespace testsupport {

unsigned long coverPart(SDL_Window* window, int x, int y, int w, int h, bool inside) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return 0;
  Display* d = wm.info.x11.display;
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(d, wm.info.x11.window, &attrs)) return 0;
  int rx = 0, ry = 0;
  ::Window child = 0;
  if (!XTranslateCoordinates(d, wm.info.x11.window, attrs.root, x, y, &rx, &ry, &child)) return 0;
  XSetWindowAttributes a{};
  a.override_redirect = True;  // no window manager moves it
  a.background_pixel = 0x00ff00;
  if (inside) {
    rx = x;
    ry = y;
  }
  const ::Window cover = XCreateWindow(
      d, inside ? wm.info.x11.window : attrs.root, rx, ry, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, CopyFromParent,
      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, cover);
  XSync(d, False);
  return cover;
}

void uncover(SDL_Window* window, unsigned long cover) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || cover == 0) return;
  XDestroyWindow(wm.info.x11.display, cover);
  XSync(wm.info.x11.display, False);
}

}  // namespace testsupport
