#pragma once
// Reading a story feed reply (or the cached copy of one) into a StoryFeed.
//
// Only the shape that the feed service relies on is checked: a JSON object whose `response` is
// a number and whose `result` is a list. The stories themselves are read leniently: an entry that
// is not an object is skipped, and a field of an unexpected type reads as its text form (numbers,
// true/false) or as absent (null, lists, objects). A number too large for any machine type keeps
// its text (FeedNumber.h) rather than making the reply unreadable, and a UTF-8 byte-order mark in
// front of the document is skipped. Every value is checked as JSON, those it has no use for too.

#include <cstddef>
#include <string>
#include <string_view>

#include "services/feed/FeedAddress.h"
#include "records/story/Story.h"

namespace brevio {

struct FeedDecodeOptions {
  // Stories read from a reply: the request's limit. The objects after them are checked and
  // counted, not read, so a reply of millions costs the memory of these.
  std::size_t maxStories = kFeedLimit;
  // A larger reply is first cut down to its first `maxStories` stories (StoryListCut.h), so that
  // the parser's working memory stays that of the stories read.
  std::size_t wholeParseBytes = 2u * 1024u * 1024u;
  // Read the reply into simdjson's tree first, which checks the document whole before any record
  // is made (a reply with a number out of every machine range is then read on demand). Replies
  // are otherwise read on demand in one pass; the tests and the fuzz target compare the two ways.
  bool throughTree = false;
};

struct FeedDecodeResult {
  StoryFeed feed;
  bool isObject = false;           // the body is one valid JSON document holding an object
  bool hasResultList = false;      // ... whose `result` is a JSON array
  std::string error;               // why the body is not JSON, when it is not
  std::size_t storiesLeftOut = 0;  // stories of the last `result` list past the limit, not read

  // A reply that may be shown and cached: `response` is the number 1 and `result` is a list.
  [[nodiscard]] bool good() const {
    return isObject && hasResultList && feed.response.has_value() && *feed.response == 1.0;
  }
};

// Decodes `body`; copies it (or, when it is cut, what is kept of it) once into the parser's
// padded buffer and nowhere else: the stories' texts point into that buffer, which their pool
// keeps. The parser, and the buffer once no story holds it, are kept for the next call on the
// same thread.
[[nodiscard]] FeedDecodeResult decodeStoryFeed(std::string_view body,
                                               const FeedDecodeOptions& options = {});

}  // namespace brevio
