#pragma once
// What a press on a phone tab does, worked out from where the user is: which view leaves and
// which way it slides, and which page comes in and from where. The tabs stand in the order
// Brevio, Post, Preferences, About: going to a tab further right slides the old view out to the
// left and brings the new one in from the right, going left does the opposite, and pressing the
// current tab below its first level goes back to that level like a back button.

#include <string_view>

#include "services/feed/FeedState.h"
#include "views/navigation/PhoneChrome.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

enum class PhonePage { Brevio, Pref, About };

struct TabExit {
  enum class What {
    Nothing,
    AboutContent,
    NewsList,
    Article,
    PrefContent,
    Menu,         // the menu's four parts go to x = -320
    BrevioViews,  // the list, the detail, or the month, day or map views that are shown
  };
  What what = What::Nothing;
  double dx = 0;             // +320: slides right; -320: slides left
  bool saveRegions = false;  // the Preferences page saves its regions (and may ask to reload)
};

struct TabEntry {
  enum class Builder { Nothing, HomeMenu, Pref, About };
  Builder builder = Builder::Nothing;
  Direction direction = Direction::InPlace;
};

struct TabPlan {
  bool openPost = false;            // the Post overlay opens over whatever is shown
  bool saveRegionsQuietly = false;  // ... after the Preferences page saved without asking
  TabExit exit;
  TabEntry entry;
  // The page shown afterwards (also the new `showPage`); unchanged when nothing enters.
  PhonePage page = PhonePage::Brevio;
};

// The plan for a press on tab `tab` ("brevio", "post", "pref" or "about").
[[nodiscard]] TabPlan planTabPress(PhonePage current, BrevioDepth brevioDepth, int aboutDepth,
                                   std::string_view tab);

// The page a rebuild of the scene comes back to.
[[nodiscard]] ShowPage pageKey(PhonePage page);

}  // namespace brevio
