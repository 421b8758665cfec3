#pragma once
// The benchmarks' 10 MB RSS document: every item of the real-world fixtures that the app's
// reader, pugixml and libxml2 all accept in a plain channel, repeated in turn.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/files/Files.h"
#include "engine/xml/XmlParser.h"

#ifdef BREVIO_HAVE_PUGIXML
#include <pugixml.hpp>
#endif
#ifdef BREVIO_HAVE_LIBXML2
#include <libxml/parser.h>
#include <libxml/tree.h>
#endif

namespace bench {

namespace fs = std::filesystem;

inline constexpr std::size_t kTargetBytes = 10 * 1024 * 1024;

inline const char* const kRssStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:content=\"http://purl.org/rss/1.0/modules/content/\""
    " xmlns:media=\"http://search.yahoo.com/mrss/\""
    " xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\""
    " xmlns:atom=\"http://www.w3.org/2005/Atom\""
    " xmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\">\n"
    "<channel><title>Bench</title><link>https://example.org/</link>"
    "<description>Real items repeated</description>\n";
inline const char* const kRssEnd = "</channel>\n</rss>\n";

inline bool parsesEverywhere(const std::string& doc) {
  if (!std::holds_alternative<brevio::XmlDocument>(brevio::newParser().ParseXmlText(doc))) {
    return false;
  }
#ifdef BREVIO_HAVE_PUGIXML
  pugi::xml_document p;
  if (!p.load_buffer(doc.data(), doc.size())) return false;
#endif
#ifdef BREVIO_HAVE_LIBXML2
  xmlDocPtr x = xmlReadMemory(doc.data(), static_cast<int>(doc.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!x) return false;
  xmlFreeDoc(x);
#endif
  return true;
}

// Every item of the real-world fixtures that all three readers accept in a plain channel.
inline std::vector<std::string> realItems() {
  std::vector<std::string> items;
  const fs::path dir = BREVIO_SOURCE_ROOT "/tests/records/news/data/real-rss";
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::Files::read(file);
    if (!text) continue;
    std::size_t at = 0;
    while ((at = text->find("<item>", at)) != std::string::npos) {
      const std::size_t end = text->find("</item>", at);
      if (end == std::string::npos) break;
      std::string item = text->substr(at, end + 7 - at);
      if (parsesEverywhere(kRssStart + item + kRssEnd)) items.push_back(std::move(item));
      at = end;
    }
  }
  if (items.empty()) {
    // Without the fixtures: one plain item, so the benchmark still runs.
    items.push_back(
        "<item><title>Open call &amp; residency</title><link>https://example.org/a</link>"
        "<description><![CDATA[<p>Deadline <b>soon</b></p>]]></description>"
        "<pubDate>Mon, 30 Sep 2002 11:00:00 GMT</pubDate><guid>https://example.org/a</guid>"
        "<enclosure url=\"https://example.org/a.mp3\" length=\"1\" type=\"audio/mpeg\"/></item>");
  }
  return items;
}

inline const std::string& document() {
  static const std::string doc = [] {
    const std::vector<std::string> items = realItems();
    std::string out = kRssStart;
    for (std::size_t i = 0; out.size() < kTargetBytes; ++i) {
      out += items[i % items.size()];
      out += '\n';
    }
    out += kRssEnd;
    return out;
  }();
  return doc;
}

}  // namespace bench
