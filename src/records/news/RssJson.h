#pragma once
// The feed record as one JSON object, for checking from outside what the app makes of a feed:
// the channel fields by their names, "sy" as an object, and "items" as an array of objects with
// "enclosures" (an array of objects) and "thumbnail" (an object); absent fields are left out.

#include <functional>
#include <string>
#include <string_view>

#include "records/news/RssFeed.h"

namespace brevio::rss {

// Compact JSON text of `feed`.
[[nodiscard]] std::string feedJson(const RssFeed& feed);

// The same text handed to `write` in pieces of some tens of kilobytes, in order, so that a
// large feed is never held twice (once as the record, once as its text).
void writeFeedJson(const RssFeed& feed, const std::function<void(std::string_view)>& write);

// `bytes` as valid UTF-8: a byte that is not part of a well-formed sequence (the reader gives
// references up to FF as single bytes) becomes the character with that number, U+0080 to U+00FF.
[[nodiscard]] std::string validUtf8(std::string_view bytes);

}  // namespace brevio::rss
