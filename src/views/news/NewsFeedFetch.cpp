#include "views/news/NewsFeedFetch.h"

#include <memory>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "engine/xml/XmlParser.h"

namespace brevio {

namespace {

void showUnavailable(engine::Native& native) {
  native.showAlert(std::string(kNewsAlertTitle), std::string(kNewsAlertMessage),
                   {std::string(kNewsAlertButton)}, {});
}

NewsRead fromFeed(FeedResult result) {
  NewsRead read;
  if (auto* feed = std::get_if<RssFeed>(&result)) {
    if (feed->itemsLeftOut > 0) {
      engine::consoleLine("News: the feed holds " +
                          std::to_string(feed->items.size() + feed->itemsLeftOut) +
                          " items; the list shows the first " + std::to_string(feed->items.size()));
    }
    read.kind = feed->items.empty() ? NewsRead::Kind::noItems : NewsRead::Kind::items;
    read.items = std::move(feed->items);
  } else if (const auto* missing = std::get_if<FeedMissing>(&result);
             missing && *missing == FeedMissing::unreadable) {
    read.kind = NewsRead::Kind::unreadable;
  } else {
    read.kind = NewsRead::Kind::noItems;  // no channel, or tags that do not nest
  }
  return read;
}

// The end of a download: keeps it as the cached copy when it is a feed, else leaves the cached
// copy as it was. Needs nothing of the fetcher, which may be gone by now.
void finishDownload(const engine::HttpResult& result, const std::filesystem::path& landed,
                    const std::filesystem::path& cache, engine::Native& native,
                    const NewsDelivery& deliver) {
  const bool whole2xx = result.ok() && result.reply->status >= 200 && result.reply->status < 300 &&
                        result.reply->file;
  if (!whole2xx) {
    engine::Files::remove(landed);
    showUnavailable(native);
    return;
  }
  std::optional<RssFeed> parsed = newsFeedOf(landed);
  if (!parsed) {
    // An error page or a portal's login page with status 200: not news.
    engine::Files::remove(landed);
    showUnavailable(native);
    return;
  }
  std::error_code ec;
  std::filesystem::rename(landed, cache, ec);
  if (ec) {
    engine::Files::remove(landed);
    showUnavailable(native);
    return;
  }
  engine::consoleLine(kNewsAvailableLine);
  // What was just checked is what the cached copy now holds: it is read once.
  NewsRead read = fromFeed(std::move(*parsed));
  if (read.kind == NewsRead::Kind::items && deliver) deliver(std::move(read.items));
}

}  // namespace

std::optional<RssFeed> newsFeedOf(const std::filesystem::path& file) {
  std::optional<XmlResult> loaded = newParser().loadFile(file);
  if (!loaded || !std::holds_alternative<XmlDocument>(*loaded)) return std::nullopt;
  const auto document =
      std::make_shared<const XmlDocument>(std::get<XmlDocument>(std::move(*loaded)));
  const std::optional<XmlNode> root = document->root();
  const std::optional<XmlNode> channel = root ? root->firstChild() : std::nullopt;
  // The reader takes the root's first child for the channel whatever its name; a download is
  // kept only when that child is a channel indeed, so that an HTML page never replaces the news.
  if (!channel || channel->name() != "channel") return std::nullopt;
  return rss::feedFromDocument(document, kNewsMaxItems);
}

std::filesystem::path newsLandingPath(const engine::Files& files) {
  return engine::Files::temporaryBeside(files.cachePath(kNewsCacheFile));
}

NewsRead readNewsFile(const std::filesystem::path& file) {
  return fromFeed(rss::feed(file, kNewsMaxItems));
}

NewsFeedFetch::NewsFeedFetch(const ViewContext& context) : context_(context) {}

NewsFeedFetch::~NewsFeedFetch() {
  if (auto* reach = context_.reachability()) reach->removeListener(listener_);
}

bool NewsFeedFetch::listening() const {
  const auto* reach = context_.reachability();
  return reach && reach->hasListener(listener_);
}

void NewsFeedFetch::fetch(NewsDelivery deliver) {
  deliver_ = std::move(deliver);
  engine::Reachability* reach = context_.reachability();
  if (!reach) {
    download(deliver_);
    return;
  }
  // The news list's earlier listener goes; the story feed's, on the same host, stays.
  reach->removeListener(listener_);
  notices_ = 0;
  const std::uint64_t generation = ++generation_;
  listener_ = reach->addListener(context_.settings().host,
                                 [this, generation](const engine::ReachabilityNotice& n) {
                                   onNotice(generation, n.reachable);
                                 });
}

void NewsFeedFetch::onNotice(std::uint64_t generation, bool reachable) {
  if (generation != generation_) return;
  // A notice may open a new fetch through its delivery; this one's state is read first.
  const NewsDelivery deliver = deliver_;
  if (++notices_ >= kNewsMaxNotices) {
    if (auto* reach = context_.reachability()) reach->removeListener(listener_);
  }
  if (reachable) {
    download(deliver);
  } else {
    readCache(deliver);
  }
}

void NewsFeedFetch::readCache(const NewsDelivery& deliver) const {
  NewsRead read = readNewsFile(context_.engine().files().cachePath(kNewsCacheFile));
  switch (read.kind) {
    case NewsRead::Kind::items:
      if (deliver) deliver(std::move(read.items));
      return;
    case NewsRead::Kind::noItems:
      return;
    case NewsRead::Kind::unreadable:
      showUnavailable(context_.engine().native());
      return;
  }
}

void NewsFeedFetch::download(const NewsDelivery& deliver) const {
  const engine::Files& files = context_.engine().files();
  const std::filesystem::path landed = newsLandingPath(files);
  const std::filesystem::path cache = files.cachePath(kNewsCacheFile);
  engine::Native& native = context_.engine().native();
  context_.http().download(context_.settings().newsFeedAddress, landed,
                           [landed, cache, &native, deliver](const engine::HttpResult& r) {
                             finishDownload(r, landed, cache, native, deliver);
                           });
}

}  // namespace brevio
