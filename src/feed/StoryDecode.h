#pragma once
// Reading a story feed reply (or the cached copy of one) into a StoryFeed.
//
// Only the shape that the feed service relies on is checked: a JSON object whose `response` is
// a number and whose `result` is a list. The stories themselves are read leniently: an entry that
// is not an object is skipped, and a field of an unexpected type reads as its text form (numbers,
// true/false) or as absent (null, lists, objects). A number too large for any machine type keeps
// its text (FeedNumber.h) rather than making the reply unreadable, and a UTF-8 byte-order mark in
// front of the document is skipped. Every value is checked as JSON, those it has no use for too.

#include <string>
#include <string_view>

#include "feed/Story.h"

namespace brevio {

struct FeedDecodeResult {
  StoryFeed feed;
  bool isObject = false;       // the body is one valid JSON document holding an object
  bool hasResultList = false;  // ... whose `result` is a JSON array
  std::string error;           // why the body is not JSON, when it is not

  // A reply that may be shown and cached: `response` is the number 1 and `result` is a list.
  [[nodiscard]] bool good() const {
    return isObject && hasResultList && feed.response.has_value() && *feed.response == 1.0;
  }
};

// Decodes `body`; copies it once into the parser's padded buffer and nowhere else.
[[nodiscard]] FeedDecodeResult decodeStoryFeed(std::string_view body);

}  // namespace brevio
