#include "feed/StoryDecode.h"

#include <simdjson.h>

#include <array>

#include <cstring>

#include "feed/FeedNumber.h"
#include "feed/StoryListCut.h"

namespace brevio {

namespace {

namespace od = simdjson::ondemand;

using Field = std::optional<std::string> Story::*;

struct FieldKey {
  std::string_view key;
  Field field;
};

constexpr std::array<FieldKey, 17> kFields{{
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
}};

Field fieldFor(std::string_view key) {
  for (const FieldKey& f : kFields) {
    if (f.key == key) return f.field;
  }
  return nullptr;
}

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
  [[nodiscard]] bool failed() const { return error != simdjson::SUCCESS; }
  template <typename T>
  bool take(simdjson::simdjson_result<T> r, T& out) {
    error = std::move(r).get(out);
    return error == simdjson::SUCCESS;
  }
};

// Reads a value that the feed has no use for, to check that it is JSON. False when it is not.
bool checkValue(od::value v, Walk& walk) {
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  switch (type) {
    case od::json_type::string: {
      std::string_view s;
      return walk.take(v.get_string(), s);
    }
    case od::json_type::number:
      if (isJsonNumber(trimmedToken(v.raw_json_token()))) return true;
      walk.error = simdjson::NUMBER_ERROR;
      return false;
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
      od::array list;
      if (!walk.take(v.get_array(), list)) return false;
      for (auto entry : list) {
        od::value e;
        if (!walk.take(std::move(entry), e) || !checkValue(e, walk)) return false;
      }
      return true;
    }
    case od::json_type::object: {
      od::object obj;
      if (!walk.take(v.get_object(), obj)) return false;
      for (auto member : obj) {
        od::field f;
        std::string_view key;
        if (!walk.take(std::move(member), f) || !walk.take(f.unescaped_key(), key) ||
            !checkValue(f.value(), walk)) {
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
bool readField(od::value v, std::optional<std::string>& slot, Walk& walk) {
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  switch (type) {
    case od::json_type::string: {
      std::string_view s;
      if (!walk.take(v.get_string(), s)) return false;
      slot.emplace(s);
      return true;
    }
    case od::json_type::number: {
      const std::string_view token = trimmedToken(v.raw_json_token());
      if (!isJsonNumber(token)) {
        walk.error = simdjson::NUMBER_ERROR;
        return false;
      }
      slot = feedNumberText(token);
      return true;
    }
    case od::json_type::boolean: {
      bool b = false;
      if (!walk.take(v.get_bool(), b)) return false;
      slot.emplace(b ? "true" : "false");
      return true;
    }
    case od::json_type::null:
    case od::json_type::array:
    case od::json_type::object:
      slot.reset();
      return checkValue(v, walk);
  }
  return true;
}

bool readStory(od::object obj, Story& story, Walk& walk) {
  // Walking every member (rather than looking keys up) makes a repeated key end on its last
  // value.
  for (auto member : obj) {
    od::field f;
    if (!walk.take(std::move(member), f)) return false;
    std::string_view key;
    if (!walk.take(f.unescaped_key(), key)) return false;
    const Field slot = fieldFor(key);
    if (!(slot ? readField(f.value(), story.*slot, walk) : checkValue(f.value(), walk))) {
      return false;
    }
  }
  return true;
}

bool readStories(od::value v, std::size_t maxStories, FeedDecodeResult& out, Walk& walk) {
  out.feed.result.clear();
  out.storiesLeftOut = 0;
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  out.hasResultList = type == od::json_type::array;
  if (!out.hasResultList) return checkValue(v, walk);
  od::array list;
  if (!walk.take(v.get_array(), list)) return false;
  for (auto entry : list) {
    od::value e;
    if (!walk.take(std::move(entry), e)) return false;
    if (!walk.take(e.type(), type)) return false;
    if (type != od::json_type::object) {  // not a story
      if (!checkValue(e, walk)) return false;
      continue;
    }
    if (out.feed.result.size() == maxStories) {  // past the limit: checked, counted, not read
      if (!checkValue(e, walk)) return false;
      ++out.storiesLeftOut;
      continue;
    }
    od::object obj;
    if (!walk.take(e.get_object(), obj)) return false;
    Story story;
    if (!readStory(obj, story, walk)) return false;
    out.feed.result.push_back(std::move(story));
  }
  return true;
}

bool readResponse(od::value v, FeedDecodeResult& out, Walk& walk) {
  od::json_type type;
  if (!walk.take(v.type(), type)) return false;
  out.feed.response.reset();
  if (type != od::json_type::number) return checkValue(v, walk);
  const std::string_view token = trimmedToken(v.raw_json_token());
  if (!isJsonNumber(token)) {
    walk.error = simdjson::NUMBER_ERROR;
    return false;
  }
  out.feed.response = finiteNumber(token);  // out of range: no number, so not a response of 1
  return true;
}

FeedDecodeResult decodeDocument(const simdjson::padded_string& padded, std::size_t maxStories) {
  FeedDecodeResult out;
  od::parser parser;
  od::document doc;
  Walk walk;
  auto notJson = [&](simdjson::error_code e) {
    out = FeedDecodeResult{};
    out.error = simdjson::error_message(e);
    return out;
  };
  if (!walk.take(parser.iterate(padded), doc)) return notJson(walk.error);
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
    od::field f;
    if (!walk.take(std::move(member), f)) return notJson(walk.error);
    std::string_view key;
    if (!walk.take(f.unescaped_key(), key)) return notJson(walk.error);
    if (key == "response") {
      if (!readResponse(f.value(), out, walk)) return notJson(walk.error);
    } else if (key == "result") {
      if (!readStories(f.value(), maxStories, out, walk)) return notJson(walk.error);
    } else if (!checkValue(f.value(), walk)) {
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

}  // namespace

FeedDecodeResult decodeStoryFeed(std::string_view body, const FeedDecodeOptions& options) {
  // A UTF-8 byte-order mark in front of the document is no part of it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  if (body.size() <= options.wholeParseBytes) {
    return decodeDocument(simdjson::padded_string(body), options.maxStories);
  }
  const StoryListCut cut = cutStoryLists(body, options.maxStories);
  if (cut.verdict != StoryListCut::Verdict::Cut) {
    FeedDecodeResult out;
    out.error = cut.verdict == StoryListCut::Verdict::NotAnObject
                    ? "the reply is not a JSON object"
                    : "the reply's nesting or strings are broken";
    return out;
  }
  std::size_t size = 0;
  for (const std::string_view piece : cut.pieces) size += piece.size();
  simdjson::padded_string kept(size);
  char* at = kept.data();
  for (const std::string_view piece : cut.pieces) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  }
  FeedDecodeResult out = decodeDocument(kept, options.maxStories);
  if (out.isObject) out.storiesLeftOut = cut.storiesLeftOut;
  return out;
}

}  // namespace brevio
