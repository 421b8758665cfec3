#pragma once
// What one frame of the display tree puts on screen, object by object, without drawing it:
// where each drawn object lands in device pixels, what it looks like, and which pixels it
// covers fully. Two surveys tell which pixels can differ between their frames; one survey tells
// which objects a later opaque rectangle hides, so that they need not be painted at all.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/VisibleWalk.h"
#include "engine/render/GlyphBitmaps.h"
#include "engine/render/LayoutCache.h"

namespace engine {

// The whole pixels that lie entirely inside `b` (device pixels): where a clip of `b` lets
// everything through unchanged.
[[nodiscard]] cairo_rectangle_int_t wholePixelsIn(const Bounds& b);

class FrameSurvey : private WalkVisitor {
 public:
  FrameSurvey() = default;
  FrameSurvey(const FrameSurvey&) = delete;
  FrameSurvey& operator=(const FrameSurvey&) = delete;
  ~FrameSurvey() override;
  void swap(FrameSurvey& o) noexcept;

  // Where a mask is a plain rectangle, in the masked object's coordinates (the painter shows
  // such masks as clips, so they narrow what lies under them); nothing for other masks.
  using MaskRect = MaskRectangle;
  // Device pixels an object covers fully, a few rectangles.
  using Cover = std::array<cairo_rectangle_int_t, 3>;
  // How an image drawn at `toDevice` (its coordinates to device pixels) lands, in device
  // pixels: where it is wholly opaque (`opaqueCount` rectangles of `opaque`), the whole pixels
  // it is copied onto (empty when it is resampled as it is drawn), and the parts of them where
  // each row, or each column, is one colour.
  struct ImageCoverage {
    Cover opaque{};
    int opaqueCount = 0;
    cairo_rectangle_int_t box{};
    cairo_rectangle_int_t evenAlongRows{}, evenAlongColumns{};
  };
  using ImageCover =
      std::function<void(const Image&, const Transform& toDevice, ImageCoverage& out)>;

  // Walks `display` as the painter does (the visible walk), with the same culling, onto the
  // pixels of `device` (the display's metrics, or those of a window showing it at another size).
  // `layouts` lays out the texts for their ink extents, and `glyphs` gives the pixels their
  // glyphs cover.
  void take(const Display& display, const ContentMetrics& device, LayoutCache& layouts,
            GlyphBitmaps& glyphs,
            const MaskRect& maskRect, const ImageCover& imageCover);

  // The pixels, whole, whose colour can differ between the frame of `before` and this one.
  // The caller destroys the region.
  [[nodiscard]] cairo_region_t* changedSince(const FrameSurvey& before) const;
  // Where this frame is the one of `before` moved: `area` holds the pixels whose colour is that
  // of the pixel (dx, dy) whole pixels back in `before`, because everything painted on them moved
  // by that step, alike, and nothing else touches them in either frame. Copying those pixels
  // along gives them without painting. The step is the one most of what moved took, across or
  // down (not both); `area` is null when nothing moved by whole pixels. The caller destroys it.
  struct Shift {
    int dx = 0, dy = 0;
    cairo_region_t* area = nullptr;
  };
  [[nodiscard]] Shift shiftedSince(const FrameSurvey& before,
                                   const cairo_rectangle_int_t& screen) const;
  // Objects that later opaque rectangles hide entirely.
  [[nodiscard]] bool hidden(const DisplayObject* o) const { return hidden_.contains(o); }
  // For a rectangle that later opaque objects hide in good part, the few device rectangles
  // outside the hidden part that painting it may touch; nullptr when it is painted whole.
  // For a large square rectangle of one opaque colour, `rects` are the pixels its edges touch in
  // part, and `fills` the whole pixels inside it that nothing later hides: those are that
  // colour whatever lies under them, and are filled as such.
  struct Pieces {
    std::array<cairo_rectangle_int_t, 4> rects{};
    int count = 0;
    bool solid = false;
    std::vector<cairo_rectangle_int_t> fills;
  };
  [[nodiscard]] const Pieces* shownPieces(const DisplayObject* o) const {
    const auto it = pieces_.find(o);
    return it == pieces_.end() ? nullptr : &it->second;
  }
  // How far, in content points, any object surveyed paints past its bounds: painting a part of
  // the screen must not cull an object that reaches into it.
  [[nodiscard]] double reach() const { return reach_; }
  // The pixels under no opaque rectangle: where the black ground shows. The caller destroys it.
  [[nodiscard]] cairo_region_t* uncovered(int pixelWidth, int pixelHeight) const;

