#include "services/feed/StoryDecode.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/json/JsonValue.h"

#include "services/feed/FeedNumber.h"
#include "services/feed/StoryListCut.h"

namespace brevio {

namespace {

namespace od = simdjson::ondemand;

using Field = Story::Field;

// The story field a key names, or nullptr. Called for every member of every story: one length
// test and at most three comparisons.
Field fieldFor(std::string_view key) {
  switch (key.size()) {
    case 2:
      return key == "id" ? &Story::id : nullptr;
    case 4:
      if (key == "text") return &Story::text;
      if (key == "name") return &Story::name;
      if (key == "time") return &Story::time;
      if (key == "date") return &Story::date;
      return nullptr;
    case 5:
      if (key == "title") return &Story::title;
      return key == "email" ? &Story::email : nullptr;
    case 7:
      return key == "regions" ? &Story::regions : nullptr;
    case 8:
      if (key == "category") return &Story::category;
      return key == "postcode" ? &Story::postcode : nullptr;
    case 10:
      return key == "event_date" ? &Story::event_date : nullptr;
    case 11:
      if (key == "expiry_date") return &Story::expiry_date;
      if (key == "contact_tel") return &Story::contact_tel;
      return key == "contact_url" ? &Story::contact_url : nullptr;
    case 12:
      return key == "payment_type" ? &Story::payment_type : nullptr;
    case 13:
      return key == "contact_email" ? &Story::contact_email : nullptr;
    case 14:
      return key == "published_date" ? &Story::published_date : nullptr;
    default:
      return nullptr;
  }
}

// The longest key of a story field.
constexpr std::size_t kLongestKey = 14;

// The raw text of a scalar without the blanks that may follow it.
std::string_view trimmedToken(std::string_view token) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                            token.back() == '\r')) {
    token.remove_suffix(1);
  }
  return token;
}

// Why the walk stopped, when the body is not JSON.
struct Walk {
  simdjson::error_code error = simdjson::SUCCESS;
  bool escapes = true;          // whether the document holds a backslash anywhere
  const char* begin = nullptr;  // the document's text
  const char* end = nullptr;
  std::size_t expected = 0;  // the place in kStoryKeys of the key that most likely comes next
  // The pool of the feed's texts, and the maker of the story being read, which takes each text
  // where it lies: in the reply, in the parser's own buffer, or written here (numbers in their
  // text form).
  std::shared_ptr<StoryTextPool> pool;
  Story::Maker* maker = nullptr;
  [[nodiscard]] bool failed() const { return error != simdjson::SUCCESS; }
  template <typename T>
  bool take(simdjson::simdjson_result<T> r, T& out) {
    error = std::move(r).get(out);
    return error == simdjson::SUCCESS;
  }
  // The value of `r` where it is, or nullptr with the error kept. Taking a member or an entry
  // this way, rather than copying it out, matters on every member of every story: the copy of
  // simdjson's small iterator structs stalls the processor on reading back what was just stored.
  template <typename T>
  T* in(simdjson::simdjson_result<T>& r) {
    error = r.error();
    return error == simdjson::SUCCESS ? &r.value_unsafe() : nullptr;
  }
};

// The text of a number value, checked. The value is left unread: the iterator passes over it on
// the way to the next, and reading it as a number here (which no machine type may hold) would
// cost as much again as checking it, for every number of every story.
bool numberToken(od::value& v, std::string_view& token, Walk& walk) {
  token = trimmedToken(v.raw_json_token());
  if (!isJsonNumber(token)) {
    walk.error = simdjson::NUMBER_ERROR;
    return false;
  }
  return true;
}

// How deep a value that the feed has no use for may nest. A story's own values are flat; this
// bounds the reader's recursion, and so its stack, whatever the reply.
constexpr int kMaxCheckDepth = 100;

