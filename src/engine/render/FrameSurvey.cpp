#include "engine/render/FrameSurvey.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/render/GlyphInk.h"
#include "engine/render/LargestRect.h"

namespace engine {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}
std::uint64_t mix(std::uint64_t h, double v) { return mix(h, std::bit_cast<std::uint64_t>(v)); }
std::uint64_t mix(std::uint64_t h, const std::string& s) {
  return mix(h, static_cast<std::uint64_t>(std::hash<std::string>{}(s)));
}
std::uint64_t mix(std::uint64_t h, const Color& c) {
  return mix(mix(mix(mix(h, c.r), c.g), c.b), c.a);
}

// Whole pixels that hold all of `b` (device pixels), widened by `margin` for antialiasing.
cairo_rectangle_int_t outward(const Bounds& b, int margin) {
  if (b.empty()) return {0, 0, 0, 0};
  const double x0 = std::floor(b.xMin) - margin, y0 = std::floor(b.yMin) - margin;
  const double x1 = std::ceil(b.xMax) + margin, y1 = std::ceil(b.yMax) + margin;
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

bool same(const Transform& a, const Transform& b) {
  return a.sx == b.sx && a.sy == b.sy && a.tx == b.tx && a.ty == b.ty;
}
bool same(const Bounds& a, const Bounds& b) {
  return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}

cairo_rectangle_int_t meet(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

void add(cairo_region_t* r, const cairo_rectangle_int_t& rect) {
  if (rect.width > 0 && rect.height > 0) cairo_region_union_rectangle(r, &rect);
}

// The largest step looked for, so that it fits an int whatever the transform says.
constexpr double kLongestStep = 1 << 20;

// A move counts as whole pixels only when it is exactly that: glyph origins round to the nearest
// pixel, halfway up, and a move a hair short of a whole pixel (a place of 1/2.25 point on a screen
// of 2.25 pixels a point) rounds a glyph that lay halfway to the other side.
bool wholeStep(double v, int* out) {
  const double r = std::round(v);
  if (v != r || std::abs(r) > kLongestStep) return false;
  *out = static_cast<int>(r);
  return true;
}

cairo_rectangle_int_t movedBy(cairo_rectangle_int_t r, int dx, int dy) {
  r.x += dx;
  r.y += dy;
  return r;
}

bool holds(const cairo_rectangle_int_t& outer, const cairo_rectangle_int_t& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

cairo_rectangle_int_t wholePixelsIn(const Bounds& b) {
  const double x0 = std::ceil(b.xMin), y0 = std::ceil(b.yMin);
  const double x1 = std::floor(b.xMax), y1 = std::floor(b.yMax);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
          static_cast<int>(y1 - y0)};
}

FrameSurvey::~FrameSurvey() {
  if (covered_) cairo_region_destroy(covered_);
}

void FrameSurvey::swap(FrameSurvey& o) noexcept {
  std::swap(layouts_, o.layouts_);
  std::swap(glyphs_, o.glyphs_);
  inks_.swap(o.inks_);
  std::swap(maskRect_, o.maskRect_);
  std::swap(imageCover_, o.imageCover_);
  maskHashes_.swap(o.maskHashes_);
  std::swap(screen_, o.screen_);
  items_.swap(o.items_);
  places_.swap(o.places_);
  hidden_.swap(o.hidden_);
  pieces_.swap(o.pieces_);
  std::swap(covered_, o.covered_);
  std::swap(reach_, o.reach_);
}

bool FrameSurvey::Item::looksLike(const Item& o) const {
  return kind == o.kind && same(toDevice, o.toDevice) && same(cull, o.cull) &&
         shownAlpha == o.shownAlpha && look == o.look && masks == o.masks && sizeW == o.sizeW &&
         sizeH == o.sizeH;
}

std::optional<cairo_rectangle_int_t> FrameSurvey::Item::keptFrom(const Item& was) const {
  if (kind != was.kind || look != was.look || masks != was.masks || sizeW != was.sizeW ||
      sizeH != was.sizeH || shownAlpha != was.shownAlpha || alpha != was.alpha ||
      inLayer != was.inLayer || toDevice.sx != was.toDevice.sx || toDevice.sy != was.toDevice.sy) {
    return std::nullopt;
  }
  const bool sideways = toDevice.tx != was.toDevice.tx, upOrDown = toDevice.ty != was.toDevice.ty;
  // Under clips whose top and bottom did not move, a move sideways leaves every row it paints as
  // it was (its edge rows too, partly covered alike all along); under clips whose sides did not
  // move, one up or down leaves every column.
  const bool rowsClipped = cull.yMin == was.cull.yMin && cull.yMax == was.cull.yMax;
  const bool columnsClipped = cull.xMin == was.cull.xMin && cull.xMax == was.cull.xMax;
  // Where each row and each column is one colour, all of it is.
  const auto even = [sideways, upOrDown, rowsClipped, columnsClipped](const Item& i) {
    if (sideways && upOrDown) return meet(i.evenAlongRows, i.evenAlongColumns);
    if (upOrDown) return columnsClipped ? i.columnsLeftAlike : i.evenAlongColumns;
    return rowsClipped ? i.rowsLeftAlike : i.evenAlongRows;
  };
  return meet(even(*this), even(was));
}

bool FrameSurvey::Item::movedFrom(const Item& was) const {
  // A text is only known to be drawn alike when its glyphs' places are, away from halfway.
  const bool glyphsPlaced = kind != ObjectKind::Text ||
                            (inkCount >= 0 && was.inkCount >= 0 && !nearHalfway &&
                             !was.nearHalfway);
  return kind == was.kind && look == was.look && masks == was.masks && sizeW == was.sizeW &&
         sizeH == was.sizeH && shownAlpha == was.shownAlpha && alpha == was.alpha && !inLayer &&
         !was.inLayer && toDevice.sx == was.toDevice.sx && toDevice.sy == was.toDevice.sy &&
         glyphsPlaced;
}

void FrameSurvey::take(const Display& display, const ContentMetrics& device, LayoutCache& layouts,
                       GlyphBitmaps& glyphs,
                       const MaskRect& maskRect, const ImageCover& imageCover) {
  layouts_ = &layouts;
  glyphs_ = &glyphs;
  maskRect_ = &maskRect;
  imageCover_ = &imageCover;
  const ContentMetrics& m = device;
  screen_ = {m.pixelsPerPointX, m.pixelsPerPointY, m.offsetX, m.offsetY};
  items_.clear();
  places_.clear();
  inks_.clear();
  reach_ = 0;
  hidden_.clear();
  pieces_.clear();
  const Bounds screen{m.screenOriginX(), m.screenOriginY(),
                      m.screenOriginX() + m.actualContentWidth(),
                      m.screenOriginY() + m.actualContentHeight()};
  WalkOptions walk;
  walk.area = screen;
  walk.toDevice = screen_;
  walk.maskRectangle = maskRect;
  maskHashes_.clear();
  walkVisible(*display.stage(), walk, *this);
  // From the top down: an object under opaque rectangles drawn after it is never seen.
  if (covered_) cairo_region_destroy(covered_);
  covered_ = cairo_region_create();
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->extent.width > 0 &&
        cairo_region_contains_rectangle(covered_, &it->extent) == CAIRO_REGION_OVERLAP_IN) {
      hidden_.insert(it->object);
    } else if (it->kind == ObjectKind::Rect) {
      splitAroundCovered(*it);
    }
    for (int k = 0; k < it->opaqueCount; ++k)
      add(covered_, it->opaque[static_cast<std::size_t>(k)]);
  }
  maskRect_ = nullptr;
  imageCover_ = nullptr;
  glyphs_ = nullptr;
}

