#include "records/news/RssFeed.h"

#include <algorithm>
#include <string_view>

#include "engine/xml/XmlParser.h"

namespace brevio {

namespace {

// Sets `field` from the element: the last element of a name counts, even one without text.
void take(std::optional<std::string>& field, const XmlNode& element) {
  const std::optional<std::string_view> value = element.value();
  if (value) {
    field.emplace(*value);
  } else {
    field.reset();
  }
}

}  // namespace

RssItem::RssItem(Texts texts) {
  auto held = std::make_shared<const Texts>(std::move(texts));
  texts_ = held.get();
  owner_ = std::move(held);
}

RssItem::RssItem(std::shared_ptr<const XmlDocument> document, XmlNode element)
    : owner_(std::move(document)), element_(element) {}

std::optional<std::string> RssItem::text(std::string_view name,
                                         std::optional<std::string> Texts::*field) const {
  if (texts_ != nullptr) return texts_->*field;
  std::optional<std::string> value;
  if (!element_) return value;
  for (const XmlNode element : element_->child()) {
    if (element.name() == name) take(value, element);
  }
  return value;
}

std::optional<std::string> RssItem::title() const { return text("title", &Texts::title); }
std::optional<std::string> RssItem::link() const { return text("link", &Texts::link); }
std::optional<std::string> RssItem::pubDate() const { return text("pubDate", &Texts::pubDate); }
std::optional<std::string> RssItem::description() const {
  return text("description", &Texts::description);
}
std::optional<std::string> RssItem::author() const { return text("author", &Texts::author); }
std::optional<std::string> RssItem::comments() const { return text("comments", &Texts::comments); }
std::optional<std::string> RssItem::source() const { return text("source", &Texts::source); }
std::optional<std::string> RssItem::guid() const { return text("guid", &Texts::guid); }
std::optional<std::string> RssItem::dc_creator() const {
  return text("dc:creator", &Texts::dc_creator);
}
std::optional<std::string> RssItem::content_encoded() const {
  return text("content:encoded", &Texts::content_encoded);
}

std::vector<XmlTable> RssItem::enclosures() const {
  if (texts_ != nullptr) return texts_->enclosures;
  std::vector<XmlTable> tables;
  if (!element_) return tables;
  for (const XmlNode element : element_->child()) {
    if (element.name() == "enclosure") tables.push_back(element.propertyTable());
  }
  return tables;
}

XmlTable RssItem::thumbnail() const {
  if (texts_ != nullptr) return texts_->thumbnail;
  XmlTable table;
  if (!element_) return table;
  for (const XmlNode element : element_->child()) {
    const std::string_view name = element.name();
    if (name == "media:thumbnail" || name == "image") table = element.propertyTable();
  }
  return table;
}

bool operator==(const RssItem& a, const RssItem& b) {
  return a.title() == b.title() && a.link() == b.link() && a.pubDate() == b.pubDate() &&
         a.description() == b.description() && a.author() == b.author() &&
         a.comments() == b.comments() && a.source() == b.source() && a.guid() == b.guid() &&
         a.dc_creator() == b.dc_creator() && a.content_encoded() == b.content_encoded() &&
         a.enclosures() == b.enclosures() && a.thumbnail() == b.thumbnail();
}

namespace rss {

namespace {

// The channel field named `name`, or nullptr when no field has that name.
std::optional<std::string>* channelField(RssFeed& feed, std::string_view name) {
  struct Field {
    std::string_view name;
    std::optional<std::string> RssFeed::*member;
  };
  static constexpr Field kFields[] = {
      {"title", &RssFeed::title},
      {"link", &RssFeed::link},
      {"description", &RssFeed::description},
      {"lastBuildDate", &RssFeed::lastBuildDate},
      {"language", &RssFeed::language},
      {"generator", &RssFeed::generator},
      {"pubDate", &RssFeed::pubDate},
      {"ttl", &RssFeed::ttl},
      {"managingEditor", &RssFeed::managingEditor},
      {"webMaster", &RssFeed::webMaster},
      {"image", &RssFeed::image},
      {"rating", &RssFeed::rating},
  };
  for (const Field& f : kFields) {
    if (f.name == name) return &(feed.*f.member);
  }
  return nullptr;
}

}  // namespace

std::optional<RssFeed> feedFromDocument(std::shared_ptr<const XmlDocument> document,
                                        std::size_t maxItems) {
  const std::optional<XmlNode> root = document->root();
  if (!root) return std::nullopt;
  const std::optional<XmlNode> channel = root->firstChild();
  if (!channel) return std::nullopt;
  RssFeed feed;
  // Growing the list one by one would hold up to three times the records while it copies them,
  // which beside an item's markup (<item/> is 7 bytes) is not little.
  std::size_t items = 0;
  for (const XmlNode element : channel->child()) items += element.name() == "item" ? 1 : 0;
  feed.items.reserve(std::min(items, maxItems));
  for (const XmlNode element : channel->child()) {
    const std::string_view name = element.name();
    if (name == "item") {
      if (feed.items.size() < maxItems) {
        feed.items.emplace_back(document, element);
      } else {
        ++feed.itemsLeftOut;
      }
    } else if (name == "sy:updateFrequency") {
      take(feed.sy.updateFrequency, element);
    } else if (name == "sy:updatePeriod") {
      take(feed.sy.updatePeriod, element);
    } else if (std::optional<std::string>* field = channelField(feed, name)) {
      take(*field, element);
    }
  }
  return feed;
}

FeedResult feed(const std::filesystem::path& file, std::size_t maxItems) {
  std::optional<XmlResult> loaded = newParser().loadFile(file);
  if (!loaded) return FeedMissing::unreadable;
  if (const XmlError* error = std::get_if<XmlError>(&*loaded)) return *error;
  std::optional<RssFeed> record = feedFromDocument(
      std::make_shared<const XmlDocument>(std::get<XmlDocument>(std::move(*loaded))), maxItems);
  if (!record) return FeedMissing::noChannel;
  return std::move(*record);
}

FeedResult feed(const engine::Files& files, std::string_view fileName) {
  return feed(files.cachePath(fileName));
}

}  // namespace rss

}  // namespace brevio
