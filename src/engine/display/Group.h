#pragma once
// A group holds children painted in order (the last on top). Its origin is its own (0, 0).

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(ObjectKind::Group) {}
  // Children that outlive their group (held by app handles) are left without a parent.
  ~Group() override;

  // Appends `child` on top, taking it from its former parent; the position is kept as is.
  void insert(const ObjectPtr& child);
  // Inserts at `index` (0 is the bottom); past the end appends.
  void insert(std::size_t index, const ObjectPtr& child);
  // Moves `child` to the top of this group.
  void toFront(const ObjectPtr& child) { insert(child); }
  // Detaches a child without marking it removed (it may be inserted elsewhere).
  ObjectPtr detach(DisplayObject* child);

  [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
  [[nodiscard]] const ObjectPtr& child(std::size_t i) const { return children_.at(i); }
  [[nodiscard]] const std::vector<ObjectPtr>& children() const { return children_; }
  [[nodiscard]] std::size_t indexOf(const DisplayObject* child) const;

  [[nodiscard]] Bounds localBounds() const override;
  [[nodiscard]] double width() const override { return localBounds().width(); }
  [[nodiscard]] double height() const override { return localBounds().height(); }

 private:
  friend class DisplayObject;
  std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
