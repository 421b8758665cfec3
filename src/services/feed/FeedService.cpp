#include "services/feed/FeedService.h"

#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "services/feed/FeedAddress.h"
#include "services/feed/FeedAlerts.h"
#include "services/feed/StoryDecode.h"
#include "services/storage/RegionFlags.h"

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

FeedService::FeedService(engine::Engine& engine, FeedState& state, engine::Http& http,
                         engine::Reachability& reachability, std::string host,
                         std::function<void()> onFeedReady)
    : engine_(engine),
      state_(state),
      http_(http),
      reach_(reachability),
      host_(std::move(host)),
      onFeedReady_(std::move(onFeedReady)) {
  while (!host_.empty() && host_.back() == '/') host_.pop_back();
  resumeListener_ = engine_.runtime().addSystemListener([this](const std::string& name) {
    if (name == "applicationResume") getResumeInformation();
  });
}

FeedService::~FeedService() {
  engine_.runtime().removeSystemListener(resumeListener_);
  reach_.removeListener(listener_);
}

std::string FeedService::feedUrl() const {
  return host_ + feedPath(regionFlagsInEffect(engine_.files()).flags);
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
  state_.resumeActive = true;
  // Before the first feed has arrived the launch download is still under way; replacing its
  // listener would leave the app on the splash screen for good, so the refresh waits for it.
  if (!state_.infoArray) return;
  url_ = feedUrl();
  watchHost(true);
}

void FeedService::watchHost(bool resume) {
  // This call's listener replaces the service's earlier one; the host's probe is shared with the
  // news list, whose own listener stays.
  reach_.removeListener(listener_);
  notices_ = 0;
  const std::uint64_t generation = ++generation_;
  listener_ =
      reach_.addListener(host_, [this, generation, resume](const engine::ReachabilityNotice& n) {
        onNotice(generation, n.reachable, resume);
      });
}

void FeedService::stopListening(std::uint64_t listener) { reach_.removeListener(listener); }

void FeedService::onNotice(std::uint64_t generation, bool reachable, bool resume) {
  if (generation != generation_) return;
  const std::string url = url_;
  const std::uint64_t listener = listener_;
  // While the call waits for its reply, at most three notices are acted upon.
  if (++notices_ >= kMaxNotices) stopListening(listener);
  if (reachable) {
    sendRequest(url, resume, listener);
  } else if (!resume) {
    if (auto cached = loadCache()) {
      showCachedWithAlert(std::move(*cached), listener);
    } else {
      showRetryAlert(url, listener);
    }
  }
}

void FeedService::sendRequest(const std::string& url, bool resume, std::uint64_t listener) {
  http_.request("POST", url, "", {}, [this, url, resume, listener](const engine::HttpResult& r) {
    onReply(r, url, resume, listener);
  });
}

void FeedService::onReply(const engine::HttpResult& result, const std::string& url, bool resume,
                          std::uint64_t listener) {
  // The reply has arrived: later changes of the network are no news for this call (a drop would
  // show alert B over an open detail and rebuild the scene).
  stopListening(listener);
  engine_.native().setActivityIndicator(false);
  if (result.ok()) {
    FeedDecodeResult decoded = decodeStoryFeed(result.reply->body);
    if (decoded.good()) {
      noteCut(decoded, "the feed reply");
      state_.infoArray = std::move(decoded.feed);
      if (!engine::Files::writeAtomic(engine_.files().cachePath(kSavedFeedFile),
                                      result.reply->body)) {
        engine::consoleLine("WARNING: the feed could not be saved to savedInfo.json");
      }
      if (!resume) announceFeed();
      return;
    }
  }
  if (resume) return;  // the quiet refresh keeps everything as it was
  auto cached = loadCache();
  if (!result.ok()) {
    if (cached) {
      state_.infoArray = std::move(*cached);
      announceFeed();
    } else {
      showRetryAlert(url, listener);
    }
    return;
  }
  if (cached) {
    showCachedWithAlert(std::move(*cached), listener);
  } else {
    showRetryAlert(url, listener);
  }
}

void FeedService::showCachedWithAlert(StoryFeed cached, std::uint64_t listener) {
  state_.infoArray = std::move(cached);
  engine_.native().showAlert(kAlertTitle, kNothingFoundMessage, {kOkButton}, [this, listener](int) {
    stopListening(listener);
    announceFeed();
  });
}

void FeedService::showRetryAlert(const std::string& url, std::uint64_t listener) {
  // A retry goes straight to the same address, without asking about reachability.
  engine_.native().showAlert(kAlertTitle, kNoConnectionMessage, {kRetryButton},
                             [this, url, listener](int) { sendRequest(url, false, listener); });
}

void FeedService::announceFeed() {
  if (onFeedReady_) onFeedReady_();
}

}  // namespace brevio
