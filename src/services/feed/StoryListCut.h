#pragma once
// Cuts an oversized feed reply down to the stories the app reads, before it is parsed.
//
// The request asks for at most 500 stories, but a reply may hold millions (16 MB of `{}`), and a
// JSON parser's working memory grows with the whole document, several bytes for each byte. This
// scan walks the reply's top-level object with no memory of its own and drops, from each `result`
// list, everything after its last story to read; the parser then sees a document of about the
// size of those stories. A large value of another top-level member, which the feed does not
// read, is dropped too and stands as 0, and a large list or object in a story to read (which
// reads as no text) stands as null. What is dropped is checked only for its nesting and its
// strings.

#include <cstddef>
#include <string_view>
#include <vector>

namespace brevio {

struct StoryListCut {
  enum class Verdict {
    Cut,          // `pieces`, joined, are the reply without the stories past the limit
    NotAnObject,  // the reply is not a JSON object: there is nothing to read
    Broken,       // the nesting or a string of the reply is broken: it is not JSON
  };
  Verdict verdict = Verdict::Cut;
  std::vector<std::string_view> pieces;  // in order; views into the reply, or "0" or "null"
  std::size_t storiesLeftOut = 0;        // objects past the limit in the last `result` list
};

// Keeps the first `maxStories` objects of each `result` list of the reply's top-level object.
[[nodiscard]] StoryListCut cutStoryLists(std::string_view body, std::size_t maxStories);

}  // namespace brevio
