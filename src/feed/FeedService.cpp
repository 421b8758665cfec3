#include "feed/FeedService.h"

#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "feed/FeedAddress.h"
#include "feed/FeedAlerts.h"
#include "feed/StoryDecode.h"
#include "storage/RegionFlags.h"

namespace brevio {

namespace {
// At most this many reachability notices of one call are acted upon.
constexpr int kMaxNotices = 3;

// A reply of more stories than were asked for is read up to the limit; the console says so.
void noteCut(const FeedDecodeResult& decoded, std::string_view what) {
  if (decoded.storiesLeftOut == 0) return;
  engine::consoleLine("WARNING: " + std::string(what) + " holds " +
                      std::to_string(decoded.feed.result.size() + decoded.storiesLeftOut) +
                      " stories; only the first " + std::to_string(decoded.feed.result.size()) +
                      " are read");
}
}  // namespace

FeedService::FeedService(engine::Engine& engine, SceneManager& mavrel, engine::Http& http,
                         engine::Reachability& reachability, std::string host, bool tablet)
    : engine_(engine),
      mavrel_(mavrel),
      http_(http),
      reach_(reachability),
      host_(std::move(host)),
      tablet_(tablet) {
  while (!host_.empty() && host_.back() == '/') host_.pop_back();
  resumeListener_ = engine_.runtime().addSystemListener([this](const std::string& name) {
    if (name == "applicationResume") getResumeInformation();
  });
}

FeedService::~FeedService() {
  engine_.runtime().removeSystemListener(resumeListener_);
  reach_.removeListener(host_);
  engine_.runtime().cancelTimer(openRetry_);
}

std::string FeedService::feedUrl() const {
  const RegionFlags flags = readRegionFlags(engine_.files()).value_or(RegionFlags::defaults());
  return host_ + feedPath(flags.flags);
}

std::optional<StoryFeed> FeedService::loadCache() const {
  auto body = engine::Files::read(engine_.files().cachePath(kSavedFeedFile));
  if (!body) return std::nullopt;
  FeedDecodeResult decoded = decodeStoryFeed(*body);
  // A file that is there but holds no list of stories cannot be shown: it counts as no cache.
  if (!decoded.isObject || !decoded.hasResultList) return std::nullopt;
  noteCut(decoded, kSavedFeedFile);
  return std::move(decoded.feed);
}

void FeedService::getAppInformation() {
  url_ = feedUrl();
  watchHost(false);
}

void FeedService::getResumeInformation() {
  mavrel_.resumeActive = true;
  // Before the first feed has arrived the launch download is still under way; replacing its
  // listener would leave the app on the splash screen for good, so the refresh waits for it.
  if (!mavrel_.infoArray) return;
  url_ = feedUrl();
  watchHost(true);
}

void FeedService::watchHost(bool resume) {
  // The host has one listener across the app: this call's replaces whatever is in place.
  reach_.removeListener(host_);
  notices_ = 0;
  const std::uint64_t generation = ++generation_;
  reach_.addListener(host_, [this, generation, resume](const engine::ReachabilityNotice& n) {
    onNotice(generation, n.reachable, resume);
  });
}

void FeedService::onNotice(std::uint64_t generation, bool reachable, bool resume) {
  if (generation != generation_) return;
  const std::string url = url_;
  if (reachable) {
    sendRequest(url, resume);
  } else if (!resume) {
    if (auto cached = loadCache()) {
      showCachedWithAlert(std::move(*cached));
    } else {
      showRetryAlert(url);
    }
  }
  if (++notices_ >= kMaxNotices) reach_.removeListener(host_);
}

void FeedService::sendRequest(const std::string& url, bool resume) {
  http_.request("POST", url, "", {},
                [this, url, resume](const engine::HttpResult& r) { onReply(r, url, resume); });
}

void FeedService::onReply(const engine::HttpResult& result, const std::string& url, bool resume) {
  engine_.native().setActivityIndicator(false);
  if (result.ok()) {
    FeedDecodeResult decoded = decodeStoryFeed(result.reply->body);
    if (decoded.good()) {
      noteCut(decoded, "the feed reply");
      mavrel_.infoArray = std::move(decoded.feed);
      if (!engine::Files::writeAtomic(engine_.files().cachePath(kSavedFeedFile),
                                      result.reply->body)) {
        engine::consoleLine("WARNING: the feed could not be saved to savedInfo.json");
      }
      if (!resume) openMainScene();
      return;
    }
  }
  if (resume) return;  // the quiet refresh keeps everything as it was
  auto cached = loadCache();
  if (!result.ok()) {
    if (cached) {
      mavrel_.infoArray = std::move(*cached);
      openMainScene();
    } else {
      showRetryAlert(url);
    }
    return;
  }
  if (cached) {
    showCachedWithAlert(std::move(*cached));
  } else {
    showRetryAlert(url);
  }
}

void FeedService::showCachedWithAlert(StoryFeed cached) {
  mavrel_.infoArray = std::move(cached);
  engine_.native().showAlert(kAlertTitle, kNothingFoundMessage, {kOkButton},
                             [this](int) { openMainScene(); });
}

void FeedService::showRetryAlert(const std::string& url) {
  // A retry goes straight to the same address, without asking about reachability.
  engine_.native().showAlert(kAlertTitle, kNoConnectionMessage, {kRetryButton},
                             [this, url](int) { sendRequest(url, false); });
}

void FeedService::openMainScene() {
  // A quick reply can come while the splash scene's own change is still running, and the scene
  // manager drops a change asked for during another; this one waits for it to end.
  if (mavrel_.busy()) {
    engine_.runtime().cancelTimer(openRetry_);
    openRetry_ = engine_.runtime().setTimeout(engine::Ms{50}, [this] { openMainScene(); });
    return;
  }
  mavrel_.changeScene(tablet_ ? "titlepageiPad" : "titlepage", "fade");
}

}  // namespace brevio