 private:
  struct Item {
    const DisplayObject* object = nullptr;
    ObjectKind kind = ObjectKind::Rect;
    Transform toDevice;       // the object's coordinates to device pixels
    Bounds cull;              // content points: the clips and masks over it
    double shownAlpha = 1;    // every alpha over it, layers included
    std::uint64_t look = 0;   // its own content: colours, file, text and style
    std::uint64_t masks = 0;  // the image masks over it
    double sizeW = 0, sizeH = 0;
    cairo_rectangle_int_t extent{};  // the pixels painting it may touch
    // For a text, the boxes of `inks_` from `inkFrom` that hold its glyphs' pixels (inside
    // `extent`); -1 when only its extent is known.
    std::uint32_t inkFrom = 0;
    int inkCount = -1;
    bool nearHalfway = false;  // a glyph's origin lies a hair from halfway between pixels
    Cover opaque{};                  // the pixels it covers fully
    int opaqueCount = 0;
    double alpha = 1;      // the alpha it is painted with, outside any layer
    bool inLayer = false;  // painted into a layer composited later
    // Whole pixels it paints fully where each row is one colour, and where each column is:
    // moved only sideways (or only up or down) it leaves those of them it covers in both places
    // as they were.
    cairo_rectangle_int_t evenAlongRows{}, evenAlongColumns{};
    // The same widened to every row (column) of the extent where each row (column) of what it
    // paints is alike along those whole pixels, its edges partly covered included: what a move
    // sideways (up or down) under unmoved clips leaves as it was.
    cairo_rectangle_int_t rowsLeftAlike{}, columnsLeftAlike{};
    [[nodiscard]] bool looksLike(const Item& o) const;
    // The pixels this item paints as `was` did, when it is the same object painted alike, only
    // moved or clipped anew; nothing otherwise.
    [[nodiscard]] std::optional<cairo_rectangle_int_t> keptFrom(const Item& was) const;
    // Whether it is `was` painted alike, only moved (its clips perhaps not); a text, when its
    // glyphs' places are known and none lies near halfway between pixels, in either frame.
    [[nodiscard]] bool movedFrom(const Item& was) const;
  };
  // The pixels of this frame where what is painted is the items marked in `moving` alone (each
  // where `through` says their clips leave them as they were), over the black ground. `through`
  // is in this frame's pixels, one rectangle per item.
  [[nodiscard]] cairo_region_t* paintedBy(const std::vector<char>& moving,
                                          const std::vector<cairo_rectangle_int_t>& through,
                                          const cairo_rectangle_int_t& screen) const;
  // Notes the pieces of rectangle `item` outside the largest block the covered pixels hide.
  void splitAroundCovered(const Item& item);
  // Notes the edges of square rectangle `item` of one opaque colour, and its whole pixels inside
  // that nothing covered yet.
  void splitSolid(const Item& item);
  // Each object of the visible walk; a leaf becomes an item.
  bool enter(const WalkStep& s) override;
  void leave(const WalkStep& s) override;
  // `masks`: the image masks over it.
  void addLeaf(const WalkStep& s, std::uint64_t masks);
  // Notes the boxes of `item`'s glyphs, drawn as the painter draws text `tx`.
  void addGlyphInk(Item& item, const Text& tx);
  // Adds the pixels painting `item` of this survey may touch: its glyphs' boxes, else its extent.
  void addTouched(std::vector<cairo_rectangle_int_t>& parts, const Item& item) const;

  // Each item's place in items_, by object: made on the first comparison with a later survey
  // (changedSince and shiftedSince of the same frame share it).
  [[nodiscard]] const std::unordered_map<const DisplayObject*, std::size_t>& places() const;

  LayoutCache* layouts_ = nullptr;
  GlyphBitmaps* glyphs_ = nullptr;
  const MaskRect* maskRect_ = nullptr;
  const ImageCover* imageCover_ = nullptr;
  Transform screen_;  // content points to device pixels
  std::vector<Item> items_;
  mutable std::unordered_map<const DisplayObject*, std::size_t> places_;
  std::vector<cairo_rectangle_int_t> inks_;  // the texts' glyph boxes
  std::vector<std::uint64_t> maskHashes_;  // the walk's: the image masks over each level
  std::unordered_set<const DisplayObject*> hidden_;
  std::unordered_map<const DisplayObject*, Pieces> pieces_;
  cairo_region_t* covered_ = nullptr;  // the pixels opaque rectangles cover
  double reach_ = 0;
};

}  // namespace engine
