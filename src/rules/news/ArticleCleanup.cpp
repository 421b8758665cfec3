// The article clean-up in one pass.
//
// Running the 27 steps one after the other is what the text must look like afterwards, and the
// steps do meet: a step that removes text joins what stood around it, and a later step may then
// find its search text across the join ("&po<b>und;" gives "£" once the tag is gone), while an
// earlier step has already had its turn ("&ld&rsquo;quo;" loses its quote, "&rs&ldquo;quo;" keeps
// "&rsquo;"). The exact form is a pipeline: each step reads, left to right, the text the step
// before it writes, holding back only the start of a possible match.
//
// Feeding every byte through 27 stages would be slow, so the scan works on whole pieces while
// every stage is at rest: a run of text without "<" or "&" passes all steps unchanged; a whole tag
// or entity that meets nothing else leaves a result known from the table alone. Only where pieces
// touch (a "<" or "&" inside an unfinished tag or entity) do the bytes go through the pipeline,
// until it is at rest again. The conditions that make the pieces safe are checked below against
// the table at compile time.

#include <cstring>

#include "rules/news/ArticleText.h"

namespace brevio {

namespace {

using Step = ArticleCleanupStep;
constexpr std::size_t kStepCount = kArticleCleanup.size();

constexpr bool isTagStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/';
}

constexpr bool isLiteral(const Step& s) { return s.kind == Step::Kind::literal; }

constexpr std::size_t tagStepIndex() {
  for (std::size_t k = 0; k < kStepCount; ++k) {
    if (!isLiteral(kArticleCleanup[k])) return k;
  }
  return kStepCount;
}
constexpr std::size_t kTagStep = tagStepIndex();

// What the one-pass scan takes for granted about the table.
constexpr bool tableSuitsTheScan() {
  std::size_t tagSteps = 0;
  for (std::size_t k = 0; k < kStepCount; ++k) {
    const Step& s = kArticleCleanup[k];
    if (!isLiteral(s)) {
      ++tagSteps;
      continue;
    }
    const std::string_view search = s.search;
    if (search.size() < 2) return false;
    const char first = search[0];
    // A search starts with "<" or "&", which never comes again in it: a failed match can only
    // start again at the byte that broke it.
    if (first != '<' && first != '&') return false;
    if (search.find(first, 1) != std::string_view::npos) return false;
    if (first == '<') {
      // A tag search is a whole tag without entities, and its step comes before the tag step.
      if (!isTagStart(search[1]) || search.back() != '>') return false;
      if (search.find('>') != search.size() - 1 || search.find('&') != std::string_view::npos) {
        return false;
      }
      if (k > kTagStep) return false;
    } else if (search.find('<') != std::string_view::npos ||
               search.find('>') != std::string_view::npos) {
      return false;  // an entity search never holds a tag's brackets
    }
    for (const Step& other : kArticleCleanup) {
      if (!isLiteral(other) || &other == &s) continue;
      // No search is the start of another, so at most one matches at a place.
      if (other.search.substr(0, search.size()) == search) return false;
      // No replacement holds a byte of any search, so it can never be part of a later match.
      for (const char c : s.replace) {
        if (other.search.find(c) != std::string_view::npos) return false;
      }
    }
    for (const char c : s.replace) {
      if (search.find(c) != std::string_view::npos) return false;
    }
    // A tag search that leaves text comes before every step that removes an entity, so no entity
    // removed inside a tag can make it the tag's replacement.
    if (first == '<' && !s.replace.empty()) {
      for (std::size_t j = 0; j < k; ++j) {
        const Step& earlier = kArticleCleanup[j];
        if (isLiteral(earlier) && earlier.search[0] == '&' && earlier.replace.empty()) {
          return false;
        }
      }
    }
  }
  return tagSteps == 1;
}
static_assert(tableSuitsTheScan(), "the one-pass clean-up does not fit this table");

// The exact pipeline: stage k applies step k to what stage k - 1 writes, holding back only the
// start of a match it may still complete. Stage kStepCount is the output.
class Pipeline {
 public:
  explicit Pipeline(std::string& out) : out_(out) {}

  // True when no stage holds anything back: what was fed so far is final.
  [[nodiscard]] bool atRest() const { return held_ == 0 && tag_ == Tag::none; }

  void feed(char c) { feedAt(0, c); }

  // The end of the text: each stage lets go of what it holds, in order.
  void finish() {
    for (std::size_t k = 0; k < kStepCount; ++k) {
      if (k == kTagStep) {
        // An unclosed tag is no tag: it stays as it was.
        const Tag state = tag_;
        tag_ = Tag::none;
        if (state == Tag::opened) feedAt(k + 1, '<');
        if (state == Tag::inside) {
          const std::string text = std::move(tagText_);
          tagText_.clear();
          feedTextAt(k + 1, text);
        }
      } else if (matched_[k] > 0) {
        const std::size_t length = matched_[k];
        release(k);
        feedTextAt(k + 1, kArticleCleanup[k].search.substr(0, length));
      }
    }
  }

 private:
  enum class Tag { none, opened, inside };  // "<" seen; "<" and a tag letter seen

  void release(std::size_t k) {
    matched_[k] = 0;
    --held_;
  }

  void feedTextAt(std::size_t stage, std::string_view text) {
    for (const char c : text) feedAt(stage, c);
  }

