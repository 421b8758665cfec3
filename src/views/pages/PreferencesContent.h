#pragma once
// The contents of the Preferences page, laid out for a phone page or a tablet panel: the sound
// row, "Mark All" and the ten region rows with their ticks, under their headings. It keeps the
// page's own copy of the region flags, the changed flag and the sound state, and it saves the
// flags and asks "Reload News?" when its page is left.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "views/pages/PageHost.h"
#include "services/storage/RegionFlags.h"

namespace brevio {

// The measures of one layout. The phone's rows are 320 by 44 points; the tablet shows the same
// at half size, its texts made at full size and drawn at half scale.
struct PreferencesLayout {
  double viewWidth = 320;  // the scroll view the contents stand in
  double rowWidth = 320, rowHeight = 44;
  double textScale = 1;
  double tickSize = 14;
  double spacer = 30;  // below the last row, so that it scrolls fully into view
  // The Mark All alert's buttons: the phone's "OK", or none (the platform's default button).
  std::vector<std::string> markAllButtons{"OK"};

  [[nodiscard]] static PreferencesLayout phone();
  [[nodiscard]] static PreferencesLayout tablet();
};

inline constexpr double kSoundOnVolume = 0.18;

class PreferencesContent : public std::enable_shared_from_this<PreferencesContent> {
 public:
  // Builds the contents into `content` from the scene's region flags and the master volume.
  // `gateOpen`, when given, says whether a region tap may act now (the phone's tap gate).
  static std::shared_ptr<PreferencesContent> create(PageHost& host, engine::Group& content,
                                                    PreferencesLayout layout,
                                                    std::function<bool()> gateOpen = {});
  PreferencesContent(PageHost& host, PreferencesLayout layout, std::function<bool()> gateOpen);

  // The height the contents scroll through, spacer included.
  [[nodiscard]] double height() const { return height_; }
  [[nodiscard]] bool changed() const { return changed_; }
  [[nodiscard]] const RegionFlags& flags() const { return flags_; }

  // Writes the flags the user changed on this page over the regions row as it is at the time of
  // the save; the others keep their stored values (the row may not have been readable when the
  // page was built, and what was not read is never written back). A failed save is told once,
  // in an alert.
  bool save();
  // Leaving the phone page: the flags are saved whether or not they changed; after a region
  // tap the changed flag is cleared and "Reload News?" is asked.
  void leave();
  // The tablet panel's "Done": only after a region tap are the flags saved and the prompt shown.
  void done();

  // The row actions, as taps call them.
  void tapSound();
  void tapMarkAll();
  void tapRegionRow(int row);

 private:
  void build(engine::Group& content);
  double addHeading(engine::Group& content, double top, const std::string& text);
  engine::GroupPtr addRow(engine::Group& content, double top, const std::string& image,
                          const std::string& label, std::function<void()> onTap);
  void showTicks();
  void askToReload();
  [[nodiscard]] double u(double points) const { return points * layout_.rowHeight / 44; }

  PageHost& host_;
  PreferencesLayout layout_;
  std::function<bool()> gateOpen_;
  RegionFlags shown_;  // the flags as the page was built with them, or last saved
  RegionFlags flags_;  // the flags as the ticks show them
  bool changed_ = false;
  bool toldSaveFailed_ = false;
  double sound_ = 0;
  double height_ = 0;
  engine::TextPtr soundLabel_;
  std::vector<engine::ImagePtr> ticks_;  // row 1 to 10
};

}  // namespace brevio