void FrameSurvey::splitAroundCovered(const Item& item) {
  const long area = static_cast<long>(item.extent.width) * item.extent.height;
  // Small rectangles cost less painted whole than in pieces.
  constexpr long kSmallest = 64 * 64;
  if (area < kSmallest) return;
  const auto& rect = static_cast<const Rect&>(*item.object);
  const cairo_rectangle_int_t& inner = item.opaque[0];
  if (item.opaqueCount == 1 && rect.cornerRadius() <= 0 && rect.strokeWidth() <= 0 &&
      !rect.gradientBottom() && inner.width > 0 && inner.height > 0) {
    splitSolid(item);
    return;
  }
  cairo_region_t* under = cairo_region_create_rectangle(&item.extent);
  cairo_region_intersect(under, covered_);
  const cairo_rectangle_int_t hidden = largestRectIn(under);
  cairo_region_destroy(under);
  if (static_cast<long>(hidden.width) * hidden.height * 4 < area) return;
  // Above, below, left and right of the hidden part.
  const cairo_rectangle_int_t& e = item.extent;
  const int hx1 = hidden.x + hidden.width, hy1 = hidden.y + hidden.height;
  const int ex1 = e.x + e.width, ey1 = e.y + e.height;
  Pieces p;
  const auto piece = [&p](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0)
      p.rects[static_cast<std::size_t>(p.count++)] = {x0, y0, x1 - x0, y1 - y0};
  };
  piece(e.x, e.y, ex1, hidden.y);
  piece(e.x, hy1, ex1, ey1);
  piece(e.x, hidden.y, hidden.x, hy1);
  piece(hx1, hidden.y, ex1, hy1);
  pieces_[item.object] = p;
}

