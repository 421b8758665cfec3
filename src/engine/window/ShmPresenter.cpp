#include "engine/window/ShmPresenter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cairo.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// How long a frame waits for the server to finish with a segment before it takes it anyway: a
// completion lost with a broken connection must not hang the window (a torn frame is the worst
// a segment written too early shows).
constexpr int kCompletionWaitMs = 1000;

// Set while a segment is attached: the server refuses it when it cannot reach our memory (a
// server on another machine), which must not end the program as Xlib's own handler would.
bool gAttachFailed = false;
int noteAttachError(Display*, XErrorEvent*) {
  gAttachFailed = true;
  return 0;
}

// Copies a row into a segment with stores that bypass our caches: the server reads the segment
// next, not us, and memcpy keeps rows this short (a few kilobytes) in the cache, reading each
// line of the segment before writing it. Measured on the tablet3 slide, the frame takes about
// 8% less.
void streamCopy(char* to, const unsigned char* from, std::size_t bytes) {
#if defined(__SSE2__)
  std::size_t head = (16 - (reinterpret_cast<std::uintptr_t>(to) & 15)) & 15;
  if (head > bytes) head = bytes;
  std::memcpy(to, from, head);
  std::size_t k = head;
  for (; k + 16 <= bytes; k += 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + k),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
  }
  std::memcpy(to + k, from + k, bytes - k);
#else
  std::memcpy(to, from, bytes);
#endif
}

// The streamed stores reach memory before the server is told to read it.
void streamCopyDone() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

struct ShmPresenter::X {
  // A connection of our own: SDL reads the events of its connection and would take the
  // completions meant for us. Windows are the server's, so ours draws into SDL's window.
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  int completionType = 0;
  struct Segment {
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    bool attached = false;
  };
  std::vector<Segment> segments;

  ~X() {
    if (!display) return;
    // The server must be done with the memory before it goes.
    XSync(display, False);
    for (Segment& s : segments) {
      if (s.attached) XShmDetach(display, &s.info);
    }
    XSync(display, False);
    for (Segment& s : segments) {
      if (s.image) {
        s.image->data = nullptr;
        XDestroyImage(s.image);
      }
      if (s.info.shmaddr) shmdt(s.info.shmaddr);
    }
    if (gc) XFreeGC(display, gc);
    XCloseDisplay(display);
  }
};

std::unique_ptr<ShmPresenter> ShmPresenter::open(SDL_Window* window, int width, int height,
                                                 int segments) {
  auto p = std::make_unique<ShmPresenter>(Token{}, width, height, segments);
  if (!p->attach(window)) return nullptr;
  return p;
}

ShmPresenter::ShmPresenter(Token, int width, int height, int segments)
    : width_(width),
      height_(height),
      pitch_(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)),
      back_(static_cast<std::size_t>(pitch_) * height),
      ring_(segments) {}

ShmPresenter::~ShmPresenter() = default;

