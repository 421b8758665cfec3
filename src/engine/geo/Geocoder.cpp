#include "engine/geo/Geocoder.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/json/Json.h"

namespace engine {

namespace {

// RFC 3986: everything but the unreserved characters is percent-encoded (a space as %20).
std::string percentEncoded(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A coordinate given as a JSON number or as a text holding only a number.
std::optional<double> degreesOf(const JsonValue* v) {
  if (v == nullptr) return std::nullopt;
  if (auto n = v->asNumber()) return n;
  const std::string* s = v->asString();
  if (s == nullptr || s->empty()) return std::nullopt;
  double d = 0;
  const char* end = s->data() + s->size();
  const auto [ptr, ec] = std::from_chars(s->data(), end, d);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return d;
}

}  // namespace

Geocoder::Geocoder(Http& http, std::string searchAddress, HttpOptions options)
    : http_(http), searchAddress_(std::move(searchAddress)), options_(options) {}

Geocoder::~Geocoder() { cancelAll(); }

std::string Geocoder::searchUrl(const std::string& searchAddress, std::string_view query) {
  const char joint = searchAddress.find('?') == std::string::npos ? '?' : '&';
  return searchAddress + joint + "q=" + percentEncoded(query) + "&format=json";
}

std::optional<GeoPoint> Geocoder::firstPlace(std::string_view body) {
  const JsonDecodeResult doc = decodeJson(body);
  if (!doc.ok()) return std::nullopt;
  const JsonArray* places = doc.value->asArray();
  if (places == nullptr || places->empty()) return std::nullopt;
  const JsonValue& first = places->front();
  const auto lat = degreesOf(first.find("lat"));
  const auto lon = degreesOf(first.find("lon"));
  if (!lat || !lon || !std::isfinite(*lat) || !std::isfinite(*lon)) return std::nullopt;
  if (std::abs(*lat) > 90 || std::abs(*lon) > 180) return std::nullopt;
  return GeoPoint{*lat, *lon};
}

GeocodeId Geocoder::lookUp(const std::string& query, GeocodeCallback callback) {
  const GeocodeId id = next_++;
  state_->lookups[id].callback = std::move(callback);
  std::weak_ptr<State> weak = state_;
  const HttpRequestId request = http_.request(
      "GET", searchUrl(searchAddress_, query), {}, {{"Accept", "application/json"}},
      [weak, id](const HttpResult& result) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        const auto it = state->lookups.find(id);
        if (it == state->lookups.end()) return;
        GeocodeCallback cb = std::move(it->second.callback);
        state->lookups.erase(it);
        std::optional<GeoPoint> place;
        if (result.ok() && result.reply->status >= 200 && result.reply->status < 300) {
          place = firstPlace(result.reply->body);
        }
        if (cb) cb(place);
      },
      options_);
  // The request may have been refused at once, its refusal already queued; the entry stays
  // until that event runs.
  const auto it = state_->lookups.find(id);
  if (it != state_->lookups.end()) it->second.request = request;
  return id;
}

void Geocoder::cancel(GeocodeId id) {
  const auto it = state_->lookups.find(id);
  if (it == state_->lookups.end()) return;
  const HttpRequestId request = it->second.request;
  state_->lookups.erase(it);
  http_.cancel(request);
}

void Geocoder::cancelAll() {
  auto lookups = std::move(state_->lookups);
  state_->lookups.clear();
  for (const auto& [id, lookup] : lookups) http_.cancel(lookup.request);
}

std::size_t Geocoder::pending() const { return state_->lookups.size(); }

}  // namespace engine