void FrameSurvey::splitSolid(const Item& item) {
  const cairo_rectangle_int_t& e = item.extent;
  const cairo_rectangle_int_t& in = item.opaque[0];
  cairo_region_t* shown = cairo_region_create_rectangle(&in);
  cairo_region_subtract(shown, covered_);
  const int n = cairo_region_num_rectangles(shown);
  long shownArea = 0;
  for (int k = 0; k < n; ++k) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(shown, k, &r);
    shownArea += static_cast<long>(r.width) * r.height;
  }
  // Painted whole unless later objects hide a good part of it.
  if ((static_cast<long>(in.width) * in.height - shownArea) * 4 <
      static_cast<long>(e.width) * e.height) {
    cairo_region_destroy(shown);
    return;
  }
  Pieces p;
  p.solid = true;
  const auto piece = [&p](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0)
      p.rects[static_cast<std::size_t>(p.count++)] = {x0, y0, x1 - x0, y1 - y0};
  };
  // The edges: above, below, left and right of the whole pixels inside.
  const int ix1 = in.x + in.width, iy1 = in.y + in.height;
  const int ex1 = e.x + e.width, ey1 = e.y + e.height;
  piece(e.x, e.y, ex1, in.y);
  piece(e.x, iy1, ex1, ey1);
  piece(e.x, in.y, in.x, iy1);
  piece(ix1, in.y, ex1, iy1);
  // Past a few dozen boxes, one fill of the whole costs less than many small ones.
  constexpr int kMostFills = 64;
  if (n > kMostFills) {
    p.fills.push_back(in);
  } else {
    p.fills.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) cairo_region_get_rectangle(shown, k, &p.fills[std::size_t(k)]);
  }
  cairo_region_destroy(shown);
  pieces_[item.object] = std::move(p);
}

// The painter's walk, so that the same objects are found at the same places.
bool FrameSurvey::enter(const WalkStep& s) {
  std::uint64_t masks = maskHashes_.empty() ? 0 : maskHashes_.back();
  if (s.imageMask()) {
    const Mask& mk = *s.o().mask();
    const Transform& t = s.toContent;
    masks =
        mix(mix(mix(mix(mix(mix(mix(mix(mix(masks, mk.file), mk.x), mk.y), mk.xScale), mk.yScale),
                        t.sx),
                    t.sy),
                t.tx),
            t.ty);
  }
  maskHashes_.push_back(masks);
  if (s.o().kind() != ObjectKind::Group) addLeaf(s, masks);
  return true;
}

