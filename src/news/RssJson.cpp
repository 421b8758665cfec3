#include "news/RssJson.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/json/Json.h"
#include "engine/json/JsonValue.h"

namespace brevio::rss {

namespace {

using engine::JsonArray;
using engine::JsonObject;
using engine::JsonValue;

// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return length;
}

void add(JsonObject& object, const char* name, const std::optional<std::string>& field) {
  if (field) object.emplace_back(name, JsonValue(validUtf8(*field)));
}

JsonValue tableJson(const XmlTable& table) {
  JsonObject object;
  for (const auto& [name, value] : table) object.emplace_back(validUtf8(name), validUtf8(value));
  return JsonValue(std::move(object));
}

JsonValue itemJson(const RssItem& item) {
  JsonObject o;
  add(o, "title", item.title);
  add(o, "link", item.link);
  add(o, "pubDate", item.pubDate);
  add(o, "description", item.description);
  add(o, "author", item.author);
  add(o, "comments", item.comments);
  add(o, "source", item.source);
  add(o, "guid", item.guid);
  add(o, "dc_creator", item.dc_creator);
  add(o, "content_encoded", item.content_encoded);
  JsonArray enclosures;
  for (const XmlTable& e : item.enclosures) enclosures.push_back(tableJson(e));
  o.emplace_back("enclosures", JsonValue(std::move(enclosures)));
  o.emplace_back("thumbnail", tableJson(item.thumbnail));
  return JsonValue(std::move(o));
}

}  // namespace

std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t length = sequenceLength(s, i);
    if (length > 0) {
      out.append(s, i, length);
      i += length;
      continue;
    }
    const auto b = static_cast<unsigned char>(s[i++]);
    out.push_back(static_cast<char>(0xC0 | (b >> 6)));
    out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
  }
  return out;
}

std::string feedJson(const RssFeed& feed) {
  JsonObject o;
  add(o, "title", feed.title);
  add(o, "link", feed.link);
  add(o, "description", feed.description);
  add(o, "lastBuildDate", feed.lastBuildDate);
  add(o, "language", feed.language);
  add(o, "generator", feed.generator);
  add(o, "pubDate", feed.pubDate);
  add(o, "ttl", feed.ttl);
  add(o, "managingEditor", feed.managingEditor);
  add(o, "webMaster", feed.webMaster);
  add(o, "image", feed.image);
  add(o, "rating", feed.rating);
  JsonObject sy;
  add(sy, "updateFrequency", feed.sy.updateFrequency);
  add(sy, "updatePeriod", feed.sy.updatePeriod);
  o.emplace_back("sy", JsonValue(std::move(sy)));
  o.emplace_back("items", JsonValue(JsonArray{}));
  // The items, last in the object, are written one at a time: a tree of all of them would cost
  // more than the records themselves.
  std::string out = engine::encodeJson(JsonValue(std::move(o)));
  out.resize(out.size() - 2);  // the empty list's "]" and the object's "}"
  bool first = true;
  for (const RssItem& item : feed.items) {
    if (!first) out += ',';
    first = false;
    out += engine::encodeJson(itemJson(item));
  }
  out += "]}";
  return out;
}

}  // namespace brevio::rss
