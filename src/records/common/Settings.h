#pragma once
// The addresses and texts that Brevio reaches or shows and that the maker may change, read from a
// TOML file (config/brevio.toml). An address may name the maker's web host as "{host}"; the
// host given on the command line then replaces it in every such address.
//
// The Facebook access token is a secret: it is never written to the console or an error text.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brevio {

// Where the map view opens: its centre and the span in degrees of latitude and of longitude.
struct MapPoint {
  double latitude = 0;
  double longitude = 0;
  double span = 0;
};

struct Settings {
  std::string host;  // maker.host: the maker's web host, "http://name[:port]"
  std::string
      storyPageBase;  // maker.story_page_base: a story's page is this + "/brevio/post/" + id
  std::string newsFeedAddress;  // maker.news_feed: the RSS news, path /quenwick/rss
  std::string postFormPage;     // maker.post_form: path /brevio/brevio-post.php
  std::string surveyPage;       // maker.survey_page: the feedback survey
  std::string makerWebAddress;  // maker.web_address: a domain name, shown as "Latest from ..."
  std::array<std::string, 3> aboutParagraphs;      // about.paragraphs
  std::string facebookAppId;                       // facebook.app_id
  std::string facebookGraphHost;                   // facebook.graph_host
  std::optional<std::string> facebookAccessToken;  // facebook.access_token; absent: no log-in
  std::string twitterIntentPage;                   // twitter.intent_page: path /intent/tweet
  MapPoint mapOpeningPoint;                        // map.latitude, map.longitude, map.span
  std::string geocoderAddress;      // map.geocoder: Nominatim-style search, "?q=...&format=json"
  std::string defaultEmailAddress;  // email.default_address: the e-mail table's default row
};

struct SettingsResult {
  std::optional<Settings> settings;
  std::string error;  // names the file and the key at fault, when settings is absent

  [[nodiscard]] bool ok() const { return settings.has_value(); }
};

// The settings file that ships with the project.
[[nodiscard]] std::filesystem::path defaultSettingsFile();

// Reads `file`; `hostOverride` (from --host) replaces maker.host and so "{host}" everywhere.
[[nodiscard]] SettingsResult loadSettings(const std::filesystem::path& file,
                                          const std::optional<std::string>& hostOverride = {});

// The same from TOML text; `sourceName` opens every error message.
[[nodiscard]] SettingsResult parseSettings(std::string_view toml, std::string_view sourceName,
                                           const std::optional<std::string>& hostOverride = {});

// "http://name[:port]" (or https) without a trailing slash and with the scheme in lower case, or
// nullopt when `host` is not such an address.
[[nodiscard]] std::optional<std::string> normalizedHost(std::string_view host);

}  // namespace brevio
