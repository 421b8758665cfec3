#pragma once
// Paints the display tree with Cairo and Pango at the device's pixel scale, or at the scale of
// the window showing it: into a PNG file, or into a pixel buffer that the window shows.

#include <cairo.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/display/Display.h"
#include "engine/display/VisibleWalk.h"
#include "engine/render/FrameSurvey.h"
#include "engine/render/GlyphBitmaps.h"
#include "engine/render/LayoutCache.h"
#include "engine/render/ScaledImageCache.h"

namespace engine {

// Paints what the visible walk visits, in its order, with its clips and alphas.
class Painter : private WalkVisitor {
 public:
  explicit Painter(Display& display);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  ~Painter() override;

  // Paints the whole stage onto a black screen of the device's pixel size.
  void paint(cairo_t* cr);
  // Paints only the pixels of `area` (device pixels), one of its rectangles at a time (each
  // walks the display tree: see areaBoxes for an area of many); the rest of the surface is left
  // as it is. Each pixel painted is the one a whole paint gives.
  void paint(cairo_t* cr, const cairo_region_t* area);
  // Paints `boxes` one at a time, which may overlap: a region of them would be cut into bands,
  // more rectangles than boxes, each another walk.
  void paint(cairo_t* cr, const std::vector<cairo_rectangle_int_t>& boxes);
  // The pixels that can differ from the last paint, looking at the tree as it is now: the old
  // and new places of whatever moved, changed, came or went. The whole screen before the first
  // paint. The caller destroys the region.
  [[nodiscard]] cairo_region_t* changedArea();
  // The same, and in `shift` where the frame is the last one painted moved by whole pixels
  // (FrameSurvey::shiftedSince): those pixels can be copied along instead of painted. No shift
  // before the first paint. The caller destroys both regions.
  [[nodiscard]] cairo_region_t* changedArea(FrameSurvey::Shift* shift);
  // Objects hidden under opaque rectangles are skipped; off only to check that it changes
  // nothing.
  void setSkipHidden(bool skip) { skipHidden_ = skip; }
  // Texts are drawn from one mask of their glyphs where that gives Pango's pixels; off only to
  // check that it changes nothing.
  void setTextMasks(bool use) { textMasks_ = use; }
  // A new image surface of the screen, painted; the caller destroys it.
  [[nodiscard]] cairo_surface_t* paintToSurface();
  // Paints the screen and writes it as PNG. False when the file cannot be written.
  bool writePng(const std::filesystem::path& file);

  // Paints at `pixelWidth` x `pixelHeight` pixels instead of the device's own (a window
  // showing the screen larger or smaller): content points map to them by atPixelSize, so that
  // edges and glyphs are rasterised on the pixels shown rather than scaled afterwards. The next
  // paint and changedArea() are whole.
  void setPixelSize(int pixelWidth, int pixelHeight);
  // The pixels painted on: the display's metrics at the size setPixelSize gave (the device's
  // own until then). Every pixel, rectangle and area of a Painter is on these.
  [[nodiscard]] const ContentMetrics& metrics() const { return device_; }

  // Objects drawn in the last paint (those culled off screen are not counted).
  [[nodiscard]] int lastDrawCount() const { return drawn_; }

 private:
  // Paints the surveyed frame within `part` (device pixels), or whole; the black ground where
  // `ground` says, or everywhere when it is null.
  // Surveys the frame, paints `count` parts (the whole screen when `count` is negative), and
  // keeps the survey as the frame painted.
  void paintParts(cairo_t* cr, const cairo_rectangle_int_t* parts, int count);
  void paintPart(cairo_t* cr, const cairo_rectangle_int_t* part, const cairo_region_t* ground);
  // An object of the walk: its clips and layer opened, and its own content painted; leave()
  // closes them after everything in it.
  bool enter(const WalkStep& s) override;
  void leave(const WalkStep& s) override;
  // Clips to `b` (the current coordinates, not turned) with its edges on the nearest pixel
  // edges. A clip on whole pixels is a region to Cairo, whatever part of the screen is painted;
  // one between pixels is a mask where the operation reaches its edge and none where it lies
  // inside, and the two round a partly covered row a level apart, so that a part painted inside
  // such a clip would not match the whole paint.
  void clipToWholePixels(cairo_t* cr, const Bounds& b);
  void paintRect(cairo_t* cr, const Rect& r, double alpha);
  // `unclipped`: the device pixels its clips let through whole.
  void paintImage(cairo_t* cr, const Image& i, const Transform& toDevice,
                  const cairo_rectangle_int_t& unclipped, double alpha);
  // Draws `s` over `b` from a copy scaled to its pixels; false when it cannot, and the image is
  // then resampled as it is drawn.
  bool paintScaledCopy(cairo_t* cr, cairo_surface_t* s, const Bounds& b, const Transform& toDevice,
                       const cairo_rectangle_int_t& unclipped, double alpha);
  // Where image `i`, at `toDevice`, lands on the device's pixels.
  void imageCover(const Image& i, const Transform& toDevice, FrameSurvey::ImageCoverage& out);
  // `unclipped`: the device pixels its clips let through whole.
  void paintText(cairo_t* cr, const Text& t, const cairo_rectangle_int_t& unclipped, double alpha);
  void applyMask(cairo_t* cr, const Mask& m);
  cairo_surface_t* maskSurface(const std::string& file);
  // The area a mask shows, in the masked object's coordinates, when the mask is a plain white
  // rectangle on black: such a mask is painted as a clip, without an offscreen layer.
  std::optional<Bounds> rectangularMask(const Mask& m);

  void survey(FrameSurvey& into);

  Display& display_;
  ContentMetrics device_;  // the pixels painted on
  FrameSurvey painted_;  // the frame last painted
  FrameSurvey next_;     // the frame about to be painted
  bool paintedOnce_ = false;
  bool skipHidden_ = true;
  bool textMasks_ = true;
  FrameSurvey::MaskRect maskRect_;
  FrameSurvey::ImageCover imageCover_;
  Transform toDevice_;     // content points to device pixels
  Bounds screen_;          // the screen in content coordinates
  WalkOptions walk_;       // the walk of a paint, its area set part by part
  cairo_t* cr_ = nullptr;  // what the walk paints into
  struct MaskShape {
    cairo_surface_t* surface = nullptr;
    std::optional<Bounds> whitePixels;  // set when the mask is one white rectangle on black
  };
  std::map<std::string, MaskShape> masks_;
  ScaledImageCache scaled_;
  // The part being painted, device pixels; the whole screen when painting all of it.
  cairo_rectangle_int_t part_{};
  LayoutCache layouts_;
  GlyphBitmaps glyphs_;
  int drawn_ = 0;
};

}  // namespace engine
