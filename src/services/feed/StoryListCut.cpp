#include "services/feed/StoryListCut.h"

#include <cstring>
#include <string>
#include <vector>

namespace brevio {

namespace {

// As deep as the parser itself goes: a document nested deeper is not read either way.
constexpr std::size_t kMaxDepth = 1024;
// Unused values up to this size are left to the parser; larger ones become kUnusedValue.
constexpr std::size_t kKeptUnusedBytes = 4096;
constexpr std::string_view kUnusedValue = "0";
constexpr std::string_view kNoValue = "null";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool endsAtom(char c) {
  return isBlank(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '"';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether the raw text of a key (between its quotes) spells `word`, escapes decoded. Only the
// escapes of ASCII characters can spell a plain word; any other escape makes the answer no.
bool keySpells(std::string_view raw, std::string_view word) {
  if (raw.find('\\') == std::string_view::npos) return raw == word;
  std::string decoded;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      decoded += raw[i];
      continue;
    }
    if (i + 5 >= raw.size() || raw[i + 1] != 'u') return false;
    int code = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
      const int h = hexValue(raw[k]);
      if (h < 0) return false;
      code = code * 16 + h;
    }
    if (code >= 0x80) return false;
    decoded += static_cast<char>(code);
    i += 5;
  }
  return decoded == word;
}

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  [[nodiscard]] std::size_t pos() const { return i_; }
  [[nodiscard]] bool atEnd() const { return i_ >= s_.size(); }
  [[nodiscard]] char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void skipBlanks() {
    while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
  }
  bool take(char c) {
    if (atEnd() || s_[i_] != c) return false;
    ++i_;
    return true;
  }

  // At a '"': moves past the closing quote. False when there is none.
  bool string() {
    ++i_;
    while (true) {
      // The quote or backslash that comes first decides; memchr keeps long texts fast.
      const char* from = s_.data() + i_;
      const std::size_t left = s_.size() - i_;
      const void* quote = std::memchr(from, '"', left);
      if (quote == nullptr) return false;
      const void* slash = std::memchr(from, '\\', static_cast<const char*>(quote) - from);
      const void* hit = slash ? slash : quote;
      i_ = static_cast<std::size_t>(static_cast<const char*>(hit) - s_.data());
      if (hit == quote) {
        ++i_;
        return true;
      }
      i_ += 2;  // the backslash and the character it escapes
      if (i_ > s_.size()) return false;
    }
  }

  // Moves past one value. Lists and objects are checked for their nesting and strings only.
  bool value() {
    skipBlanks();
    if (atEnd()) return false;
    const char c = peek();
    if (c == '"') return string();
    if (c != '{' && c != '[') {
      const std::size_t start = i_;
      while (i_ < s_.size() && !endsAtom(s_[i_])) ++i_;
      return i_ > start;
    }
    std::string closers;  // what each open list or object must end with, innermost last
    while (i_ < s_.size()) {
      const char d = s_[i_];
      if (d == '"') {
        if (!string()) return false;
        continue;
      }
      ++i_;
      if (d == '{' || d == '[') {
        if (closers.size() == kMaxDepth) return false;
        closers += d == '{' ? '}' : ']';
      } else if (d == '}' || d == ']') {
        if (closers.empty() || closers.back() != d) return false;
        closers.pop_back();
        if (closers.empty()) return true;
      }
    }
    return false;
  }

