#include "engine/net/Http.h"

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
  // Start connecting now, so that the first poll already finds work under way.
  perform();
  return id;
}

void Http::cancel(HttpRequestId id) {
  if (callbacks_.erase(id) == 0) return;
  transfers_->cancel(id);
}

void Http::deliver(HttpRequestId id, HttpResult result) {
  const auto it = callbacks_.find(id);
  if (it == callbacks_.end()) return;
  HttpCallback cb = std::move(it->second);
  callbacks_.erase(it);
  runtime_.post([cb = std::move(cb), result = std::move(result)] {
    if (cb) cb(result);
  });
}

void Http::perform() {
  for (HttpFinished& done : transfers_->perform()) deliver(done.id, std::move(done.result));
}

void Http::poll() {
  if (!callbacks_.empty()) perform();
}

void Http::drain() {
  // Every transfer carries a total timeout, so this ends.
  while (!callbacks_.empty()) {
    perform();
    if (callbacks_.empty()) break;
    transfers_->wait(50);
  }
}

}  // namespace engine
