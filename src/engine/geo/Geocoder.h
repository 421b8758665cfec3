#pragma once
// Address lookup against a search service of the Nominatim kind: GET
// `<searchAddress>?q=<query, percent-encoded>&format=json`, whose reply is a JSON array of places,
// best first, each with "lat" and "lon" as texts (numbers are taken too). Runs on the loop
// through Http: no threads, nothing blocks.
//
// Contracts:
// - Each lookup's callback runs at most once, as an event of its own, never inside lookUp().
// - It gets the first place's coordinate, or nullopt when there is none to give: a transport
//   failure, a status other than 2xx, a body that is not JSON, an empty array, or a first place
//   without a usable "lat"/"lon" (missing, not a number, out of range).
// - After cancel(id), cancelAll() or the Geocoder's destruction that lookup's callback never
//   runs, even when its answer has already arrived and waits in the queue. A callback may
//   cancel other lookups or destroy the Geocoder.
// - The Http must outlive the Geocoder. Nothing here throws.
//
//   Geocoder geocoder(http, "https://example.org/search");
//   auto id = geocoder.lookUp("M1 1AE, UK", [](std::optional<GeoPoint> p) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geo/GeoPoint.h"
#include "engine/net/Http.h"

namespace engine {

using GeocodeId = std::uint64_t;
using GeocodeCallback = std::function<void(std::optional<GeoPoint>)>;

class Geocoder {
 public:
  // `searchAddress` is the service's search endpoint, e.g. "https://host/search"; the query is
  // appended as its query string ("&" joins it when the address already has one).
  Geocoder(Http& http, std::string searchAddress, HttpOptions options = defaultOptions());
  Geocoder(const Geocoder&) = delete;
  Geocoder& operator=(const Geocoder&) = delete;
  ~Geocoder();  // cancels every lookup in flight: none of their callbacks runs

  // Starts looking up `query` (free text: an address, a postcode).
  GeocodeId lookUp(const std::string& query, GeocodeCallback callback);
  // Forgets a lookup; harmless for a finished or unknown id.
  void cancel(GeocodeId id);
  void cancelAll();
  [[nodiscard]] std::size_t pending() const;

  // A lookup waits at most this long for its answer.
  static HttpOptions defaultOptions() { return HttpOptions{Ms{5000}, Ms{10000}, 1u << 20}; }

  // The address asked for `query`.
  [[nodiscard]] static std::string searchUrl(const std::string& searchAddress,
                                             std::string_view query);
  // The first place's coordinate in a reply body, as the contract above says.
  [[nodiscard]] static std::optional<GeoPoint> firstPlace(std::string_view body);

 private:
  struct Lookup {
    HttpRequestId request = 0;
    GeocodeCallback callback;
  };
  // Shared with the Http callbacks, which hold it weakly: a Geocoder that is gone, or a lookup
  // that is no longer listed, means the answer is dropped.
  struct State {
    std::map<GeocodeId, Lookup> lookups;
  };

  Http& http_;
  std::string searchAddress_;
  HttpOptions options_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  GeocodeId next_ = 1;
};

}  // namespace engine