  // At a '"': the raw text of a key between its quotes, and moves past it.
  bool key(std::string_view& raw) {
    const std::size_t start = i_ + 1;
    if (!string()) return false;
    raw = s_.substr(start, i_ - 1 - start);
    return true;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// A part of the reply that the parser gets in another form, in the order of the reply.
struct Drop {
  std::size_t begin = 0, end = 0;
  std::string_view instead;
};

// At the '{' of a story to read: walks its members. A list or object value reads as no text, the
// same as null: a large one is dropped for null, so that a story of one huge list costs the
// parser no more than a story of nothing.
bool walkStory(Scanner& sc, std::vector<Drop>& drops) {
  sc.take('{');
  sc.skipBlanks();
  if (sc.take('}')) return true;
  while (true) {
    sc.skipBlanks();
    std::string_view key;
    if (sc.peek() != '"' || !sc.key(key)) return false;
    sc.skipBlanks();
    if (!sc.take(':')) return false;
    sc.skipBlanks();
    const char first = sc.peek();
    const std::size_t start = sc.pos();
    if (!sc.value()) return false;
    if ((first == '[' || first == '{') && sc.pos() - start > kKeptUnusedBytes) {
      drops.push_back({start, sc.pos(), kNoValue});
    }
    sc.skipBlanks();
    if (sc.take(',')) continue;
    return sc.take('}');
  }
}

// At a '[': walks the list, noting where its stories to read end. `cutFrom` is set past the
// `maxStories`-th object when the list holds more, `cutTo` at the list's ']'.
bool walkList(Scanner& sc, std::size_t maxStories, std::size_t& cutFrom, std::size_t& cutTo,
              std::size_t& leftOut, std::vector<Drop>& drops) {
  sc.take('[');
  std::size_t objects = 0;
  leftOut = 0;
  cutFrom = std::string_view::npos;
  sc.skipBlanks();
  if (sc.take(']')) return true;
  while (true) {
    sc.skipBlanks();
    const bool isObject = sc.peek() == '{';
    if (isObject && objects < maxStories ? !walkStory(sc, drops) : !sc.value()) return false;
    if (isObject && ++objects > maxStories) ++leftOut;
    if (isObject && objects == maxStories) cutFrom = sc.pos();
    sc.skipBlanks();
    if (sc.take(',')) continue;
    cutTo = sc.pos();
    return sc.take(']');
  }
}

}  // namespace

StoryListCut cutStoryLists(std::string_view body, std::size_t maxStories) {
  StoryListCut out;
  auto broken = [&out] {
    out.verdict = StoryListCut::Verdict::Broken;
    out.pieces.clear();
    return out;
  };
  Scanner sc(body);
  sc.skipBlanks();
  if (!sc.take('{')) {
    out.verdict = StoryListCut::Verdict::NotAnObject;
    return out;
  }
  std::vector<Drop> drops;
  sc.skipBlanks();
  if (!sc.take('}')) {
    while (true) {
      sc.skipBlanks();
      std::string_view key;
      if (sc.peek() != '"' || !sc.key(key)) return broken();
      sc.skipBlanks();
      if (!sc.take(':')) return broken();
      sc.skipBlanks();
      const bool result = keySpells(key, "result");
      if (result) out.storiesLeftOut = 0;  // a later `result` replaces an earlier one
      if (result && sc.peek() == '[') {
        std::size_t cutFrom = 0, cutTo = 0, leftOut = 0;
        if (!walkList(sc, maxStories, cutFrom, cutTo, leftOut, drops)) return broken();
        out.storiesLeftOut = leftOut;
        if (cutFrom != std::string_view::npos && cutFrom < cutTo) {
          drops.push_back({cutFrom, cutTo, {}});
        }
      } else {
        const std::size_t start = sc.pos();
        if (!sc.value()) return broken();
        // A large value of no use to the feed (anything but `response`, `result` being a list
        // no longer) is checked here and handed on as 0: the parser's index takes four bytes
        // for every byte it is given, 64 MB for a 16 MB list of zeros.
        if (!result && !keySpells(key, "response") && sc.pos() - start > kKeptUnusedBytes) {
          drops.push_back({start, sc.pos(), kUnusedValue});
        }
      }
      sc.skipBlanks();
      if (sc.take(',')) continue;
      if (sc.take('}')) break;
      return broken();
    }
  }
  // The scan met the drops in the reply's order.
  std::size_t kept = 0;
  for (const Drop& d : drops) {
    out.pieces.push_back(body.substr(kept, d.begin - kept));
    if (!d.instead.empty()) out.pieces.push_back(d.instead);
    kept = d.end;
  }
  // Whatever follows the object is the parser's to judge.
  out.pieces.push_back(body.substr(kept));
  return out;
}

}  // namespace brevio
