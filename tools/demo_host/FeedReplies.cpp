#include <algorithm>
#include <cctype>

#include "demo_host/ListingOrder.h"
#include "demo_host/Responses.h"
#include "engine/json/Json.h"

namespace brevio::demo_host {

namespace {

using engine::JsonArray;
using engine::JsonObject;
using engine::JsonValue;

bool matches(const JsonObject& story, const std::vector<int>& wanted) {
  const auto regions = fieldText(story, "regions");
  if (!regions) return false;
  for (const int r : regionNumbers(*regions)) {
    if (std::find(wanted.begin(), wanted.end(), r) != wanted.end()) return true;
  }
  return false;
}

// Letters and digits only, upper case: "m1 1ae" and "M11AE" are the same postcode.
std::string postcodeKey(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return out;
}

std::string_view withoutCountry(std::string_view q) {
  while (!q.empty() && q.back() == ' ') q.remove_suffix(1);
  if (q.size() >= 2) {
    const std::string tail{q.substr(q.size() - 2)};
    if ((tail == "UK" || tail == "uk" || tail == "Uk") &&
        (q.size() == 2 || q[q.size() - 3] == ',' || q[q.size() - 3] == ' ')) {
      q.remove_suffix(2);
      while (!q.empty() && (q.back() == ' ' || q.back() == ',')) q.remove_suffix(1);
    }
  }
  return q;
}

}  // namespace

std::string feedReply(const DemoData& data, const std::optional<std::vector<int>>& regions,
                      std::size_t limit, Date today) {
  JsonArray result;
  for (JsonObject& story : storiesInListingOrder(data, today)) {
    if (result.size() >= limit) break;
    if (regions && !matches(story, *regions)) continue;
    result.emplace_back(std::move(story));
  }
  const bool found = !result.empty();
  JsonObject reply;
  reply.emplace_back("response", JsonValue(std::int64_t{found ? 1 : 0}));
  reply.emplace_back("result", JsonValue(std::move(result)));
  return engine::encodeJson(JsonValue(std::move(reply)));
}

std::string searchReply(const DemoData& data, std::string_view query) {
  const std::string key = postcodeKey(withoutCountry(query));
  JsonArray places;
  for (std::size_t i = 0; i < data.postcodes.size(); ++i) {
    const Postcode& p = data.postcodes[i];
    if (key.empty() || postcodeKey(p.postcode) != key) continue;
    JsonObject place;
    place.emplace_back("place_id", JsonValue(static_cast<std::int64_t>(100000 + i)));
    place.emplace_back("licence", JsonValue("Brevio demo data"));
    // Nominatim gives coordinates as texts.
    place.emplace_back("lat", JsonValue(engine::shortestNumberText(p.lat)));
    place.emplace_back("lon", JsonValue(engine::shortestNumberText(p.lon)));
    std::string name = p.postcode;
    if (!p.place.empty()) name += ", " + p.place;
    name += ", United Kingdom";
    place.emplace_back("display_name", JsonValue(std::move(name)));
    place.emplace_back("class", JsonValue("place"));
    place.emplace_back("type", JsonValue("postcode"));
    place.emplace_back("importance", JsonValue(0.5));
    places.emplace_back(std::move(place));
  }
  return engine::encodeJson(JsonValue(std::move(places)));
}

}  // namespace brevio::demo_host
