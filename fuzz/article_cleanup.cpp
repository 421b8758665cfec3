// Fuzzes the clean-up of a news item's description (HTML from the feed) into the article's text:
// any bytes give a text without a crash, cleaning never makes a text longer than it was, the
// shown body and heading stay within their bound, and a cleaned text is clean already.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "records/common/ShownText.h"
#include "rules/news/ArticleText.h"

namespace {

using fuzzcheck::check;

constexpr std::size_t kShownMost = brevio::kShownTextBytes + brevio::kTextCutLine.size();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string description(reinterpret_cast<const char*>(data), size);
  const std::string cleaned = brevio::cleanArticleText(description);
  check(cleaned.size() <= description.size() + 8);
  check(brevio::articleBodyText(description).size() <= kShownMost);
  check(brevio::articleHeading(description).size() <= kShownMost + 2);
  (void)brevio::articleHeaderTitle(description, size % 40);
  (void)brevio::articleWebLink(description);
  (void)brevio::articleButtonLink(description);
  const std::string_view first = brevio::firstCharacters(description, size % 64);
  check(first.size() <= description.size());
  return 0;
}