// Reads a value that the feed has no use for, to check that it is JSON. False when it is not, or
// when it nests deeper than kMaxCheckDepth.
bool checkValue(od::value& v, Walk& walk, int depth = 0) {
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  switch (type) {
    case od::json_type::string: {
      std::string_view s;
      return walk.take(v.get_string(), s);
    }
    case od::json_type::number: {
      std::string_view token;
      return numberToken(v, token, walk);
    }
    case od::json_type::boolean: {
      bool b = false;
      return walk.take(v.get_bool(), b);
    }
    case od::json_type::null: {
      bool isNull = false;
      if (!walk.take(v.is_null(), isNull)) return false;
      if (!isNull) walk.error = simdjson::N_ATOM_ERROR;
      return isNull;
    }
    case od::json_type::array: {
      if (depth == kMaxCheckDepth) {
        walk.error = simdjson::DEPTH_ERROR;
        return false;
      }
      od::array list;
      if (!walk.take(v.get_array(), list)) return false;
      for (auto entry : list) {
        od::value* e = walk.in(entry);
        if (e == nullptr || !checkValue(*e, walk, depth + 1)) return false;
      }
      return true;
    }
    case od::json_type::object: {
      if (depth == kMaxCheckDepth) {
        walk.error = simdjson::DEPTH_ERROR;
        return false;
      }
      od::object obj;
      if (!walk.take(v.get_object(), obj)) return false;
      for (auto member : obj) {
        od::field* f = walk.in(member);
        std::string_view key;
        if (f == nullptr || !walk.take(f->unescaped_key(), key) ||
            !checkValue(f->value(), walk, depth + 1)) {
          return false;
        }
      }
      return true;
    }
  }
  return true;
}

// Sets `slot` from one value of a story: texts as they are, numbers as their text (see
// FeedNumber.h), true/false as those words; null, lists and objects as absent. False when the
// value is not JSON.
bool readField(od::value& v, Field slot, Walk& walk) {
  auto take = [&](std::string_view text) { walk.maker->set(slot, text); };
  // Texts first, and without asking the value's type: nearly every value of a story is one.
  // The token of a text runs from its opening quote to its closing one and the blanks before the
  // next comma or brace.
  const std::string_view token = trimmedToken(v.raw_json_token());
  if (!token.empty() && token.front() == '"') {
    // A text without escapes is taken where it lies in the reply: the parser has already
    // checked its bytes (UTF-8, no control characters). Taking it as a raw string moves the
    // iterator past it, so that what follows is checked as it is after any value.
    if (walk.escapes && std::memchr(token.data(), '\\', token.size()) != nullptr) {
      std::string_view s;
      if (!walk.take(v.get_string(), s)) return false;
      take(s);
      return true;
    }
    od::raw_json_string raw;
    if (!walk.take(v.get_raw_json_string(), raw)) return false;
    const char* begin = reinterpret_cast<const char*>(raw.raw());
    if (begin == token.data() + 1 && token.size() >= 2 && token.back() == '"') {
      take({begin, token.size() - 2});
      return true;
    }
    const auto* end = static_cast<const char*>(std::memchr(begin, '"', walk.end - begin));
    if (end == nullptr) {
      walk.error = simdjson::UNCLOSED_STRING;
      return false;
    }
    take({begin, static_cast<std::size_t>(end - begin)});
    return true;
  }
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  switch (type) {
    case od::json_type::string:  // a token that starts with a quote: taken above
      return true;
    case od::json_type::number: {
      // Left unread, as in numberToken.
      if (!isJsonNumber(token)) {
        walk.error = simdjson::NUMBER_ERROR;
        return false;
      }
      // Digits alone are their own text (ids, payment types): taken where they lie in the reply.
      const bool digits =
          std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
      take(digits ? token : std::string_view(feedNumberText(token)));
      return true;
    }
    case od::json_type::boolean: {
      bool b = false;
      if (!walk.take(v.get_bool(), b)) return false;
      take(b ? "true" : "false");
      return true;
    }
    case od::json_type::null:
    case od::json_type::array:
    case od::json_type::object:
      walk.maker->setAbsent(slot);
      return checkValue(v, walk);
  }
  return true;
}

// A key of a story with its closing quote, as the 16 bytes that a key in the reply starts with
// when it is this one (the bytes past the quote masked off).
struct StoryKey {
  std::uint64_t low = 0, high = 0, lowMask = 0, highMask = 0;
  Field field = nullptr;

  constexpr StoryKey(std::string_view key, Field f) : field(f) {
    const std::size_t n = key.size() + 1;  // with the quote
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t byte = i < key.size() ? static_cast<unsigned char>(key[i]) : '"';
      (i < 8 ? low : high) |= byte << (8 * (i % 8));
      (i < 8 ? lowMask : highMask) |= std::uint64_t{0xFF} << (8 * (i % 8));
    }
  }
  // Whether the key text at `raw` (past its opening quote) is this key. Reads 16 bytes, which
  // the parser's padding makes safe anywhere in the reply.
  [[nodiscard]] bool at(const char* raw) const {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, raw, 8);
    std::memcpy(&b, raw + 8, 8);
    if constexpr (std::endian::native == std::endian::big) {
      a = __builtin_bswap64(a);
      b = __builtin_bswap64(b);
    }
    return ((a ^ low) & lowMask) == 0 && ((b ^ high) & highMask) == 0;
  }
};
static_assert(kLongestKey + 1 <= 16);

