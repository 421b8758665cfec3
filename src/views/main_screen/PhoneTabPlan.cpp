#include "views/main_screen/PhoneTabPlan.h"

namespace brevio {

namespace {

using What = TabExit::What;
using Builder = TabEntry::Builder;
constexpr double kRight = phone::kSlideDistance;
constexpr double kLeft = -phone::kSlideDistance;

TabExit exitFor(PhonePage current, BrevioDepth depth, int aboutDepth, std::string_view tab) {
  switch (current) {
    case PhonePage::About:
      if (aboutDepth <= 1) {
        if (tab == "brevio" || tab == "pref") return {What::AboutContent, kRight, false};
        return {};
      }
      return {aboutDepth == 2 ? What::NewsList : What::Article, kRight, false};
    case PhonePage::Pref:
      if (tab == "brevio") return {What::PrefContent, kRight, true};
      if (tab == "about") return {What::PrefContent, kLeft, true};
      return {};
    case PhonePage::Brevio:
      if (depth == BrevioDepth::Menu) {
        if (tab == "pref" || tab == "about") return {What::Menu, kLeft, false};
        return {};
      }
      return {What::BrevioViews, tab == "brevio" ? kRight : kLeft, false};
  }
  return {};
}

}  // namespace

ShowPage pageKey(PhonePage page) {
  switch (page) {
    case PhonePage::Brevio:
      return ShowPage::Brevio;
    case PhonePage::Pref:
      return ShowPage::Pref;
    case PhonePage::About:
      return ShowPage::About;
  }
  return ShowPage::Brevio;
}

TabPlan planTabPress(PhonePage current, BrevioDepth brevioDepth, int aboutDepth,
                     std::string_view tab) {
  TabPlan plan;
  plan.page = current;
  if (tab == "post") {
    plan.openPost = true;
    plan.saveRegionsQuietly = current == PhonePage::Pref;
    return plan;
  }
  if (tab != "brevio" && tab != "pref" && tab != "about") return plan;
  plan.exit = exitFor(current, brevioDepth, aboutDepth, tab);
  if (tab == "brevio") {
    if (current != PhonePage::Brevio || brevioDepth != BrevioDepth::Menu) {
      plan.entry = {Builder::HomeMenu, Direction::Left};
      plan.page = PhonePage::Brevio;
    }
  } else if (tab == "pref") {
    if (current == PhonePage::About) plan.entry = {Builder::Pref, Direction::Left};
    if (current == PhonePage::Brevio) plan.entry = {Builder::Pref, Direction::Right};
    if (plan.entry.builder != Builder::Nothing) plan.page = PhonePage::Pref;
  } else {
    if (current != PhonePage::About) plan.entry = {Builder::About, Direction::Right};
    if (current == PhonePage::About && aboutDepth != 1) {
      plan.entry = {Builder::About, Direction::Left};
    }
    if (plan.entry.builder != Builder::Nothing) plan.page = PhonePage::About;
  }
  return plan;
}

}  // namespace brevio
