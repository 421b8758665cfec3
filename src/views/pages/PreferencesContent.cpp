#include "views/pages/PreferencesContent.h"

#include <utility>

#include "rules/regions/RegionChoice.h"
#include "views/navigation/GroupedRows.h"

namespace brevio {

namespace {

const engine::Color kHeadingColour{0.22, 0.27, 0.36, 1};
const engine::Color kLabelColour{0, 0, 0, 1};

constexpr const char* kMarkedAllMessage = "All your news items has been marked as read.";
constexpr const char* kMarkAllFailedMessage =
    "Your news items could not be marked as read. Please try again.";
constexpr const char* kReloadTitle = "Reload News?";
constexpr const char* kReloadMessage =
    "As you changed your news location preferences, would you like to reload the news stories "
    "now?";
constexpr const char* kSaveFailedMessage =
    "Your news location preferences could not be saved. Please try again.";

}  // namespace

PreferencesLayout PreferencesLayout::phone() { return {}; }

PreferencesLayout PreferencesLayout::tablet() {
  PreferencesLayout l;
  l.viewWidth = 224;
  l.rowWidth = 160;
  l.rowHeight = 22;
  l.textScale = 0.5;
  l.tickSize = 8;
  l.spacer = 15;
  l.markAllButtons = {};
  return l;
}

std::shared_ptr<PreferencesContent> PreferencesContent::create(PageHost& host,
                                                               engine::Group& content,
                                                               PreferencesLayout layout,
                                                               std::function<bool()> gateOpen) {
  auto made = std::make_shared<PreferencesContent>(host, std::move(layout), std::move(gateOpen));
  made->build(content);
  return made;
}

PreferencesContent::PreferencesContent(PageHost& host, PreferencesLayout layout,
                                       std::function<bool()> gateOpen)
    : host_(host),
      layout_(std::move(layout)),
      gateOpen_(std::move(gateOpen)),
      shown_(soundRegionFlags(host.storedRegionFlags())),
      flags_(shown_),
      sound_(host.context().engine().audio().volume()) {}

void PreferencesContent::build(engine::Group& content) {
  std::weak_ptr<PreferencesContent> weak = weak_from_this();
  auto act = [weak](auto fn) {
    return [weak, fn] {
      if (auto self = weak.lock()) fn(*self);
    };
  };
  double y = addHeading(content, u(10), "Change your sound preferences");
  auto sound = addRow(content, y, groupedRowImage(RowPlace::Only),
                      sound_ > 0 ? "Turn Sound Off" : "Turn Sound On",
                      act([](PreferencesContent& p) { p.tapSound(); }));
  sound->name = "soundRow";
  soundLabel_ = std::static_pointer_cast<engine::Text>(sound->children().back());
  y = addHeading(content, y + layout_.rowHeight + u(12), "Mark all news items as read");
  addRow(content, y, groupedRowImage(RowPlace::Only), "Mark All",
         act([](PreferencesContent& p) { p.tapMarkAll(); }))
      ->name = "markAllRow";
  y = addHeading(content, y + layout_.rowHeight + u(12), "Choose your preferred news locations");

  auto& display = host_.context().engine().display();
  const double left = (layout_.viewWidth - layout_.rowWidth) / 2;
  ticks_.clear();
  for (int row = 1; row <= kRegionCount; ++row) {
    auto group =
        addRow(content, y, groupedRowImage(static_cast<std::size_t>(row - 1), kRegionCount),
               std::string(kRegionNames[static_cast<std::size_t>(row - 1)]),
               act([row](PreferencesContent& p) { p.tapRegionRow(row); }));
    group->name = "regionRow";
    auto tick =
        display.newImage(group.get(), "images/tick.png", layout_.tickSize, layout_.tickSize);
    tick->setX(left + u(20));
    tick->setY(y + layout_.rowHeight / 2);
    tick->name = "regionTick";
    ticks_.push_back(tick);
    y += layout_.rowHeight;
  }
  showTicks();
  // The invisible spacer lets the last row scroll fully into view.
  auto spacer = display.newRect(&content, layout_.rowWidth, layout_.spacer);
  spacer->setAnchor(0, 0);
  spacer->setX(left);
  spacer->setY(y);
  spacer->setVisible(false);
  height_ = y + layout_.spacer;
}

double PreferencesContent::addHeading(engine::Group& content, double top, const std::string& text) {
  auto& display = host_.context().engine().display();
  engine::TextStyle style{host_.context().globals().bold, 16, kHeadingColour};
  auto heading = display.newText(&content, text, style);
  heading->setScale(layout_.textScale);
  heading->setAnchorX(0);
  heading->setAnchorY(0);
  heading->setX((layout_.viewWidth - layout_.rowWidth) / 2 + u(12));
  heading->setY(top);
  heading->name = "prefsHeading";
  return top + heading->height() * layout_.textScale + u(8);
}

engine::GroupPtr PreferencesContent::addRow(engine::Group& content, double top,
                                            const std::string& image, const std::string& label,
                                            std::function<void()> onTap) {
  auto& display = host_.context().engine().display();
  const double left = (layout_.viewWidth - layout_.rowWidth) / 2;
  auto group = display.newGroup(&content);
  auto background = display.newImage(group.get(), image, layout_.rowWidth, layout_.rowHeight);
  background->setAnchor(0, 0);
  background->setX(left);
  background->setY(top);
  background->addTapListener([onTap = std::move(onTap)](const engine::TapEvent&) {
    onTap();
    return true;
  });
  engine::TextStyle style{host_.context().globals().bold, 16, kLabelColour};
  auto text = display.newText(group.get(), label, style);
  text->setScale(layout_.textScale);
  text->setAnchorX(0);
  text->setX(left + u(40));
  text->setY(top + layout_.rowHeight / 2);
  text->name = "prefsLabel";
  return group;
}

void PreferencesContent::showTicks() {
  for (int row = 1; row <= kRegionCount; ++row) {
    ticks_[static_cast<std::size_t>(row - 1)]->setVisible(flags_.chosen(row));
  }
}

void PreferencesContent::tapSound() {
  // Only the master volume changes; the tap sound's own channel volume stays as it is.
  auto& audio = host_.context().engine().audio();
  sound_ = sound_ <= 0 ? kSoundOnVolume : 0;
  audio.setVolume(sound_);
  if (soundLabel_) soundLabel_->setText(sound_ > 0 ? "Turn Sound Off" : "Turn Sound On");
}

void PreferencesContent::tapMarkAll() {
  // A register that could not be written changed nothing: the alert says so, not that it did.
  const char* message = host_.markAllRead() ? kMarkedAllMessage : kMarkAllFailedMessage;
  host_.context().engine().native().showAlert("Alert", message, layout_.markAllButtons,
                                              [](int) {});
}

void PreferencesContent::tapRegionRow(int row) {
  if (gateOpen_ && !gateOpen_()) return;
  // Any tap counts as a change, even one that ends where it began.
  changed_ = true;
  host_.context().playTap();
  tapRegion(flags_, row);
  showTicks();
}

bool PreferencesContent::save() {
  std::optional<RegionFlags> saved;
  const bool ok = saveRegionFlags(
      host_.context().engine().files(), [this, &saved](const std::optional<RegionFlags>& stored) {
        // A table without a row: the page's flags make the whole new row.
        RegionFlags next = stored ? soundRegionFlags(*stored) : shown_;
        for (std::size_t i = 0; i < next.flags.size(); ++i) {
          if (flags_.flags[i] != shown_.flags[i]) next.flags[i] = flags_.flags[i];
        }
        saved = next;
        return next;
      });
  if (ok && saved) {
    // The page goes on showing what is stored now.
    shown_ = flags_ = *saved;
    showTicks();
    return true;
  }
  if (!toldSaveFailed_) {
    toldSaveFailed_ = true;
    host_.context().engine().native().showAlert("Alert", kSaveFailedMessage, {"OK"}, [](int) {});
  }
  return false;
}

void PreferencesContent::leave() {
  const bool saved = save();
  if (!changed_) return;
  changed_ = false;
  // A reload would bring the old regions' stories: the failure alert says what happened instead.
  if (saved) askToReload();
}

void PreferencesContent::done() {
  if (!changed_) return;
  changed_ = false;
  if (save()) askToReload();
}

void PreferencesContent::askToReload() {
  host_.context().engine().native().showAlert(kReloadTitle, kReloadMessage, {"OK", "Cancel"},
                                              [reload = host_.reloadAction()](int button) {
                                                if (button == 0 && reload) reload();
                                              });
}

}  // namespace brevio
