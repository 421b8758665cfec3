#include "engine/display/Display.h"

namespace engine {

Display::Display(ContentMetrics metrics, std::filesystem::path resourceDir)
    : metrics_(metrics),
      stage_(std::make_shared<Group>()),
      images_(std::move(resourceDir), metrics.imageSuffix()) {
  stage_->name = "stage";
}

void Display::place(Group* parent, const ObjectPtr& obj) {
  (parent != nullptr ? parent : stage_.get())->insert(obj);
}

GroupPtr Display::newGroup(Group* parent) {
  auto g = std::make_shared<Group>();
  place(parent, g);
  return g;
}

RectPtr Display::newRect(Group* parent, double w, double h, Color fill) {
  auto r = std::make_shared<Rect>(w, h);
  r->setFill(fill);
  place(parent, r);
  return r;
}

ImagePtr Display::newImage(Group* parent, const std::string& file, double w, double h) {
  auto i = std::make_shared<Image>(file, w, h);
  place(parent, i);
  (void)images_.find(file);  // a missing file is reported where it is named; decoded when drawn
  return i;
}

TextPtr Display::newText(Group* parent, const std::string& text, const TextStyle& style) {
  auto t = std::make_shared<Text>(text, style);
  place(parent, t);
  return t;
}

}  // namespace engine
