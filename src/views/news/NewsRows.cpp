#include "views/news/NewsRows.h"

#include <memory>
#include <optional>

#include "records/news/RssJson.h"
#include "rules/news/ArticleText.h"

namespace brevio {

std::optional<std::string> shownText(const std::optional<std::string>& field) {
  if (!field) return std::nullopt;
  return rss::validUtf8(trimmedSpace(*field));
}

std::optional<std::string> shownTitle(const std::optional<std::string>& title) {
  std::optional<std::string> shown = shownText(title);
  if (shown) shown = decodeTitleEntities(*shown);
  return shown;
}

std::vector<NewsRow> newsRows(const std::vector<RssItem>& items) {
  std::vector<NewsRow> rows;
  if (items.size() < 2) return rows;
  rows.reserve(items.size() - 1);
  for (std::size_t i = 1; i < items.size(); ++i) {
    const std::optional<std::string> title = shownTitle(items[i].title());
    rows.push_back(NewsRow{i, title ? *title : std::string(kNewsRowNoTitle)});
  }
  return rows;
}

namespace {

std::shared_ptr<DumpTable> tableOf(const XmlTable& attributes) {
  auto t = std::make_shared<DumpTable>();
  for (const auto& [key, value] : attributes) t->set(key, value);
  return t;
}

}  // namespace

DumpValue newsItemDump(const RssItem& item) {
  auto t = std::make_shared<DumpTable>();
  const auto field = [&](const char* key, const std::optional<std::string>& value) {
    if (value) t->set(key, *value);
  };
  field("title", item.title());
  field("link", item.link());
  field("pubDate", item.pubDate());
  field("description", item.description());
  field("author", item.author());
  field("comments", item.comments());
  field("source", item.source());
  field("guid", item.guid());
  field("dc:creator", item.dc_creator());
  field("content:encoded", item.content_encoded());
  if (const std::vector<XmlTable> enclosures = item.enclosures(); !enclosures.empty()) {
    auto list = std::make_shared<DumpTable>();
    for (std::size_t i = 0; i < enclosures.size(); ++i) {
      list->set(std::to_string(i + 1), tableOf(enclosures[i]));
    }
    t->set("enclosures", list);
  }
  if (const XmlTable thumbnail = item.thumbnail(); !thumbnail.empty()) {
    t->set("thumbnail", tableOf(thumbnail));
  }
  return t;
}

}  // namespace brevio
