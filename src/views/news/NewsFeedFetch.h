#pragma once
// Getting the news feed for a news list, the same on both device classes: the reachability
// listener on the maker's web host (at most three notices), the GET of the news address, the
// cached copy `storedRSS.rss` and the "RSS" alert.
//
// A download goes into a file of its own in the caches folder and replaces the cached copy only
// when it arrived whole with a 2xx status and the RSS reader finds a channel in it, so a cut
// transfer, an error page or a captive portal's login page never costs the copy that offline
// reading needs. The replacement is a rename: a reader sees the old copy or the new one.
//
// Rows go to the list that asked through `NewsDelivery`, which the caller guards (a list that
// is no longer shown drops them). Downloads finish and replace the cache even when the fetcher
// is gone by then.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/net/Reachability.h"
#include "records/news/RssFeed.h"
#include "views/navigation/Direction.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

inline constexpr std::string_view kNewsCacheFile = "storedRSS.rss";
inline constexpr std::string_view kNewsAlertTitle = "RSS";
inline constexpr std::string_view kNewsAlertMessage = "Feed temporarily unavaialble.";
inline constexpr std::string_view kNewsAlertButton = "OK";
inline constexpr std::string_view kNewsAvailableLine =
    "calling processRSSFeed because the feed is avaialble";
// Reachability notices one opening of the news list acts upon.
inline constexpr int kNewsMaxNotices = 3;
// The news list reads no more than the first items of a feed: a feed of hundreds of thousands
// of tiny items would otherwise cost hundreds of megabytes of records nobody scrolls to.
inline constexpr std::size_t kNewsMaxItems = 1000;

// What reading a feed file gives a news list.
struct NewsRead {
  enum class Kind {
    items,      // a feed with at least one item
    noItems,    // read, or refused by the readers, or without items: "Loading..." stays
    unreadable  // no file, or one that cannot be read: the "RSS" alert
  };
  Kind kind = Kind::unreadable;
  std::vector<RssItem> items;
};

// The feed in `file` when it is one to keep as the cached copy: it parses, and the root's first
// child, which the RSS reader takes for the channel, is a `channel` element; else nullopt.
[[nodiscard]] std::optional<RssFeed> newsFeedOf(const std::filesystem::path& file);

// Reads `file` as the news list does.
[[nodiscard]] NewsRead readNewsFile(const std::filesystem::path& file);

// Receives the items of a feed that was read for the list that asked.
using NewsDelivery = std::function<void(std::vector<RssItem>)>;

// Where a news download lands before it is checked and renamed over the cached copy: a name of
// its own for each download (they can overlap), and one of the caches folder's temporary names,
// so that a run killed between the download's rename and this one leaves nothing that the next
// start does not remove.
[[nodiscard]] std::filesystem::path newsLandingPath(const engine::Files& files);

class NewsFeedFetch {
 public:
  explicit NewsFeedFetch(const ViewContext& context);
  NewsFeedFetch(const NewsFeedFetch&) = delete;
  NewsFeedFetch& operator=(const NewsFeedFetch&) = delete;
  ~NewsFeedFetch();  // removes its listener; downloads in flight still replace the cache

  // Gets the feed for a list opened from its parent page: replaces this fetcher's listener (the
  // story feed's own listener on the host stays), then downloads on each reachable notice and
  // reads the cached copy on each unreachable one; at once when there are no reachability
  // probes. Items go to `deliver`; an unavailable feed shows the "RSS" alert.
  void fetch(NewsDelivery deliver);
  // Reads the cached copy for a list coming back from an article: items go to `deliver`; without
  // a readable cached copy the "RSS" alert shows.
  void readCache(const NewsDelivery& deliver) const;
  // What a news list does as it is built: coming back from an article (`direction` Left) it reads
  // the cached copy, else it fetches.
  void load(Direction direction, NewsDelivery deliver) {
    if (direction == Direction::Left) {
      readCache(deliver);
    } else {
      fetch(std::move(deliver));
    }
  }

  // Whether this fetcher's listener is installed (for tests).
  [[nodiscard]] bool listening() const;

 private:
  void onNotice(std::uint64_t generation, bool reachable);
  void download(const NewsDelivery& deliver) const;

  const ViewContext& context_;
  engine::ReachabilityListenerId listener_ = 0;
  std::uint64_t generation_ = 0;
  int notices_ = 0;
  NewsDelivery deliver_;
};

}  // namespace brevio