void FrameSurvey::leave(const WalkStep&) { maskHashes_.pop_back(); }

void FrameSurvey::addLeaf(const WalkStep& s, std::uint64_t masks) {
  const DisplayObject& o = s.o();
  const Transform& t = s.toContent;
  const Transform& device = s.toDevice;
  const Bounds& cull = s.cull;
  const double alpha = s.contentAlpha();
  const bool inLayer = s.inLayer;
  Item item;
  item.object = &o;
  item.kind = o.kind();
  item.toDevice = device;
  item.cull = cull;
  item.shownAlpha = s.opacity;
  item.alpha = alpha;
  item.inLayer = inLayer;
  item.masks = masks;
  item.sizeW = o.width();
  item.sizeH = o.height();
  const Bounds b = o.localBounds();
  Bounds reach = b;  // in the object's coordinates
  int margin = 1;
  bool plainEdges = false;
  std::uint64_t look = 0;
  switch (o.kind()) {
    case ObjectKind::Rect: {
      const auto& r = static_cast<const Rect&>(o);
      look = mix(mix(mix(mix(look, r.fill()), r.cornerRadius()), r.strokeWidth()), r.stroke());
      if (r.gradientBottom()) look = mix(mix(look, 1.0), *r.gradientBottom());
      if (r.strokeWidth() > 0) {
        const double w = r.strokeWidth() / 2;
        reach = {b.xMin - w, b.yMin - w, b.xMax + w, b.yMax + w};
      }
      // Inside the stroke and away from rounded corners the fill covers every pixel whole: one
      // colour, or one per row for a gradient from top to bottom.
      const double inset = r.strokeWidth() > 0 ? r.strokeWidth() / 2 : 0;
      const double corner =
          std::max(0.0, std::min({r.cornerRadius(), b.width() / 2, b.height() / 2}));
      const Bounds filled{b.xMin + inset, b.yMin + inset + corner, b.xMax - inset,
                          b.yMax - inset - corner};
      if (!filled.empty()) {
        item.evenAlongRows = wholePixelsIn(device.map(filled).intersected(screen_.map(cull)));
        if (!r.gradientBottom()) item.evenAlongColumns = item.evenAlongRows;
        // A plain rectangle's edge rows are covered alike along their whole pixels across, its
        // edge columns alike down; past its edges (the extent's margin) it paints nothing.
        plainEdges = r.cornerRadius() <= 0 && r.strokeWidth() <= 0;
      }
      const bool solid = r.fill().a >= 1 && (!r.gradientBottom() || r.gradientBottom()->a >= 1);
      if (!inLayer && alpha >= 1 && solid && r.cornerRadius() <= 0) {
        item.opaque[0] = wholePixelsIn(screen_.map(t.map(b).intersected(cull)));
        item.opaqueCount = 1;
      } else if (!inLayer && alpha >= 1 && solid && (r.strokeWidth() <= 0 || r.stroke().a >= 1)) {
        // A rounded rectangle covers the cross its corners leave: the bands between the
        // corners' arcs, across and down.
        const double rad = std::min({r.cornerRadius(), b.width() / 2, b.height() / 2});
        const Bounds across{b.xMin, b.yMin + rad, b.xMax, b.yMax - rad};
        const Bounds down{b.xMin + rad, b.yMin, b.xMax - rad, b.yMax};
        for (const Bounds& band : {across, down}) {
          if (band.empty()) continue;
          item.opaque[static_cast<std::size_t>(item.opaqueCount++)] =
              wholePixelsIn(screen_.map(t.map(band).intersected(cull)));
        }
      }
      break;
    }
    case ObjectKind::Image: {
      const auto& image = static_cast<const Image&>(o);
      ImageCoverage c;
      (*imageCover_)(image, item.toDevice, c);
      // A copy of another size is another picture.
      look = mix(mix(mix(look, image.file()), static_cast<double>(c.box.width)),
                 static_cast<double>(c.box.height));
      // Only what its clips let through.
      const cairo_rectangle_int_t through = wholePixelsIn(screen_.map(cull));
      item.evenAlongRows = meet(c.evenAlongRows, through);
      item.evenAlongColumns = meet(c.evenAlongColumns, through);
      // A copy on whole pixels paints nothing past its box (the extent's margin).
      plainEdges = c.box.width > 0;
      if (!inLayer && alpha >= 1) {
        item.opaqueCount = c.opaqueCount;
        for (int k = 0; k < item.opaqueCount; ++k) {
          const auto at = static_cast<std::size_t>(k);
          item.opaque[at] = meet(c.opaque[at], through);
        }
      }
      break;
    }
    case ObjectKind::Text: {
      const auto& tx = static_cast<const Text&>(o);
      const TextStyle& st = tx.style();
      look = mix(mix(mix(mix(mix(mix(mix(mix(look, tx.text()), st.font), st.size), st.color),
                             static_cast<double>(st.align)),
                         st.wrapWidth),
                     st.boxHeight),
                 st.embossed ? 1.0 : 0.0);
      if (st.boxHeight <= 0) {
        // Glyphs can reach past the text's box: italics, accents, descenders.
        PangoRectangle ink, logical;
        pango_layout_get_extents(layouts_->layout(tx.text(), st), &ink, &logical);
        const auto pt = [](int v) { return v / static_cast<double>(PANGO_SCALE); };
        const Bounds inked{b.xMin + pt(ink.x), b.yMin + pt(ink.y), b.xMin + pt(ink.x + ink.width),
                           b.yMin + pt(ink.y + ink.height) + (st.embossed ? 1 : 0)};
        reach = reach.united(inked);
      }
      margin = 2;
      break;
    }
    case ObjectKind::Group:
      break;
  }
  item.look = look;
  item.extent = outward(screen_.map(t.map(reach).intersected(cull)), margin);
  item.rowsLeftAlike = item.evenAlongRows;
  item.columnsLeftAlike = item.evenAlongColumns;
  if (plainEdges) {
    const cairo_rectangle_int_t& e = item.extent;
    if (item.evenAlongRows.width > 0) {
      item.rowsLeftAlike = {item.evenAlongRows.x, e.y, item.evenAlongRows.width, e.height};
    }
    if (item.evenAlongColumns.height > 0) {
      item.columnsLeftAlike = {e.x, item.evenAlongColumns.y, e.width, item.evenAlongColumns.height};
    }
  }
  if (o.kind() == ObjectKind::Text) addGlyphInk(item, static_cast<const Text&>(o));
  if (item.extent.width > 0 && item.extent.height > 0) {
    // How far its pixels lie past its bounds, in content points.
    const Bounds inPoints = t.map(b);
    const double x0 = screen_.unmapX(item.extent.x), y0 = screen_.unmapY(item.extent.y);
    const double x1 = screen_.unmapX(item.extent.x + item.extent.width);
    const double y1 = screen_.unmapY(item.extent.y + item.extent.height);
    reach_ = std::max({reach_, inPoints.xMin - x0, inPoints.yMin - y0, x1 - inPoints.xMax,
                       y1 - inPoints.yMax});
  }
  items_.push_back(item);
}

