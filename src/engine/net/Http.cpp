#include "engine/net/Http.h"

#include <algorithm>

#include "engine/net/HttpTransfers.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

Http::Http(Runtime& runtime, HttpOptions defaults)
    : Http(runtime, defaults, [](std::string& why) { return loadHttpTransfers(why); }) {}

Http::Http(Runtime& runtime, HttpOptions defaults, HttpTransfersLoader loader)
    : runtime_(runtime), defaults_(defaults), loader_(std::move(loader)) {
  runtime_.addIoSource(this);
}

Http::~Http() {
  runtime_.removeIoSource(this);
  callbacks_.clear();
  deadlines_.clear();
  transfers_.reset();
}

HttpRequestId Http::request(const std::string& method, const std::string& url, std::string body,
                            const HttpHeaders& headers, HttpCallback callback) {
  return request(method, url, std::move(body), headers, std::move(callback), defaults_);
}

HttpRequestId Http::request(const std::string& method, const std::string& url, std::string body,
                            const HttpHeaders& headers, HttpCallback callback,
                            const HttpOptions& options) {
  return start(HttpTransferRequest{method, url, std::move(body), headers, options, std::nullopt},
               std::move(callback));
}

HttpRequestId Http::download(const std::string& url, const fs::path& file, HttpCallback callback) {
  return download(url, file, std::move(callback), defaults_);
}

HttpRequestId Http::download(const std::string& url, const fs::path& file, HttpCallback callback,
                             const HttpOptions& options) {
  return start(HttpTransferRequest{"GET", url, {}, {}, options, file}, std::move(callback));
}

HttpRequestId Http::start(HttpTransferRequest request, HttpCallback callback) {
  const HttpRequestId id = nextId_++;
  // On the manual clock the limits are kept here, in engine time; libcurl gets none.
  const bool engineLimits = runtime_.clockKind() == ClockKind::Manual;
  const HttpOptions limits = request.options;
  if (engineLimits) {
    request.options.connectTimeout = Ms{0};
    request.options.totalTimeout = Ms{0};
  }
  std::string refusal;
  if (!transfers_) {
    std::string why;
    transfers_ = loader_ ? loader_(why) : nullptr;
    if (!transfers_) refusal = why.empty() ? "the network layer could not be loaded" : why;
  }
  if (transfers_) refusal = transfers_->start(id, std::move(request));
  if (!refusal.empty()) {
    runtime_.post([cb = std::move(callback), refusal] {
      if (cb) cb(HttpResult{std::nullopt, refusal});
    });
    return id;
  }
  callbacks_.emplace(id, std::move(callback));
  if (engineLimits) {
    const Ms now = runtime_.now();
    deadlines_.emplace(id, Deadline{now + limits.connectTimeout, now + limits.totalTimeout,
                                    limits.connectTimeout, limits.totalTimeout});
  }
  lastMoved_ = std::chrono::steady_clock::now();
  stalled_ = false;
  // Start connecting now, so that the first poll already finds work under way.
  perform();
  return id;
}

void Http::cancel(HttpRequestId id) {
  if (callbacks_.erase(id) == 0) return;
  deadlines_.erase(id);
  transfers_->cancel(id);
}

void Http::deliver(HttpRequestId id, HttpResult result) {
  const auto it = callbacks_.find(id);
  if (it == callbacks_.end()) return;
  HttpCallback cb = std::move(it->second);
  callbacks_.erase(it);
  deadlines_.erase(id);
  lastMoved_ = std::chrono::steady_clock::now();
  stalled_ = false;
  runtime_.post([cb = std::move(cb), result = std::move(result)] {
    if (cb) cb(result);
  });
}

void Http::perform() {
  for (HttpFinished& done : transfers_->perform()) deliver(done.id, std::move(done.result));
}

void Http::expire() {
  const Ms now = runtime_.now();
  std::vector<std::pair<HttpRequestId, std::string>> late;
  for (const auto& [id, d] : deadlines_) {
    // A limit of 0 is none, as it is for libcurl.
    if (d.totalLimit > Ms{0} && now >= d.totalBy) {
      late.emplace_back(id, "Timeout was reached: the transfer was not done within " +
                                std::to_string(d.totalLimit.count()) + " ms");
    } else if (d.connectLimit > Ms{0} && now >= d.connectBy && !transfers_->connected(id)) {
      late.emplace_back(id, "Timeout was reached: no connection within " +
                                std::to_string(d.connectLimit.count()) + " ms");
    }
  }
  for (auto& [id, why] : late) {
    transfers_->cancel(id);
    deliver(id, HttpResult{std::nullopt, std::move(why)});
  }
}

void Http::poll() {
  if (callbacks_.empty()) return;
  perform();
  expire();
}

void Http::drain() {
  using Clock = std::chrono::steady_clock;
  if (runtime_.clockKind() != ClockKind::Manual) {
    // libcurl keeps the limits in real time, so this ends.
    while (!callbacks_.empty()) {
      perform();
      if (callbacks_.empty()) break;
      transfers_->wait(50);
    }
    return;
  }
  if (callbacks_.empty()) return;
  perform();
  expire();
  // Transfers that went silent earlier get one short wait to move again; a peer that answers
  // in it is drained in full.
  if (!callbacks_.empty() && Clock::now() - lastMoved_ >= kDrainGrace &&
      transfers_->wait(static_cast<int>(kSilentWait.count()))) {
    lastMoved_ = Clock::now();
  }
  // Engine time does not move in here, so no limit can run out: silence ends the wait.
  while (!callbacks_.empty()) {
    const auto silent = Clock::now() - lastMoved_;
    if (silent >= kDrainGrace) break;
    const auto left = std::chrono::ceil<Ms>(kDrainGrace - silent).count();
    if (transfers_->wait(static_cast<int>(std::min<long long>(left, 50)))) {
      lastMoved_ = Clock::now();
    }
    perform();
  }
  stalled_ = !callbacks_.empty();
}

std::optional<Ms> Http::nextWorkAt() const {
  if (!stalled()) return std::nullopt;
  std::optional<Ms> first;
  const auto sooner = [&first](Ms t) { first = first ? std::min(*first, t) : t; };
  for (const auto& [id, d] : deadlines_) {
    if (d.totalLimit > Ms{0}) sooner(d.totalBy);
    if (d.connectLimit > Ms{0} && !transfers_->connected(id)) sooner(d.connectBy);
  }
  return first;
}

}  // namespace engine
