#include "views/pages/PreferencesPage.h"

namespace brevio {

using namespace phone;

namespace {
constexpr double kStripHeight = 70;
constexpr engine::Ms kGateReopenDelay{10};
// The grouped rows stand on a light grey ground.
constexpr engine::Color kGround{0.89, 0.9, 0.92, 1};
}  // namespace

std::shared_ptr<PreferencesPage> PreferencesPage::create(PageHost& host, engine::Group& layer,
                                                         Direction direction) {
  auto page = std::make_shared<PreferencesPage>(host);
  page->build(layer, direction);
  return page;
}

PreferencesPage::~PreferencesPage() {
  if (reopen_) host_.context().engine().runtime().cancelTimer(reopen_);
}

void PreferencesPage::build(engine::Group& layer, Direction direction) {
  const ViewContext& app = host_.context();
  auto& display = app.engine().display();
  group_ = display.newGroup(&layer);
  group_->name = "preferencesPage";

  engine::ScrollViewOptions options = contentScrollOptions();
  options.backgroundColor = kGround;
  scroll_ = engine::ScrollView::create(app.engine(), group_.get(), std::move(options));
  scroll_->name = "preferencesScroll";
  std::weak_ptr<PreferencesPage> weak = weak_from_this();
  content_ =
      PreferencesContent::create(host_, *scroll_->content(), PreferencesLayout::phone(), [weak] {
        auto self = weak.lock();
        return self && self->gateOpen_;
      });
  scroll_->setScrollHeight(content_->height());

  addPageTitle(display, group_.get(), "PREFERENCES");
  buildStrip();

  const double offset = startOffset(direction);
  group_->setX(offset);
  if (offset != 0) slideBy(app.engine(), group_, -offset);
}

void PreferencesPage::buildStrip() {
  auto& display = host_.context().engine().display();
  auto strip = display.newRect(group_.get(), kScreenWidth, kStripHeight);
  strip->setAnchor(0, 0);
  strip->setAlpha(0.01);
  strip->name = "headerStrip";
  std::weak_ptr<PreferencesPage> weak = weak_from_this();
  engine::DisplayObject* stripObject = strip.get();
  strip->addTouchListener([weak, stripObject](const engine::TouchEvent& e) {
    auto self = weak.lock();
    if (!self) return false;
    auto& engine = self->host_.context().engine();
    if (e.phase == engine::TouchPhase::Began) {
      // The strip keeps the touch wherever the finger goes, so the gate opens again whatever
      // the touch ends on.
      self->gateOpen_ = false;
      engine.runtime().cancelTimer(self->reopen_);
      engine.input().setFocusForCurrent(stripObject);
    } else if (e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled) {
      engine.input().setFocusForCurrent(nullptr);
      engine.runtime().cancelTimer(self->reopen_);
      self->reopen_ = engine.runtime().setTimeout(kGateReopenDelay, [weak] {
        if (auto page = weak.lock()) {
          page->gateOpen_ = true;
          page->reopen_ = 0;
        }
      });
    }
    return true;
  });
  strip->addTapListener([](const engine::TapEvent&) { return true; });
}

void PreferencesPage::leave(double dx) {
  slideAwayBy(host_.context().engine(), group_, dx);
  content_->leave();
}

}  // namespace brevio