void FrameSurvey::addGlyphInk(Item& item, const Text& tx) {
  if (item.extent.width <= 0 || item.extent.height <= 0) return;
  const TextStyle& st = tx.style();
  LayoutCache::Laid& laid = layouts_->laid(tx.text(), st);
  const Bounds b = tx.localBounds();
  const std::size_t from = inks_.size();
  // Where the painter puts the layout: at the box's corner, and for an embossed text once more a
  // point lower for its light line.
  bool known = glyphInkBoxes(laid.glyphs(), *glyphs_, item.toDevice, b.xMin, b.yMin, inks_,
                             &item.nearHalfway);
  if (known && st.embossed) {
    known = glyphInkBoxes(laid.glyphs(), *glyphs_, item.toDevice, b.xMin, b.yMin + 1, inks_,
                          &item.nearHalfway);
  }
  if (!known) {
    inks_.resize(from);
    return;
  }
  // Painting never reaches past the extent (clips, the text's own box).
  std::size_t kept = from;
  for (std::size_t k = from; k < inks_.size(); ++k) {
    const cairo_rectangle_int_t in = meet(inks_[k], item.extent);
    if (in.width > 0) inks_[kept++] = in;
  }
  inks_.resize(kept);
  item.inkFrom = static_cast<std::uint32_t>(from);
  item.inkCount = static_cast<int>(kept - from);
}