bool ShmPresenter::attach(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
  x_ = std::make_unique<X>();
  x_->display = XOpenDisplay(XDisplayString(wm.info.x11.display));
  if (!x_->display) return false;
  Display* d = x_->display;
  x_->window = wm.info.x11.window;
  int major = 0, minor = 0;
  Bool sharedPixmaps = False;
  if (!XShmQueryVersion(d, &major, &minor, &sharedPixmaps)) return false;
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(d, x_->window, &attrs) || attrs.visual == nullptr) return false;
  const Visual* v = attrs.visual;
  // The back buffer's rows go to the server as they are: its pixels must be ours.
  if (v->red_mask != 0xff0000 || v->green_mask != 0xff00 || v->blue_mask != 0xff) return false;
  x_->completionType = XShmGetEventBase(d) + ShmCompletion;
  // Whether another window or the screen's edge hides part of ours: the server can copy pixels
  // along inside the window only where it shows them.
  XSelectInput(d, x_->window, VisibilityChangeMask);
  x_->gc = XCreateGC(d, x_->window, 0, nullptr);
  // Each image keeps the address of its segment's info: the vector must never move them.
  x_->segments.reserve(static_cast<std::size_t>(ring_.count()));
  for (int i = 0; i < ring_.count(); ++i) {
    X::Segment& s = x_->segments.emplace_back();
    s.image =
        XShmCreateImage(d, attrs.visual, static_cast<unsigned>(attrs.depth), ZPixmap, nullptr,
                        &s.info, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (!s.image || s.image->bits_per_pixel != 32 || s.image->byte_order != LSBFirst) return false;
    s.info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(s.image->bytes_per_line) * height_,
                          IPC_CREAT | 0600);
    if (s.info.shmid < 0) return false;
    void* at = shmat(s.info.shmid, nullptr, 0);
    // Marked for removal now: the memory goes when both sides let go, even after a crash.
    shmctl(s.info.shmid, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) return false;
    s.info.shmaddr = s.image->data = static_cast<char*>(at);
    s.info.readOnly = True;
    gAttachFailed = false;
    XSync(d, False);
    auto* before = XSetErrorHandler(noteAttachError);
    s.attached = XShmAttach(d, &s.info) != 0;
    XSync(d, False);
    XSetErrorHandler(before);
    if (gAttachFailed) s.attached = false;
    if (!s.attached) return false;
  }
  // Nothing is in the segments yet: the first frame copies the whole screen.
  ring_.changed(cairo_rectangle_int_t{0, 0, width_, height_});
  return true;
}

void ShmPresenter::copyStale(int segment, const cairo_region_t* area) {
  cairo_region_t* stale = cairo_region_copy(ring_.stale(segment));
  cairo_region_intersect(stale, area);
  XImage* image = x_->segments[static_cast<std::size_t>(segment)].image;
  const auto copy = [&](const cairo_rectangle_int_t& r) {
    copied_ += static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height);
    const std::size_t bytes = static_cast<std::size_t>(r.width) * 4;
    for (int y = r.y; y < r.y + r.height; ++y) {
      streamCopy(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line + r.x * 4,
                 back_.data() + static_cast<std::ptrdiff_t>(y) * pitch_ + r.x * 4, bytes);
    }
  };
  // A region's rectangles come band by band, left to right. Those of a band close together are
  // copied as one run of each row: copying the few pixels between them costs less than a copy
  // more per row, and the segment only takes more of the back buffer's pixels.
  constexpr int kJoinGap = 64;
  const int n = cairo_region_num_rectangles(stale);
  cairo_rectangle_int_t run{0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(stale, i, &r);
    if (run.width > 0 && r.y == run.y && r.height == run.height &&
        r.x <= run.x + run.width + kJoinGap) {
      run.width = r.x + r.width - run.x;
      continue;
    }
    if (run.width > 0) copy(run);
    run = r;
  }
  if (run.width > 0) copy(run);
  cairo_region_destroy(stale);
}