  void feedAt(std::size_t stage, char c) {
    while (stage < kStepCount) {
      if (stage == kTagStep) {
        if (tag_ == Tag::inside) {
          if (c == '>') {
            tag_ = Tag::none;
            tagText_.clear();
          } else {
            tagText_.push_back(c);
          }
          return;
        }
        if (tag_ == Tag::opened) {
          if (isTagStart(c)) {
            tag_ = Tag::inside;
            tagText_.assign(1, '<').push_back(c);
            return;
          }
          tag_ = Tag::none;
          feedAt(stage + 1, '<');
          continue;  // c itself may open the next tag
        }
        if (c == '<') {
          tag_ = Tag::opened;
          return;
        }
        ++stage;
        continue;
      }
      const Step& step = kArticleCleanup[stage];
      std::size_t& matched = matched_[stage];
      if (c == step.search[matched]) {
        if (matched++ == 0) ++held_;
        if (matched == step.search.size()) {
          release(stage);
          feedTextAt(stage + 1, step.replace);
        }
        return;
      }
      if (matched > 0) {
        const std::size_t length = matched;
        release(stage);
        feedTextAt(stage + 1, step.search.substr(0, length));
      }
      if (c == step.search[0]) {
        matched = 1;
        ++held_;
        return;
      }
      ++stage;
    }
    out_.push_back(c);
  }

  std::string& out_;
  std::array<std::size_t, kStepCount> matched_{};  // bytes of its search a literal stage holds
  std::size_t held_ = 0;                           // literal stages holding bytes
  Tag tag_ = Tag::none;
  std::string tagText_;  // the open tag as far as it came, given back if it never closes
};

// The next "<" or "&" at or after a place, each found with memchr and kept until passed.
class SpecialFinder {
 public:
  explicit SpecialFinder(std::string_view text)
      : text_(text), nextLt_(find('<', 0)), nextAmp_(find('&', 0)) {}

  [[nodiscard]] std::size_t next(std::size_t from) {
    if (nextLt_ < from) nextLt_ = find('<', from);
    if (nextAmp_ < from) nextAmp_ = find('&', from);
    return nextLt_ < nextAmp_ ? nextLt_ : nextAmp_;
  }

 private:
  [[nodiscard]] std::size_t find(char c, std::size_t from) const {
    if (from >= text_.size()) return text_.size();
    const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text_.data())
              : text_.size();
  }

  std::string_view text_;
  std::size_t nextLt_;
  std::size_t nextAmp_;
};

// What a piece at rest turned into: `used` bytes read (0: the piece touches another and must go
// through the pipeline) and the text they leave.
struct Piece {
  std::size_t used = 0;
  std::string_view text;
};

// An "&" with every stage at rest.
Piece entityPiece(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  std::size_t reach = 1;  // the longest start of an entity search that `rest` begins with
  for (const Step& s : kArticleCleanup) {
    if (!isLiteral(s) || s.search[0] != '&') continue;
    if (rest.size() >= s.search.size() && rest.compare(0, s.search.size(), s.search) == 0) {
      return {s.search.size(), s.replace};
    }
    std::size_t same = 1;
    while (same < s.search.size() && same < rest.size() && rest[same] == s.search[same]) ++same;
    if (same > reach) reach = same;
  }
  if (reach < rest.size() && (rest[reach] == '<' || rest[reach] == '&')) {
    return {};  // a tag or entity removed there could complete the entity
  }
  return {reach, rest.substr(0, reach)};  // no step can change these bytes
}

// A "<" with every stage at rest and a ">" somewhere after it.
Piece tagPiece(std::string_view text, std::size_t at) {
  const char second = text[at + 1];
  if (second == '<' || second == '&') return {};
  if (!isTagStart(second)) return {1, text.substr(at, 1)};  // "a < b" stays
  const std::size_t close = text.find('>', at + 2);
  const std::string_view tag = text.substr(at, close + 1 - at);
  if (tag.find('<', 1) != std::string_view::npos) return {};  // "<" inside: tags could join
  for (std::size_t k = 0; k < kTagStep; ++k) {
    const Step& s = kArticleCleanup[k];
    if (s.search == tag) return {tag.size(), s.replace};
  }
  return {tag.size(), {}};
}

}  // namespace

std::string cleanArticleText(std::string_view description) {
  std::string out;
  out.reserve(description.size());
  const std::size_t size = description.size();
  // After the last ">" a "<" can start no tag, so it is plain text.
  const std::size_t lastClose = description.rfind('>');
  SpecialFinder finder(description);
  Pipeline pipeline(out);

  std::size_t at = 0;
  while (at < size) {
    const std::size_t special = finder.next(at);
    out.append(description.substr(at, special - at));
    at = special;
    if (at == size) break;

    Piece piece;
    if (description[at] == '&') {
      piece = entityPiece(description, at);
    } else if (lastClose == std::string_view::npos || at > lastClose) {
      piece = {1, description.substr(at, 1)};
    } else {
      piece = tagPiece(description, at);
    }
    if (piece.used > 0) {
      out.append(piece.text);
      at += piece.used;
      continue;
    }
    // Pieces that touch go through the pipeline until it is at rest again.
    do {
      pipeline.feed(description[at++]);
    } while (at < size && !pipeline.atRest());
  }
  pipeline.finish();
  return out;
}

}  // namespace brevio
