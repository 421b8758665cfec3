#include "feed/StoryDecode.h"

#include <simdjson.h>

#include <array>
#include <charconv>

#include "engine/json/JsonValue.h"

namespace brevio {

namespace {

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

template <typename Int>
std::string integerText(Int i) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, i);
  return std::string(buf, res.ptr);
}

// The text a field reads as, or nullopt when it counts as absent.
std::optional<std::string> fieldText(simdjson::dom::element v) {
  using simdjson::dom::element_type;
  switch (v.type()) {
    case element_type::STRING:
      return std::string(v.get_string().value_unsafe());
    case element_type::INT64:
      return integerText(v.get_int64().value_unsafe());
    case element_type::UINT64:
      return integerText(v.get_uint64().value_unsafe());
    case element_type::DOUBLE:
      return engine::shortestNumberText(v.get_double().value_unsafe());
    case element_type::BOOL:
      return std::string(v.get_bool().value_unsafe() ? "true" : "false");
    default:
      return std::nullopt;
  }
}

Story readStory(simdjson::dom::object obj) {
  Story story;
  // Walking every member (rather than looking keys up) makes a repeated key end on its last
  // value, as it does for the value tree.
  for (simdjson::dom::key_value_pair kv : obj) {
    if (const Field f = fieldFor(kv.key)) story.*f = fieldText(kv.value);
  }
  return story;
}

std::optional<double> numberOf(simdjson::dom::element v) {
  double d = 0;
  if (v.is_number() && v.get_double().get(d) == simdjson::SUCCESS) return d;
  return std::nullopt;
}

}  // namespace

FeedDecodeResult decodeStoryFeed(std::string_view body) {
  FeedDecodeResult out;
  const simdjson::padded_string padded(body);
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (const auto err = parser.parse(padded).get(root); err != simdjson::SUCCESS) {
    out.error = simdjson::error_message(err);
    return out;
  }
  simdjson::dom::object top;
  if (root.get_object().get(top) != simdjson::SUCCESS) {
    out.error = "the reply is not a JSON object";
    return out;
  }
  out.isObject = true;
  for (simdjson::dom::key_value_pair kv : top) {
    if (kv.key == "response") {
      out.feed.response = numberOf(kv.value);
    } else if (kv.key == "result") {
      out.feed.result.clear();
      simdjson::dom::array list;
      out.hasResultList = kv.value.get_array().get(list) == simdjson::SUCCESS;
      if (!out.hasResultList) continue;
      out.feed.result.reserve(list.size());
      for (simdjson::dom::element entry : list) {
        simdjson::dom::object obj;
        if (entry.get_object().get(obj) == simdjson::SUCCESS)
          out.feed.result.push_back(readStory(obj));
      }
    }
  }
  return out;
}

}  // namespace brevio