void ShmPresenter::present(const std::vector<SDL_Rect>& rects, const PixelStep& moved) {
  const cairo_rectangle_int_t screen{0, 0, width_, height_};
  // What the server said of the window's visibility so far decides how what moved is sent.
  poll();
  std::vector<cairo_rectangle_int_t> parts;
  if (moved.area && !wholeShown_) {
    // Part of the window is hidden: what moved is put as it is now in the back buffer.
    const int n = cairo_region_num_rectangles(moved.area);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(moved.area, i, &r);
      parts.push_back(r);
    }
  } else if (moved.area) {
    // The window holds the frame before (requests are taken in order): the server copies what
    // moved inside it, as the back buffer did, and it is never put. The segments lack it.
    const std::vector<cairo_rectangle_int_t> order =
        stepOrder(moved.area, moved.dx, moved.dy, width_, height_);
    for (const cairo_rectangle_int_t& r : order) {
      ring_.changed(r);
      XCopyArea(x_->display, x_->window, x_->window, x_->gc, r.x - moved.dx, r.y - moved.dy,
                static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), r.x, r.y);
      copiedAlong_ += static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height);
    }
    if (!order.empty()) copiesUnsynced_ = true;
  }
  // Made in one go: a region grown a rectangle at a time costs the square of their count.
  parts.reserve(parts.size() + rects.size());
  for (const SDL_Rect& r : rects) {
    if (r.w > 0 && r.h > 0) parts.push_back({r.x, r.y, r.w, r.h});
  }
  cairo_region_t* area = cairo_region_create_rectangles(parts.data(), static_cast<int>(parts.size()));
  cairo_region_intersect_rectangle(area, &screen);
  if (cairo_region_is_empty(area)) {
    cairo_region_destroy(area);
    XFlush(x_->display);
    return;
  }
  ring_.changed(area);
  poll();
  int s = ring_.freeSegment();
  if (s < 0) {
    ++waits_;
    while (s < 0 && takeCompletion(true)) s = ring_.freeSegment();
    if (s < 0) {
      // The server said nothing for too long: take the segment sent first.
      for (int i = 0; i < ring_.count(); ++i) ring_.completed(i);
      s = ring_.freeSegment();
    }
  }
  // Only what is put is read from the segment: the rest it lacks waits for a frame that puts
  // it, unless it has grown into more pieces than are worth keeping apart.
  constexpr int kMostStalePieces = 1024;
  if (cairo_region_num_rectangles(ring_.stale(s)) > kMostStalePieces) {
    const cairo_rectangle_int_t all{0, 0, width_, height_};
    cairo_region_t* whole = cairo_region_create_rectangle(&all);
    copyStale(s, whole);
    cairo_region_destroy(whole);
    streamCopyDone();
    ring_.sent(s);
  } else {
    copyStale(s, area);
    streamCopyDone();
    ring_.sentPart(s, area);
  }
  X::Segment& seg = x_->segments[static_cast<std::size_t>(s)];
  const int n = cairo_region_num_rectangles(area);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(area, i, &r);
    // Requests are taken in order: the last one's completion says the server has read them all.
    XShmPutImage(x_->display, x_->window, x_->gc, seg.image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height),
                 i == n - 1 ? True : False);
  }
  cairo_region_destroy(area);
  XFlush(x_->display);
}

void ShmPresenter::poll() {
  while (takeCompletion(false)) {
  }
}

void ShmPresenter::finish() {
  while (ring_.anyBusy()) {
    if (!takeCompletion(true)) {
      for (int i = 0; i < ring_.count(); ++i) ring_.completed(i);
    }
  }
  // Copies along have no completion of their own: a round trip says the server made them (and
  // brings any word that one found its source hidden).
  if (copiesUnsynced_) {
    XSync(x_->display, False);
    copiesUnsynced_ = false;
    poll();
  }
}

bool ShmPresenter::lostShown() {
  poll();
  const bool lost = lost_;
  lost_ = false;
  return lost;
}

bool ShmPresenter::takeCompletion(bool wait) {
  Display* d = x_->display;
  for (;;) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      // A copy along whose source was not shown copied nothing there (each copy along also
      // brings a NoExpose when it copied all of it).
      if (e.type == GraphicsExpose) {
        lost_ = true;
        wholeShown_ = false;
      }
      // Until the server says the whole window shows again, nothing is copied along.
      if (e.type == VisibilityNotify) wholeShown_ = e.xvisibility.state == VisibilityUnobscured;
      if (e.type != x_->completionType) continue;
      const auto& done = reinterpret_cast<const XShmCompletionEvent&>(e);
      for (int i = 0; i < ring_.count(); ++i) {
        if (x_->segments[static_cast<std::size_t>(i)].info.shmseg == done.shmseg) {
          ring_.completed(i);
          return true;
        }
      }
    }
    if (!wait) return false;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    if (::poll(&fd, 1, kCompletionWaitMs) <= 0) return false;
  }
}

}  // namespace engine
