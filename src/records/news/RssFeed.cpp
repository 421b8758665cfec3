#include "records/news/RssFeed.h"

#include <algorithm>
#include <string_view>

#include "engine/xml/XmlParser.h"

namespace brevio::rss {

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

RssItem readItem(const XmlNode& itemElement) {
  RssItem item;
  for (const XmlNode element : itemElement.child()) {
    const std::string_view name = element.name();
    if (name == "title") {
      take(item.title, element);
    } else if (name == "link") {
      take(item.link, element);
    } else if (name == "pubDate") {
      take(item.pubDate, element);
    } else if (name == "description") {
      take(item.description, element);
    } else if (name == "author") {
      take(item.author, element);
    } else if (name == "comments") {
      take(item.comments, element);
    } else if (name == "source") {
      take(item.source, element);
    } else if (name == "guid") {
      take(item.guid, element);
    } else if (name == "dc:creator") {
      take(item.dc_creator, element);
    } else if (name == "content:encoded") {
      take(item.content_encoded, element);
    } else if (name == "enclosure") {
      item.enclosures.push_back(element.propertyTable());
    } else if (name == "media:thumbnail" || name == "image") {
      item.thumbnail = element.propertyTable();
    }
  }
  return item;
}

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

std::optional<RssFeed> feedFromDocument(const XmlDocument& document, std::size_t maxItems) {
  const std::optional<XmlNode> root = document.root();
  if (!root) return std::nullopt;
  const std::optional<XmlNode> channel = root->firstChild();
  if (!channel) return std::nullopt;
  RssFeed feed;
  // Each record is large beside an item's markup (<item/> is 7 bytes): growing the list one by
  // one would hold up to three times the records while it copies them.
  std::size_t items = 0;
  for (const XmlNode element : channel->child()) items += element.name() == "item" ? 1 : 0;
  feed.items.reserve(std::min(items, maxItems));
  for (const XmlNode element : channel->child()) {
    const std::string_view name = element.name();
    if (name == "item") {
      if (feed.items.size() < maxItems) {
        feed.items.push_back(readItem(element));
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
  std::optional<RssFeed> record = feedFromDocument(std::get<XmlDocument>(*loaded), maxItems);
  if (!record) return FeedMissing::noChannel;
  return std::move(*record);
}

FeedResult feed(const engine::Files& files, std::string_view fileName) {
  return feed(files.cachePath(fileName));
}

}  // namespace brevio::rss
