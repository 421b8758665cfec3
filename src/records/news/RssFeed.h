#pragma once
// The RSS reader of the news feed: reads an RSS 2.0 document with the XML reader and returns the
// channel's fields and its items. Every value is text as the XML reader decodes it; a field whose
// element is missing (or whose last element holds no text) is absent.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/files/Files.h"
#include "engine/xml/XmlDocument.h"

namespace brevio {

// The channel's syndication hints ("sy:updateFrequency", "sy:updatePeriod").
struct RssSy {
  std::optional<std::string> updateFrequency;
  std::optional<std::string> updatePeriod;
  friend bool operator==(const RssSy&, const RssSy&) = default;
};

// One news item as the reader returns it. An item read from a document is a handle to its
// element, sharing the document, and reads its fields from there when asked: a feed of a million
// items costs some tens of bytes per item beside the document, not copies of all its texts. An
// item made by hand holds the texts it was given.
class RssItem {
 public:
  // The texts of an item made by hand.
  struct Texts {
    std::optional<std::string> title;
    std::optional<std::string> link;
    std::optional<std::string> pubDate;
    std::optional<std::string> description;
    std::optional<std::string> author;
    std::optional<std::string> comments;
    std::optional<std::string> source;
    std::optional<std::string> guid;
    std::optional<std::string> dc_creator;       // "dc:creator"
    std::optional<std::string> content_encoded;  // "content:encoded"
    std::vector<XmlTable> enclosures;
    XmlTable thumbnail;
  };

  RssItem() = default;  // every field absent
  explicit RssItem(Texts texts);
  // The item of `element`, which lies in `document`.
  RssItem(std::shared_ptr<const XmlDocument> document, XmlNode element);

  // Each field is the text of the item's last child element of its name (absent when there is
  // none, or when that element holds no text).
  [[nodiscard]] std::optional<std::string> title() const;
  [[nodiscard]] std::optional<std::string> link() const;
  [[nodiscard]] std::optional<std::string> pubDate() const;
  [[nodiscard]] std::optional<std::string> description() const;
  [[nodiscard]] std::optional<std::string> author() const;
  [[nodiscard]] std::optional<std::string> comments() const;
  [[nodiscard]] std::optional<std::string> source() const;
  [[nodiscard]] std::optional<std::string> guid() const;
  [[nodiscard]] std::optional<std::string> dc_creator() const;       // "dc:creator"
  [[nodiscard]] std::optional<std::string> content_encoded() const;  // "content:encoded"
  // Each "enclosure" element's attributes, in order.
  [[nodiscard]] std::vector<XmlTable> enclosures() const;
  // The attributes of the last "media:thumbnail" or "image"; empty without one.
  [[nodiscard]] XmlTable thumbnail() const;

  friend bool operator==(const RssItem& a, const RssItem& b);

 private:
  [[nodiscard]] std::optional<std::string> text(std::string_view name,
                                                std::optional<std::string> Texts::*field) const;

  std::shared_ptr<const void> owner_;  // the document of `element_`, or `texts_`
  const Texts* texts_ = nullptr;
  std::optional<XmlNode> element_;
};

// The feed record: the channel's fields and its items in document order.
struct RssFeed {
  std::optional<std::string> title;
  std::optional<std::string> link;
  std::optional<std::string> description;
  std::optional<std::string> lastBuildDate;
  std::optional<std::string> language;
  std::optional<std::string> generator;
  std::optional<std::string> pubDate;
  std::optional<std::string> ttl;
  std::optional<std::string> managingEditor;
  std::optional<std::string> webMaster;
  std::optional<std::string> image;
  std::optional<std::string> rating;
  RssSy sy;
  std::vector<RssItem> items;
  std::size_t itemsLeftOut = 0;  // items past the reader's limit, counted but not read
  friend bool operator==(const RssFeed&, const RssFeed&) = default;
};

// Why there is no feed record, apart from the XML reader's error.
enum class FeedMissing {
  unreadable,  // the file cannot be opened or read
  noChannel,   // the document has no element, or its root element has no child
};

// What reading a feed gives: the record, why there is none, or the XML reader's error unchanged.
using FeedResult = std::variant<RssFeed, FeedMissing, XmlError>;

namespace rss {

// No limit on the items read.
inline constexpr std::size_t kEveryItem = static_cast<std::size_t>(-1);

// Reads the feed in `file` (the news list passes the caches folder's "storedRSS.rss"), its first
// `maxItems` items only: the rest are counted in itemsLeftOut.
[[nodiscard]] FeedResult feed(const std::filesystem::path& file,
                              std::size_t maxItems = kEveryItem);
// Reads the feed `fileName` of the caches folder of `files`.
[[nodiscard]] FeedResult feed(const engine::Files& files, std::string_view fileName = "index.rss");

// The feed record of a parsed document, its first `maxItems` items, which share the document;
// nullopt when it has no channel.
[[nodiscard]] std::optional<RssFeed> feedFromDocument(std::shared_ptr<const XmlDocument> document,
                                                      std::size_t maxItems = kEveryItem);

}  // namespace rss

}  // namespace brevio