// The keys of a story in the order the feed writes them.
constexpr StoryKey kStoryKeys[] = {
    {"id", &Story::id},
    {"category", &Story::category},
    {"title", &Story::title},
    {"text", &Story::text},
    {"published_date", &Story::published_date},
    {"expiry_date", &Story::expiry_date},
    {"event_date", &Story::event_date},
    {"regions", &Story::regions},
    {"postcode", &Story::postcode},
    {"contact_tel", &Story::contact_tel},
    {"contact_url", &Story::contact_url},
    {"contact_email", &Story::contact_email},
    {"email", &Story::email},
    {"payment_type", &Story::payment_type},
    {"name", &Story::name},
    {"time", &Story::time},
    {"date", &Story::date},
};
constexpr std::size_t kStoryKeyCount = std::size(kStoryKeys);

// The story field of a member, or nullptr. The key that follows the last one in the feed's
// order is tried first; any other key is looked up. Short keys are read in place while they
// hold no escape (the parser's padding makes reading past a short key safe).
Field storyField(od::field& f, Walk& walk) {
  const char* raw = reinterpret_cast<const char*>(f.key().raw());
  if (walk.expected < kStoryKeyCount) {
    const StoryKey& next = kStoryKeys[walk.expected];
    if (next.at(raw)) {
      ++walk.expected;
      return next.field;
    }
  }
  for (std::size_t n = 0; n <= kLongestKey && raw[n] != '\\'; ++n) {
    if (raw[n] == '"') return fieldFor(std::string_view(raw, n));
  }
  // A key with an escape, or longer than any field's: unescaped, which checks it too.
  std::string_view key;
  return walk.take(f.unescaped_key(), key) ? fieldFor(key) : nullptr;
}

bool readStory(od::object obj, Story& story, Walk& walk) {
  walk.expected = 0;
  Story::Maker maker(story, walk.pool);
  walk.maker = &maker;
  // Walking every member (rather than looking keys up) makes a repeated key end on its last
  // value.
  for (auto member : obj) {
    od::field* f = walk.in(member);
    if (f == nullptr) return false;
    const Field slot = storyField(*f, walk);
    if (walk.failed()) return false;
    if (!(slot ? readField(f->value(), slot, walk) : checkValue(f->value(), walk))) {
      return false;
    }
  }
  maker.finish();
  return true;
}

bool readStories(od::value& v, std::size_t maxStories, FeedDecodeResult& out, Walk& walk) {
  out.feed.result.clear();
  out.storiesLeftOut = 0;
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  out.hasResultList = type == od::json_type::array;
  if (!out.hasResultList) return checkValue(v, walk);
  od::array list;
  if (!walk.take(v.get_array(), list)) return false;
  // Growing the list story by story would move every record several times.
  out.feed.result.reserve(
      std::min(maxStories, static_cast<std::size_t>(walk.end - walk.begin) / 3 + 1));
  for (auto entry : list) {
    od::value* e = walk.in(entry);
    if (e == nullptr || !walk.take(e->type(), type)) return false;
    if (type != od::json_type::object) {  // not a story
      if (!checkValue(*e, walk)) return false;
      continue;
    }
    if (out.feed.result.size() == maxStories) {  // past the limit: checked, counted, not read
      if (!checkValue(*e, walk)) return false;
      ++out.storiesLeftOut;
      continue;
    }
    od::object obj;
    if (!walk.take(e->get_object(), obj)) return false;
    if (!readStory(obj, out.feed.result.emplace_back(), walk)) return false;
  }
  return true;
}

bool readResponse(od::value& v, FeedDecodeResult& out, Walk& walk) {
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  out.feed.response.reset();
  if (type != od::json_type::number) return checkValue(v, walk);
  std::string_view token;
  if (!numberToken(v, token, walk)) return false;
  out.feed.response = finiteNumber(token);  // out of range: no number, so not a response of 1
  return true;
}

// The text a story field holds for a value of the parsed tree (the same rules as readField),
// with numbers' texts kept in `made`.
Story::FoundText tapeFieldText(Field field, simdjson::dom::element v,
                               std::deque<std::string>& made) {
  using simdjson::dom::element_type;
  char buf[24];
  auto number = [&](const char* end) -> Story::FoundText {
    return {field, made.emplace_back(buf, static_cast<std::size_t>(end - buf)), false};
  };
  switch (v.type()) {
    case element_type::STRING:
      return {field, v.get_string().value_unsafe(), false};
    case element_type::INT64:
      return number(std::to_chars(buf, buf + sizeof buf, v.get_int64().value_unsafe()).ptr);
    case element_type::UINT64:
      return number(std::to_chars(buf, buf + sizeof buf, v.get_uint64().value_unsafe()).ptr);
    case element_type::DOUBLE:
      return {field, made.emplace_back(engine::shortestNumberText(v.get_double().value_unsafe())),
              false};
    case element_type::BOOL:
      return {field, v.get_bool().value_unsafe() ? "true" : "false", false};
    default:
      return {field, {}, true};
  }
}

