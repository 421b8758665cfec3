// Fuzzes the story feed decoder, which reads every byte the network sends: any bytes must give
// a verdict without a crash, a leak or a read outside memory; a reply cut before parsing (the way
// oversized replies go) must give the very stories and verdict of the whole parse whenever the
// whole parse finds JSON; a reply read into simdjson's tree first must get the verdict, the
// stories and the count left out of the reply read on demand (the quick way); and the date and
// region texts of every story must read safely.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "services/feed/StoryDecode.h"
#include "rules/register/RegionText.h"
#include "records/story/DateText.h"
#include "services/storage/RegionFlags.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

using Field = brevio::Story::Field;
constexpr Field kFields[] = {
    &brevio::Story::id,          &brevio::Story::category,       &brevio::Story::title,
    &brevio::Story::text,        &brevio::Story::published_date, &brevio::Story::expiry_date,
    &brevio::Story::event_date,  &brevio::Story::regions,        &brevio::Story::postcode,
    &brevio::Story::contact_tel, &brevio::Story::contact_url,    &brevio::Story::contact_email,
    &brevio::Story::email,       &brevio::Story::payment_type,   &brevio::Story::name,
    &brevio::Story::time,        &brevio::Story::date,
};

bool sameStories(const brevio::FeedDecodeResult& a, const brevio::FeedDecodeResult& b) {
  if (a.feed.result.size() != b.feed.result.size()) return false;
  for (std::size_t i = 0; i < a.feed.result.size(); ++i) {
    for (const Field f : kFields) {
      if (a.feed.result[i].*f != b.feed.result[i].*f) return false;
    }
  }
  return true;
}

// What the register sync and the lists read from a story's texts.
void readTexts(const brevio::Story& story, std::size_t inputSize) {
  constexpr brevio::CalendarDate today{2014, 3, 5};
  volatile std::size_t sink = 0;
  for (const Field f : kFields) {
    if (const auto& text = story.*f) {
      check(text->size() <= inputSize + 32);  // a text is never longer than the reply gave
      for (const char c : *text) sink = sink + static_cast<unsigned char>(c);
    }
  }
  for (const auto& field : {story.published_date, story.expiry_date, story.event_date}) {
    const std::string text = brevio::dateText(field);
    if (const auto date = brevio::readDateText(text)) {
      check(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31);
    }
    sink = sink + brevio::isCurrent(text, today) + brevio::hasExpired(text, today) +
           brevio::isLatest(text, today) + brevio::courseHeaderText(text).size();
  }
  const std::string regions = story.regions.value_or("");
  for (const std::string& n : brevio::regionNumbers(regions)) {
    check(!n.empty() && (n == "0" || n.front() != '0'));
  }
  sink = sink + brevio::registerRegionsText(regions).size() +
         brevio::inChosenRegions(regions, brevio::RegionFlags::defaults());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t kNeverCut = std::numeric_limits<std::size_t>::max();

  const brevio::FeedDecodeResult live = brevio::decodeStoryFeed(body);
  check(live.error.empty() == live.isObject);
  check(live.feed.result.size() <= brevio::kFeedLimit);
  for (const brevio::Story& story : live.feed.result) readTexts(story, size);

  // A small limit, so that short inputs reach the cut: parsed whole, and cut first.
  const brevio::FeedDecodeResult whole = brevio::decodeStoryFeed(body, {3, kNeverCut});
  const brevio::FeedDecodeResult cut = brevio::decodeStoryFeed(body, {3, 0});
  check(whole.feed.result.size() <= 3 && cut.feed.result.size() <= 3);
  check(cut.error.empty() == cut.isObject);
  if (whole.isObject) {
    check(cut.isObject);
    check(cut.hasResultList == whole.hasResultList);
    check(cut.feed.response == whole.feed.response);
    check(cut.storiesLeftOut == whole.storiesLeftOut);
    check(sameStories(cut, whole));
  }
  // Read into the tree first (which checks the document whole before any record is made), a
  // reply gives what the quick way gives.
  const brevio::FeedDecodeResult tree = brevio::decodeStoryFeed(body, {3, kNeverCut, true});
  check(tree.error.empty() == tree.isObject);
  check(tree.isObject == whole.isObject);
  if (tree.isObject) {
    check(tree.hasResultList == whole.hasResultList);
    check(tree.feed.response == whole.feed.response);
    check(tree.storiesLeftOut == whole.storiesLeftOut);
    check(sameStories(tree, whole));
  }
  return 0;
}
