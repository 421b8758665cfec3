#pragma once
// The story feed service: downloads the listings for the chosen regions from the maker's web
// host, keeps the last good reply in savedInfo.json, falls back to it with the feed alerts, and
// announces when a feed is there to show (the app opens the main scene then). A quiet refresh runs
// whenever the app resumes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "services/feed/FeedState.h"

namespace brevio {

inline constexpr const char* kSavedFeedFile = "savedInfo.json";

class FeedService {
 public:
  // `host` is the maker's web host ("http://127.0.0.1:8080"). The feed goes into `state`;
  // `onFeedReady` runs each time a download has left a feed there to show.
  FeedService(engine::Engine& engine, FeedState& state, engine::Http& http,
              engine::Reachability& reachability, std::string host,
              std::function<void()> onFeedReady);
  FeedService(const FeedService&) = delete;
  FeedService& operator=(const FeedService&) = delete;
  ~FeedService();

  // Downloads the feed, falls back to the cache, reports problems in alerts and finally
  // announces the feed.
  void getAppInformation();
  // The quiet refresh: raises the resume flag and replaces the feed on a good reply only.
  void getResumeInformation();

  // The cached feed, when savedInfo.json holds a decodable feed with a list of stories.
  [[nodiscard]] std::optional<StoryFeed> loadCache() const;
  [[nodiscard]] const std::string& host() const { return host_; }
  // The address of this call's feed request, built from the region flags.
  [[nodiscard]] std::string feedUrl() const;

 private:
  // `listener` below is the reachability listener of the call a step belongs to: a call stops
  // listening once its reply has arrived or it has opened the main scene, and removes only its
  // own listener, never one that a later call (or the news list) has put in its place.
  void watchHost(bool resume);
  void onNotice(std::uint64_t generation, bool reachable, bool resume);
  void sendRequest(const std::string& url, bool resume, std::uint64_t listener);
  void onReply(const engine::HttpResult& result, const std::string& url, bool resume,
               std::uint64_t listener);
  void announceFeed();
  void showRetryAlert(const std::string& url, std::uint64_t listener);
  void showCachedWithAlert(StoryFeed cached, std::uint64_t listener);
  void stopListening(std::uint64_t listener);

  engine::Engine& engine_;
  FeedState& state_;
  engine::Http& http_;
  engine::Reachability& reach_;
  std::string host_;
  std::function<void()> onFeedReady_;
  std::string url_;               // this call's address
  std::uint64_t generation_ = 0;  // a later call's listener silences an earlier one's notices
  engine::ReachabilityListenerId listener_ = 0;  // this service's own listener on the host
  int notices_ = 0;
  engine::ListenerId resumeListener_ = 0;
};

}  // namespace brevio