// The quick way, for nearly every reply: simdjson's parse into its tree checks the whole
// document at once, and the records are copied from the tree. Nullopt when the parse stopped
// at a number no machine type holds: such a reply is read on demand instead (below).
std::optional<FeedDecodeResult> decodeTree(simdjson::padded_string_view text,
                                           std::size_t maxStories) {
  FeedDecodeResult out;
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (const auto err = parser.parse(text.data(), text.size(), false).get(root);
      err != simdjson::SUCCESS) {
    if (err == simdjson::NUMBER_ERROR) return std::nullopt;
    out.error = simdjson::error_message(err);
    return out;
  }
  simdjson::dom::object top;
  if (root.get_object().get(top) != simdjson::SUCCESS) {
    out.error = "the reply is not a JSON object";
    return out;
  }
  out.isObject = true;
  std::vector<Story::FoundText> found;
  std::deque<std::string> made;
  const auto pool = std::make_shared<StoryTextPool>();
  for (const simdjson::dom::key_value_pair kv : top) {
    if (kv.key == "response") {
      double d = 0;
      out.feed.response.reset();
      if (kv.value.is_number() && kv.value.get_double().get(d) == simdjson::SUCCESS) {
        out.feed.response = d;
      }
    } else if (kv.key == "result") {
      out.feed.result.clear();
      out.storiesLeftOut = 0;
      simdjson::dom::array list;
      out.hasResultList = kv.value.get_array().get(list) == simdjson::SUCCESS;
      if (!out.hasResultList) continue;
      out.feed.result.reserve(std::min(list.size(), maxStories));
      for (const simdjson::dom::element entry : list) {
        simdjson::dom::object obj;
        if (entry.get_object().get(obj) != simdjson::SUCCESS) continue;  // not a story
        if (out.feed.result.size() == maxStories) {
          ++out.storiesLeftOut;
          continue;
        }
        // Every member in order, so that a repeated key ends on its last value.
        for (const simdjson::dom::key_value_pair member : obj) {
          if (const Field f = fieldFor(member.key)) {
            found.push_back(tapeFieldText(f, member.value, made));
          }
        }
        out.feed.result.emplace_back().adoptTexts(found, pool);
        found.clear();
        made.clear();
      }
    }
  }
  return out;
}

// The document read on demand: every value checked as it is taken, numbers kept as their text.
// Nullopt when a value the feed has no use for nests deeper than this reader follows (the tree
// takes such a reply).
std::optional<FeedDecodeResult> decodeOnDemand(simdjson::padded_string_view text,
                                               od::parser& parser,
                                               const std::shared_ptr<StoryTextPool>& pool,
                                               std::size_t maxStories) {
  FeedDecodeResult out;
  od::document doc;
  Walk walk;
  // Most replies hold no escape at all; one look over the whole saves one for every text.
  walk.escapes = std::memchr(text.data(), '\\', text.size()) != nullptr;
  walk.begin = text.data();
  walk.end = text.data() + text.size();
  walk.pool = pool;
  auto notJson = [&](simdjson::error_code e) -> std::optional<FeedDecodeResult> {
    if (e == simdjson::DEPTH_ERROR) return std::nullopt;
    out = FeedDecodeResult{};
    out.error = simdjson::error_message(e);
    return out;
  };
  if (!walk.take(parser.iterate(text), doc)) return notJson(walk.error);
  od::json_type type;
  if (!walk.take(doc.type(), type)) return notJson(walk.error);
  if (type != od::json_type::object) {
    // The verdict on the rest does not matter, but a broken document is still called broken.
    out.error = "the reply is not a JSON object";
    return out;
  }
  od::object top;
  if (!walk.take(doc.get_object(), top)) return notJson(walk.error);
  for (auto member : top) {
    od::field* f = walk.in(member);
    if (f == nullptr) return notJson(walk.error);
    std::string_view key;
    if (!walk.take(f->unescaped_key(), key)) return notJson(walk.error);
    if (key == "response") {
      if (!readResponse(f->value(), out, walk)) return notJson(walk.error);
    } else if (key == "result") {
      if (!readStories(f->value(), maxStories, out, walk)) return notJson(walk.error);
    } else if (!checkValue(f->value(), walk)) {
      return notJson(walk.error);
    }
  }
  // Past the object's end the document must end too.
  const char* rest = nullptr;
  if (doc.current_location().get(rest) != simdjson::OUT_OF_BOUNDS) {
    return notJson(simdjson::TRAILING_CONTENT);
  }
  out.isObject = true;
  return out;
}

