#include "engine/display/Group.h"

#include <algorithm>

namespace engine {

Group::~Group() {
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, const ObjectPtr& child) {
  if (!child || child.get() == this) return;
  ObjectPtr keep = child;
  if (Group* old = child->parent_) {
    const std::size_t at = old->indexOf(child.get());
    old->detach(child.get());
    if (old == this && at < index) --index;
  }
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  noteChange();
}

ObjectPtr Group::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const ObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  ObjectPtr out = *it;
  children_.erase(it);
  out->parent_ = nullptr;
  noteChange();
  return out;
}

std::size_t Group::indexOf(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return children_.size();
}

Bounds Group::localBounds() const {
  Bounds b;
  for (const auto& c : children_) {
    if (!c->isVisible()) continue;
    b = b.united(c->localTransform().map(c->localBounds()));
  }
  return b;
}

}  // namespace engine
