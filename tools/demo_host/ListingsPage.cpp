// The listings page at "/": the page of the organisation's site that shows what the app's first
// screen shows, the categories with their counts, and then the stories themselves.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "demo_host/ListingOrder.h"
#include "demo_host/Responses.h"

namespace brevio::demo_host {

namespace {

using namespace std::chrono;

struct Category {
  std::string_view letter;
  std::string_view title;
};

// The five story categories in the app's menu order, with the app's menu titles.
constexpr std::array<Category, 5> kCategories{{
    {"a", "Funding, Commissions, Platforms & Calls For Artists"},
    {"c", "Workshops & Courses"},
    {"d", "Websites & Services"},
    {"e", "Jobs & Unpaid Opportunities"},
    {"f", "Rudovi Veza"},
}};

// Listed while its closing day (a course's event day) has not passed; no date never closes.
bool isCurrent(const engine::JsonObject& story, Date today) {
  const bool course = fieldText(story, "category") == "c";
  const auto due = storyDate(story, course ? "event_date" : "expiry_date");
  return !due || *due >= today;
}

// The app's Latest rule, so that the page's count is the one a first launch of the app shows:
// published this month from seven days before today on (the 1st at the earliest, later days
// too), or on the 24th to the 30th of the month before within the same year.
bool isLatest(const engine::JsonObject& story, Date today) {
  const auto published = storyDate(story, "published_date");
  if (!published || published->year() != today.year()) return false;
  const auto day = static_cast<int>(static_cast<unsigned>(published->day()));
  const auto month = static_cast<unsigned>(published->month());
  const auto thisMonth = static_cast<unsigned>(today.month());
  if (month == thisMonth) {
    return day >= std::max(1, static_cast<int>(static_cast<unsigned>(today.day())) - 7);
  }
  return month + 1 == thisMonth && day >= 24 && day <= 30;
}

std::string anchor(const engine::JsonObject& story) {
  return "story-" + htmlEscape(fieldText(story, "id").value_or(""));
}

std::string titleOf(const engine::JsonObject& story) {
  return fieldText(story, "title").value_or("No Title");
}

std::string datesLine(const engine::JsonObject& story) {
  std::string out;
  const auto add = [&](std::string_view label, std::string_view key) {
    const auto d = storyDate(story, key);
    if (!d) return;
    if (!out.empty()) out += " &middot; ";
    out += label;
    out += ' ';
    out += isoDate(*d);
  };
  add("Published", "published_date");
  add("Event date", "event_date");
  add("Closing date", "expiry_date");
  return out;
}

void appendStory(std::string& body, const engine::JsonObject& story) {
  body += "<article id=\"" + anchor(story) + "\">\n<h3>" + htmlEscape(titleOf(story)) + "</h3>\n";
  const auto text = fieldText(story, "text");
  if (text && *text != "none") body += "<p>" + htmlEscape(*text) + "</p>\n";
  const std::string dates = datesLine(story);
  if (!dates.empty()) body += "<p class=\"dates\">" + dates + "</p>\n";
  body += "</article>\n";
}

std::string menuEntry(std::string_view title, std::string_view target, std::size_t count) {
  std::string out = "<li>";
  if (!target.empty()) out += "<a href=\"#" + std::string(target) + "\">";
  out += htmlEscape(title);
  if (!target.empty()) out += "</a>";
  out += " (" + std::to_string(count) + ")</li>\n";
  return out;
}

}  // namespace

std::string listingsPage(const DemoData& data, Date today) {
  std::vector<engine::JsonObject> current;
  for (engine::JsonObject& story : storiesInListingOrder(data, today)) {
    if (isCurrent(story, today)) current.push_back(std::move(story));
  }
  std::vector<const engine::JsonObject*> latest;
  for (const engine::JsonObject& story : current) {
    if (isLatest(story, today)) latest.push_back(&story);
  }

  std::string body = "<h1>Velmora Brevio</h1>\n<p>Opportunities for artists.</p>\n<ul>\n";
  for (const Category& c : kCategories) {
    std::size_t n = 0;
    for (const engine::JsonObject& story : current) n += fieldText(story, "category") == c.letter;
    body += menuEntry(c.title, c.letter, n);
  }
  // A web page keeps no favourites.
  body += menuEntry("Favourites", "", 0);
  body += menuEntry("Latest Opportunities", "latest", latest.size());
  body += "</ul>\n";

  for (const Category& c : kCategories) {
    body +=
        "<section id=\"" + std::string(c.letter) + "\">\n<h2>" + htmlEscape(c.title) + "</h2>\n";
    for (const engine::JsonObject& story : current) {
      if (fieldText(story, "category") == c.letter) appendStory(body, story);
    }
    body += "</section>\n";
  }
  body += "<section id=\"latest\">\n<h2>Latest Opportunities</h2>\n<ul>\n";
  for (const engine::JsonObject* story : latest) {
    body +=
        "<li><a href=\"#" + anchor(*story) + "\">" + htmlEscape(titleOf(*story)) + "</a></li>\n";
  }
  body += "</ul>\n</section>";
  return htmlPage("Velmora Brevio", body);
}

}  // namespace brevio::demo_host
