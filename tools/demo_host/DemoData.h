#pragma once
// The demo host's data, read once at start from a folder (data/demo by default):
//   stories.json    a list of story objects in the feed's form, dates in the relative notation
//   news.json       a list of news items: title, link, description, pubDate, cdata
//   postcodes.json  a list of {postcode, lat, lon, place} for the postcode lookup

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "demo_host/RelativeDate.h"
#include "engine/json/JsonValue.h"

namespace brevio::demo_host {

struct NewsItem {
  std::optional<std::string> title;
  std::optional<std::string> link;         // "{host}" stands for the address the host is reached at
  std::optional<std::string> description;  // the maker's HTML, entities and all
  std::string pubDate;                     // relative notation
  bool cdata = false;  // whether the description goes out as CDATA or as escaped text
};

struct Postcode {
  std::string postcode;
  double lat = 0;
  double lon = 0;
  std::string place;
};

struct DemoData {
  std::vector<engine::JsonObject> stories;
  std::vector<NewsItem> news;
  std::vector<Postcode> postcodes;
};

struct DemoDataResult {
  std::optional<DemoData> data;
  std::string error;  // names the file at fault
};

[[nodiscard]] DemoDataResult loadDemoData(const std::filesystem::path& folder);

// The story fields that hold dates; their relative notation is resolved when served.
[[nodiscard]] bool isDateField(std::string_view key);

// The story with its dates resolved against `today`, in the feed's form.
[[nodiscard]] engine::JsonObject resolveStory(const engine::JsonObject& story, Date today);

// The text of a story field as the feed gives it (a number in its shortest form), if any.
[[nodiscard]] std::optional<std::string> fieldText(const engine::JsonObject& story,
                                                   std::string_view key);

// Every run of digits in `text`, as numbers: "1,5" and "1 and 5" both give {1, 5}.
[[nodiscard]] std::vector<int> regionNumbers(std::string_view text);

}  // namespace brevio::demo_host
