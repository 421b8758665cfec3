#pragma once
// The bodies the demo host serves, as pure functions of the data and the day.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo_host/DemoData.h"

namespace brevio::demo_host {

// The story feed: {"response":1,"result":[...]} with the first `limit` matching stories in
// listing order (ListingOrder.h), or {"response":0,"result":[]} when none matches. With
// `regions`, a story matches when one of its region numbers is in the list; without, every
// story matches.
[[nodiscard]] std::string feedReply(const DemoData& data,
                                    const std::optional<std::vector<int>>& regions,
                                    std::size_t limit, Date today);

// A Nominatim-style list of places for a query such as "M1 1AE, UK": the demo postcode whose
// letters and digits match, or an empty list.
[[nodiscard]] std::string searchReply(const DemoData& data, std::string_view query);

// The RSS 2.0 news; `base` ("http://127.0.0.1:8080") replaces "{host}" in the items' links.
[[nodiscard]] std::string rssDocument(const DemoData& data, std::string_view base, Date today);

// The listings as a plain web page, what a user opens in a browser instead of the app: the seven
// menu entries with their counts, then every current story of each category in listing order
// with its title, text and dates, and the Latest Opportunities as links to them.
[[nodiscard]] std::string listingsPage(const DemoData& data, Date today);

// A story's web page, or nullopt when no story has that id.
[[nodiscard]] std::optional<std::string> storyPage(const DemoData& data, std::string_view id,
                                                   Date today);
// A news item's web page (items are numbered from 1 in feed order), or nullopt.
[[nodiscard]] std::optional<std::string> newsPage(const DemoData& data, std::size_t number);

[[nodiscard]] std::string postFormPage();
// The reply to a submitted form; `title` is what the user typed.
[[nodiscard]] std::string postThanksPage(std::string_view title);
[[nodiscard]] std::string surveyPage();
[[nodiscard]] std::string notFoundPage(std::string_view what);

// A whole HTML document with the host's style sheet around `body` (markup, already escaped).
[[nodiscard]] std::string htmlPage(std::string_view title, std::string_view body);

// `text` with HTML's special characters escaped.
[[nodiscard]] std::string htmlEscape(std::string_view text);

}  // namespace brevio::demo_host