void FrameSurvey::addTouched(std::vector<cairo_rectangle_int_t>& parts, const Item& item) const {
  const auto keep = [&parts](const cairo_rectangle_int_t& r) {
    if (r.width > 0 && r.height > 0) parts.push_back(r);
  };
  if (item.inkCount < 0) {
    keep(item.extent);
    return;
  }
  for (int k = 0; k < item.inkCount; ++k) keep(inks_[item.inkFrom + static_cast<std::size_t>(k)]);
}

const std::unordered_map<const DisplayObject*, std::size_t>& FrameSurvey::places() const {
  if (places_.empty() && !items_.empty()) {
    places_.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) places_.emplace(items_[i].object, i);
  }
  return places_;
}

cairo_region_t* FrameSurvey::changedSince(const FrameSurvey& before) const {
  // Gathered, then made a region in one go: a region grown a rectangle at a time costs the
  // square of their count, and a screen of texts gives hundreds.
  std::vector<cairo_rectangle_int_t> parts;
  const auto& old = before.places();
  std::vector<char> kept(before.items_.size(), 0);
  std::size_t highest = 0;  // the highest earlier place of the objects met so far
  bool any = false;
  for (const Item& now : items_) {
    const auto it = old.find(now.object);
    if (it == old.end()) {
      addTouched(parts, now);
      continue;
    }
    const Item& was = before.items_[it->second];
    kept[it->second] = 1;
    // An object that went over or under others changes where they overlap.
    const bool reordered = any && it->second < highest;
    if (!any || it->second > highest) highest = it->second;
    any = true;
    if (reordered || !now.looksLike(was)) {
      // Moved, it leaves what it paints evenly in both places as it was.
      const auto same = reordered ? std::nullopt : now.keptFrom(was);
      if (!same || same->width <= 0) {
        addTouched(parts, now);
        before.addTouched(parts, was);
        continue;
      }
      cairo_region_t* touched = cairo_region_create_rectangle(&now.extent);
      add(touched, was.extent);
      cairo_region_subtract_rectangle(touched, &*same);
      const int n = cairo_region_num_rectangles(touched);
      for (int k = 0; k < n; ++k) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(touched, k, &rect);
        parts.push_back(rect);
      }
      cairo_region_destroy(touched);
    }
  }
  for (std::size_t i = 0; i < before.items_.size(); ++i) {
    if (!kept[i]) before.addTouched(parts, before.items_[i]);
  }
  return cairo_region_create_rectangles(parts.data(), static_cast<int>(parts.size()));
}

cairo_region_t* FrameSurvey::uncovered(int pixelWidth, int pixelHeight) const {
  const cairo_rectangle_int_t all{0, 0, pixelWidth, pixelHeight};
  cairo_region_t* r = cairo_region_create_rectangle(&all);
  if (covered_) cairo_region_subtract(r, covered_);
  return r;
}

