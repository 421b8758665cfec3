#include <string>

#include "demo_host/Responses.h"

namespace brevio::demo_host {

std::string htmlPage(std::string_view title, std::string_view body) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en-GB\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
  out += htmlEscape(title);
  out +=
      "</title><style>body{font-family:sans-serif;margin:1em;max-width:40em}"
      "label{display:block;margin-top:.6em}input,select,textarea{width:100%}"
      ".dates{color:#555;font-size:.9em}</style>"
      "</head><body>\n";
  out += body;
  out += "\n</body></html>\n";
  return out;
}

namespace {

// Markup escaping; pages also escape quotes, RSS text keeps them as they are.
std::string escapeMarkup(std::string_view text, bool quotes) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += quotes ? "&quot;" : "\"";
        break;
      case '\'':
        out += quotes ? "&#39;" : "'";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string xmlEscape(std::string_view text) { return escapeMarkup(text, false); }

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
  return s;
}

}  // namespace

std::string htmlEscape(std::string_view text) { return escapeMarkup(text, true); }

std::optional<std::string> storyPage(const DemoData& data, std::string_view id, Date today) {
  for (const engine::JsonObject& raw : data.stories) {
    if (fieldText(raw, "id") != id) continue;
    const engine::JsonObject story = resolveStory(raw, today);
    const std::string title = fieldText(story, "title").value_or("No Title");
    std::string body = "<h1>" + htmlEscape(title) + "</h1>\n";
    if (const auto text = fieldText(story, "text")) body += "<p>" + htmlEscape(*text) + "</p>\n";
    if (const auto expiry = fieldText(story, "expiry_date")) {
      body += "<p>Closing date: " + htmlEscape(expiry->substr(0, 10)) + "</p>\n";
    }
    if (const auto url = fieldText(story, "contact_url")) {
      body += "<p>More: " + htmlEscape(*url) + "</p>\n";
    }
    body += "<p><small>Posted on Velmora Brevio, story " + htmlEscape(id) + ".</small></p>";
    return htmlPage(title, body);
  }
  return std::nullopt;
}

std::optional<std::string> newsPage(const DemoData& data, std::size_t number) {
  if (number < 1 || number > data.news.size()) return std::nullopt;
  const NewsItem& item = data.news[number - 1];
  const std::string title = item.title.value_or("Velmora news");
  // The description is the maker's own HTML and goes out as written.
  return htmlPage(title, "<h1>" + htmlEscape(title) + "</h1>\n" + item.description.value_or(""));
}

std::string rssDocument(const DemoData& data, std::string_view base, Date today) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\">\n<channel>\n"
      "<title>Velmora News</title>\n<link>";
  out += xmlEscape(base);
  out +=
      "/quenwick/</link>\n<description>News from Velmora, the arts development agency."
      "</description>\n<language>en-gb</language>\n<lastBuildDate>";
  out += rssDate(today);
  out +=
      "</lastBuildDate>\n<generator>brevio-demo-host</generator>\n"
      "<sy:updatePeriod>daily</sy:updatePeriod>\n<sy:updateFrequency>1</sy:updateFrequency>\n";
  for (std::size_t i = 0; i < data.news.size(); ++i) {
    const NewsItem& item = data.news[i];
    out += "<item>\n";
    if (item.title) out += "<title>" + xmlEscape(*item.title) + "</title>\n";
    if (item.link) {
      const std::string link = replaceAll(*item.link, "{host}", base);
      out += "<link>" + xmlEscape(link) + "</link>\n";
      out += "<guid>" + xmlEscape(link) + "</guid>\n";
    }
    const Date when = resolveRelativeDate(item.pubDate, today).value_or(today);
    out += "<pubDate>" + rssDate(when) + "</pubDate>\n<dc:creator>Velmora</dc:creator>\n";
    if (item.description) {
      if (item.cdata) {
        // "]]>" cannot stand inside a CDATA section; split it across two.
        out += "<description><![CDATA[" + replaceAll(*item.description, "]]>", "]]]]><![CDATA[>") +
               "]]></description>\n";
      } else {
        out += "<description>" + xmlEscape(*item.description) + "</description>\n";
      }
    }
    out += "</item>\n";
  }
  out += "</channel>\n</rss>\n";
  return out;
}

std::string postFormPage() {
  return htmlPage("Post a listing",
                  "<h1>Post a listing</h1>\n"
                  "<p>Tell artists about your opportunity. Listings are checked by the Velmora "
                  "team before they appear in Brevio.</p>\n"
                  "<form method=\"post\" action=\"/brevio/brevio-post.php\">\n"
                  "<label>Title <input name=\"title\" required></label>\n"
                  "<label>Category <select name=\"category\">"
                  "<option value=\"a\">Funding, Commissions, Platforms &amp; Calls For Artists"
                  "</option><option value=\"c\">Workshops &amp; Courses</option>"
                  "<option value=\"d\">Websites &amp; Services</option>"
                  "<option value=\"e\">Jobs &amp; Unpaid Opportunities</option>"
                  "<option value=\"f\">Rudovi Veza</option></select></label>\n"
                  "<label>Details <textarea name=\"text\" rows=\"6\"></textarea></label>\n"
                  "<label>Closing date <input name=\"expiry_date\" type=\"date\"></label>\n"
                  "<label>Contact e-mail <input name=\"contact_email\" type=\"email\"></label>\n"
                  "<p><button type=\"submit\">Send listing</button></p>\n</form>");
}

std::string postThanksPage(std::string_view title) {
  const std::string shown =
      title.empty() ? std::string("your listing") : "\"" + std::string(title) + "\"";
  return htmlPage("Thank you", "<h1>Thank you</h1>\n<p>We have received " + htmlEscape(shown) +
                                   ". The demo host keeps nothing: this is where the maker's team "
                                   "would check it before it goes live.</p>");
}

std::string surveyPage() {
  return htmlPage("Brevio feedback",
                  "<h1>Have some feedback?</h1>\n<p>Tell us how Brevio works for you.</p>\n"
                  "<form method=\"get\" action=\"/survey\">\n"
                  "<label>How useful is Brevio? <select name=\"useful\"><option>Very</option>"
                  "<option>Somewhat</option><option>Not yet</option></select></label>\n"
                  "<label>What should we add? <textarea name=\"ideas\" rows=\"4\"></textarea>"
                  "</label>\n<p><button type=\"submit\">Send</button></p>\n</form>");
}

std::string notFoundPage(std::string_view what) {
  return htmlPage("Not found", "<h1>Not found</h1>\n<p>" + htmlEscape(what) + "</p>");
}

}  // namespace brevio::demo_host
