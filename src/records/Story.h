#pragma once
// One listing of the story feed and the feed document, as the app reads them.
// Every field may be absent in a reply; absence is kept apart from an empty value.

#include <optional>
#include <string>
#include <vector>

namespace brevio {

struct Story {
  std::optional<std::string> id;        // decimal digits; a JSON number is kept in its text form
  std::optional<std::string> category;  // "a", "c", "d", "e" or "f"
  std::optional<std::string> title;
  std::optional<std::string> text;
  std::optional<std::string> published_date;  // "YYYY-MM-DD 00:00:00"
  std::optional<std::string> expiry_date;
  std::optional<std::string> event_date;
  std::optional<std::string> regions;  // region numbers separated by non-digits
  std::optional<std::string> postcode;
  std::optional<std::string> contact_tel;
  std::optional<std::string> contact_url;
  std::optional<std::string> contact_email;
  std::optional<std::string> email;
  std::optional<std::string> payment_type;  // "1" paid, "2" unpaid (numbers kept as text)
  std::optional<std::string> name;
  std::optional<std::string> time;
  std::optional<std::string> date;
};

struct StoryFeed {
  // The JSON number `response`; absent when the reply had none or not a number.
  std::optional<double> response;
  std::vector<Story> result;
};

}  // namespace brevio