FrameSurvey::Shift FrameSurvey::shiftedSince(const FrameSurvey& before,
                                              const cairo_rectangle_int_t& screen) const {
  const auto& old = before.places();
  // Each object here with its earlier self when it is that painted alike, only moved, and the
  // whole-pixel step it took.
  struct Moved {
    std::size_t now, was;
    int dx, dy;
  };
  std::vector<Moved> moved;
  struct Step {
    int dx, dy;
    double pixels;
  };
  std::vector<Step> steps;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& now = items_[i];
    const auto it = old.find(now.object);
    if (it == old.end()) continue;
    const Item& was = before.items_[it->second];
    int dx = 0, dy = 0;
    if (!now.movedFrom(was) || !wholeStep(now.toDevice.tx - was.toDevice.tx, &dx) ||
        !wholeStep(now.toDevice.ty - was.toDevice.ty, &dy) || (dx != 0 && dy != 0) ||
        (dx == 0 && dy == 0)) {
      continue;
    }
    moved.push_back({i, it->second, dx, dy});
    const double pixels = static_cast<double>(now.extent.width) * now.extent.height;
    auto step = std::find_if(steps.begin(), steps.end(),
                             [&](const Step& s) { return s.dx == dx && s.dy == dy; });
    if (step == steps.end()) {
      steps.push_back({dx, dy, pixels});
    } else {
      step->pixels += pixels;
    }
  }
  if (steps.empty()) return {};
  const Step best = *std::max_element(
      steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.pixels < b.pixels; });
  const int dx = best.dx, dy = best.dy;
  std::vector<char> movingNow(items_.size(), 0), movingBefore(before.items_.size(), 0);
  std::vector<cairo_rectangle_int_t> throughNow(items_.size()),
      throughBefore(before.items_.size());
  const Bounds onScreen{static_cast<double>(screen.x), static_cast<double>(screen.y),
                        static_cast<double>(screen.x + screen.width),
                        static_cast<double>(screen.y + screen.height)};
  const auto through = [&onScreen](const FrameSurvey& f, const Item& item) {
    return wholePixelsIn(f.screen_.map(item.cull).intersected(onScreen));
  };
  bool any = false;
  std::size_t last = 0;
  for (const Moved& m : moved) {
    if (m.dx != dx || m.dy != dy) continue;
    // Moved over or under each other, they overlap anew.
    if (any && m.was <= last) return {};
    any = true;
    last = m.was;
    // Its clips leave it as it was where they let it through in both places; a clip that moved
    // with it lets it through everywhere it paints.
    const cairo_rectangle_int_t v = meet(through(*this, items_[m.now]),
                                         movedBy(through(before, before.items_[m.was]), dx, dy));
    movingNow[m.now] = 1;
    throughNow[m.now] = v;
    movingBefore[m.was] = 1;
    throughBefore[m.was] = movedBy(v, -dx, -dy);
  }
  cairo_region_t* area = paintedBy(movingNow, throughNow, screen);
  cairo_region_t* was = before.paintedBy(movingBefore, throughBefore, screen);
  cairo_region_translate(was, dx, dy);
  cairo_region_intersect(area, was);
  cairo_region_destroy(was);
  const cairo_rectangle_int_t from = movedBy(screen, dx, dy);
  cairo_region_intersect_rectangle(area, &from);
  if (cairo_region_is_empty(area)) {
    cairo_region_destroy(area);
    return {};
  }
  return {dx, dy, area};
}

cairo_region_t* FrameSurvey::paintedBy(const std::vector<char>& moving,
                                       const std::vector<cairo_rectangle_int_t>& through,
                                       const cairo_rectangle_int_t& screen) const {
  // The black ground is alike everywhere; from the bottom up, whatever else touches a pixel takes
  // it out, and an opaque moving object puts back what it covers.
  cairo_region_t* area = cairo_region_create_rectangle(&screen);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.extent.width <= 0 || item.extent.height <= 0) continue;
    if (!moving[i]) {
      cairo_region_subtract_rectangle(area, &item.extent);
      continue;
    }
    const cairo_rectangle_int_t& v = through[i];
    if (!holds(v, item.extent)) {
      cairo_region_t* clipped = cairo_region_create_rectangle(&item.extent);
      cairo_region_subtract_rectangle(clipped, &v);
      cairo_region_subtract(area, clipped);
      cairo_region_destroy(clipped);
    }
    for (int k = 0; k < item.opaqueCount; ++k)
      add(area, meet(meet(item.opaque[static_cast<std::size_t>(k)], v), screen));
  }
  return area;
}

}  // namespace engine
