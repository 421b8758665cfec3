#include "demo_host/DemoData.h"

#include <cctype>

#include "engine/files/Files.h"
#include "engine/json/Json.h"

namespace brevio::demo_host {

namespace {

using engine::JsonValue;

std::optional<JsonValue> readList(const std::filesystem::path& file, std::string& error) {
  const auto text = engine::Files::read(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  auto decoded = engine::decodeJson(*text);
  if (!decoded.ok()) {
    error = file.string() + ": " + decoded.error;
    return std::nullopt;
  }
  if (decoded.value->asArray() == nullptr) {
    error = file.string() + ": must hold a list";
    return std::nullopt;
  }
  return std::move(decoded.value);
}

std::optional<std::string> stringAt(const JsonValue& v, std::string_view key) {
  const JsonValue* f = v.find(key);
  if (f == nullptr || f->asString() == nullptr) return std::nullopt;
  return *f->asString();
}

}  // namespace

bool isDateField(std::string_view key) {
  return key == "published_date" || key == "expiry_date" || key == "event_date";
}

DemoDataResult loadDemoData(const std::filesystem::path& folder) {
  DemoDataResult out;
  DemoData data;

  const auto stories = readList(folder / "stories.json", out.error);
  if (!stories) return out;
  for (const JsonValue& s : *stories->asArray()) {
    if (s.asObject() == nullptr)
      return {std::nullopt, "stories.json: every story must be an object"};
    data.stories.push_back(*s.asObject());
  }

  const auto news = readList(folder / "news.json", out.error);
  if (!news) return out;
  for (const JsonValue& n : *news->asArray()) {
    NewsItem item;
    item.title = stringAt(n, "title");
    item.link = stringAt(n, "link");
    item.description = stringAt(n, "description");
    item.pubDate = stringAt(n, "pubDate").value_or("today");
    const JsonValue* cdata = n.find("cdata");
    item.cdata = cdata != nullptr && cdata->asBool().value_or(false);
    data.news.push_back(std::move(item));
  }

  const auto postcodes = readList(folder / "postcodes.json", out.error);
  if (!postcodes) return out;
  for (const JsonValue& p : *postcodes->asArray()) {
    const auto code = stringAt(p, "postcode");
    const JsonValue* lat = p.find("lat");
    const JsonValue* lon = p.find("lon");
    if (!code || lat == nullptr || !lat->asNumber() || lon == nullptr || !lon->asNumber()) {
      return {std::nullopt, "postcodes.json: each entry needs postcode, lat and lon"};
    }
    data.postcodes.push_back(
        Postcode{*code, *lat->asNumber(), *lon->asNumber(), stringAt(p, "place").value_or("")});
  }
  out.data = std::move(data);
  return out;
}

engine::JsonObject resolveStory(const engine::JsonObject& story, Date today) {
  engine::JsonObject out = story;
  for (auto& [key, value] : out) {
    if (!isDateField(key) || value.asString() == nullptr) continue;
    if (const auto d = resolveRelativeDate(*value.asString(), today)) {
      value = JsonValue(feedDate(*d));
    }
  }
  return out;
}

std::optional<std::string> fieldText(const engine::JsonObject& story, std::string_view key) {
  for (auto it = story.rbegin(); it != story.rend(); ++it) {
    if (it->first != key) continue;
    if (const std::string* s = it->second.asString()) return *s;
    return it->second.numberText();
  }
  return std::nullopt;
}

std::vector<int> regionNumbers(std::string_view text) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      if (n < 1000000) n = n * 10 + (text[i] - '0');
      ++i;
    }
    out.push_back(static_cast<int>(n));
  }
  return out;
}

}  // namespace brevio::demo_host