// The reply's bytes in the padded buffer that the parser reads, and the parser itself, kept from
// one reply to the next on this thread. The stories read point into that buffer (their pool keeps
// it), so it is used again only once the stories of the last reply are all gone; a decode then
// allocates only the records it returns. After a reply larger than kKeptBytes both are let go, so
// that one huge reply does not hold its memory for the rest of the run.
class FeedReader {
 public:
  static constexpr std::size_t kKeptBytes = 1024u * 1024u;

  // Copies `pieces`, joined, into the padded buffer, and gives the pool of the stories read from
  // it, which keeps it.
  simdjson::padded_string_view load(std::span<const std::string_view> pieces,
                                    std::shared_ptr<StoryTextPool>& pool) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    if (buffer_ == nullptr || buffer_.use_count() > 1 ||
        capacity_ < size + simdjson::SIMDJSON_PADDING) {
      capacity_ = size + simdjson::SIMDJSON_PADDING;
      buffer_ = std::make_shared_for_overwrite<char[]>(capacity_);
    }
    char* at = buffer_.get();
    for (const std::string_view piece : pieces) {
      std::memcpy(at, piece.data(), piece.size());
      at += piece.size();
    }
    std::memset(at, 0, simdjson::SIMDJSON_PADDING);
    pool = std::make_shared<StoryTextPool>(buffer_, std::string_view(buffer_.get(), size));
    return simdjson::padded_string_view(buffer_.get(), size, capacity_);
  }

  od::parser& parser() { return parser_; }

  // Lets the buffers go when the last reply was unusually large.
  void trim() {
    if (capacity_ > kKeptBytes + simdjson::SIMDJSON_PADDING) *this = FeedReader{};
  }

 private:
  std::shared_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  od::parser parser_;
};

FeedReader& feedReader() {
  thread_local FeedReader reader;
  return reader;
}

// The tree first; a reply with a number out of every machine range on demand.
FeedDecodeResult decodeThroughTree(simdjson::padded_string_view text,
                                   const std::shared_ptr<StoryTextPool>& pool,
                                   std::size_t maxStories) {
  if (auto tree = decodeTree(text, maxStories)) return std::move(*tree);
  od::parser parser;
  if (auto read = decodeOnDemand(text, parser, pool, maxStories)) return std::move(*read);
  FeedDecodeResult out;
  out.error = simdjson::error_message(simdjson::DEPTH_ERROR);
  return out;
}

// `pool` keeps the buffer that `text` lies in.
FeedDecodeResult decodeDocument(simdjson::padded_string_view text,
                                const std::shared_ptr<StoryTextPool>& pool,
                                const FeedDecodeOptions& options) {
  if (options.throughTree) return decodeThroughTree(text, pool, options.maxStories);
  if (auto read = decodeOnDemand(text, feedReader().parser(), pool, options.maxStories)) {
    return std::move(*read);
  }
  // Nested deeper than the reader follows, which the tree allows in values of no use.
  return decodeThroughTree(text, pool, options.maxStories);
}

FeedDecodeResult decodeText(std::span<const std::string_view> pieces,
                            const FeedDecodeOptions& options) {
  FeedReader& reader = feedReader();
  std::shared_ptr<StoryTextPool> pool;
  const simdjson::padded_string_view text = reader.load(pieces, pool);
  FeedDecodeResult out = decodeDocument(text, pool, options);
  pool.reset();
  reader.trim();
  return out;
}

}  // namespace

FeedDecodeResult decodeStoryFeed(std::string_view body, const FeedDecodeOptions& options) {
  // A UTF-8 byte-order mark in front of the document is no part of it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  if (body.size() <= options.wholeParseBytes) return decodeText({&body, 1}, options);
  const StoryListCut cut = cutStoryLists(body, options.maxStories);
  if (cut.verdict != StoryListCut::Verdict::Cut) {
    FeedDecodeResult out;
    out.error = cut.verdict == StoryListCut::Verdict::NotAnObject
                    ? "the reply is not a JSON object"
                    : "the reply's nesting or strings are broken";
    return out;
  }
  FeedDecodeResult out = decodeText(cut.pieces, options);
  if (out.isObject) out.storiesLeftOut = cut.storiesLeftOut;
  return out;
}

}  // namespace brevio
