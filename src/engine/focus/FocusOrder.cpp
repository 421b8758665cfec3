#include "engine/focus/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/display/Group.h"

namespace engine {

namespace {

// The chain from the root of the tree down to `o`, `o` included.
std::vector<const DisplayObject*> chainTo(const DisplayObject& o) {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

struct Region {
  const DisplayObject* container = nullptr;
  std::vector<std::size_t> members;  // indices into the reading order, ascending
  Bounds box;                        // what its controls cover on screen
};

// Whether `a` stands wholly to the left of `b` and beside it (their heights overlap). Half a
// point of touching edges is not an overlap.
bool leftOf(const Region& a, const Region& b) {
  constexpr double kSlack = 0.5;
  return a.box.xMax <= b.box.xMin + kSlack && a.box.yMin < b.box.yMax - kSlack &&
         b.box.yMin < a.box.yMax - kSlack;
}

}  // namespace

std::vector<Found> inFocusOrder(std::vector<Found> shown) {
  if (shown.size() < 2) return shown;
  // Reading order by what is seen of each: a row scrolled up under its table's top edge reads
  // where its seen part begins, not above the title bar it slid beneath.
  std::stable_sort(shown.begin(), shown.end(), [](const Found& a, const Found& b) {
    const double ya = std::round(a.seen.yMin * 2), yb = std::round(b.seen.yMin * 2);
    if (ya != yb) return ya < yb;
    return a.seen.xMin < b.seen.xMin;
  });
  // A line is read left to right: what begins above the middle of a line's first control
  // stands on that line, so that a title bar's buttons of slightly different heights, centred
  // on it, do not read right to left.
  for (std::size_t start = 0; start < shown.size();) {
    const double middle = (shown[start].seen.yMin + shown[start].seen.yMax) / 2;
    std::size_t end = start + 1;
    while (end < shown.size() && shown[end].seen.yMin < middle) ++end;
    std::stable_sort(shown.begin() + static_cast<std::ptrdiff_t>(start),
                     shown.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Found& a, const Found& b) { return a.seen.xMin < b.seen.xMin; });
    start = end;
  }
  std::vector<std::vector<const DisplayObject*>> chains;
  chains.reserve(shown.size());
  for (const Found& f : shown) chains.push_back(chainTo(*f.object));
  // How deep the chains agree: the deepest group that holds every control.
  std::size_t depth = chains.front().size();
  for (const auto& c : chains) {
    std::size_t d = 0;
    while (d < depth && d < c.size() && c[d] == chains.front()[d]) ++d;
    depth = d;
  }
  std::vector<Region> regions;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // A control that is the common group itself stands alone.
    const DisplayObject* container = depth < chains[i].size() ? chains[i][depth] : chains[i].back();
    auto r = std::find_if(regions.begin(), regions.end(),
                          [container](const Region& g) { return g.container == container; });
    if (r == regions.end()) {
      regions.push_back({container, {}, {}});
      r = regions.end() - 1;
    }
    r->members.push_back(i);
    r->box = r->box.united(shown[i].seen);
  }
  // Each step takes, of the regions with none left standing to their left, the one whose first
  // control reads first. Standing-to-the-left runs one way along x, so some region always has
  // none to its left.
  std::vector<Found> out;
  out.reserve(shown.size());
  std::vector<bool> taken(regions.size(), false);
  for (std::size_t n = 0; n < regions.size(); ++n) {
    std::size_t pick = regions.size();
    for (std::size_t i = 0; i < regions.size(); ++i) {
      if (taken[i]) continue;
      bool free = true;
      for (std::size_t j = 0; j < regions.size() && free; ++j) {
        free = taken[j] || j == i || !leftOf(regions[j], regions[i]);
      }
      if (free &&
          (pick == regions.size() || regions[i].members.front() < regions[pick].members.front())) {
        pick = i;
      }
    }
    if (pick == regions.size())
      pick = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    taken[pick] = true;
    for (std::size_t m : regions[pick].members) out.push_back(shown[m]);
  }
  return out;
}

}  // namespace engine
