#include "engine/net/Http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/runtime/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* asMulti(void* m) { return static_cast<CURLM*>(m); }

bool headerIsSafe(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

struct Http::Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string requestBody;
  std::string body;
  std::size_t maxBody = 0;
  std::size_t received = 0;
  bool overCap = false;
  HttpCallback callback;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Downloads only.
  std::optional<fs::path> target;
  fs::path tempPath;
  std::FILE* file = nullptr;
  std::string writeError;

  ~Transfer() {
    if (file != nullptr) std::fclose(file);
    if (!tempPath.empty()) {
      std::error_code ec;
      fs::remove(tempPath, ec);
    }
    if (headers != nullptr) curl_slist_free_all(headers);
    if (easy != nullptr) curl_easy_cleanup(easy);
  }

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->received += n;
    if (t->received > t->maxBody) {
      t->overCap = true;
      return 0;  // makes libcurl end the transfer with a write error
    }
    if (t->file != nullptr) {
      if (std::fwrite(data, 1, n, t->file) != n) {
        t->writeError = "could not write " + t->tempPath.string();
        return 0;
      }
    } else {
      t->body.append(data, n);
    }
    return n;
  }
};

Http::Http(Runtime& runtime, HttpOptions defaults) : runtime_(runtime), defaults_(defaults) {
  globalInit();
  multi_ = curl_multi_init();
  runtime_.addIoSource(this);
}

Http::~Http() {
  runtime_.removeIoSource(this);
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(asMulti(multi_), t->easy);
  transfers_.clear();
  if (multi_ != nullptr) curl_multi_cleanup(asMulti(multi_));
}

HttpRequestId Http::request(const std::string& method, const std::string& url, std::string body,
                            const HttpHeaders& headers, HttpCallback callback) {
  return request(method, url, std::move(body), headers, std::move(callback), defaults_);
}

HttpRequestId Http::request(const std::string& method, const std::string& url, std::string body,
                            const HttpHeaders& headers, HttpCallback callback,
                            const HttpOptions& options) {
  auto t = std::make_unique<Transfer>();
  t->requestBody = std::move(body);
  t->callback = std::move(callback);
  return start(std::move(t), method, url, headers, options);
}

HttpRequestId Http::download(const std::string& url, const fs::path& file, HttpCallback callback) {
  return download(url, file, std::move(callback), defaults_);
}

HttpRequestId Http::download(const std::string& url, const fs::path& file, HttpCallback callback,
                             const HttpOptions& options) {
  auto t = std::make_unique<Transfer>();
  t->callback = std::move(callback);
  t->target = file;
  // The temporary file sits beside the target so that the final rename stays on one file system.
  std::string partName = ".";
  partName += file.filename().string();
  partName += ".part-XXXXXX";
  std::string pattern = (file.parent_path() / partName).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    t->writeError = "could not create a file beside " + file.string();
  } else {
    t->tempPath = pattern;
    t->file = ::fdopen(fd, "wb");
    if (t->file == nullptr) {
      ::close(fd);
      t->writeError = "could not open " + pattern;
    }
  }
  return start(std::move(t), "GET", url, {}, options);
}

HttpRequestId Http::start(std::unique_ptr<Transfer> t, const std::string& method,
                          const std::string& url, const HttpHeaders& headers,
                          const HttpOptions& options) {
  const HttpRequestId id = nextId_++;
  t->id = id;
  t->maxBody = options.maxBodyBytes;

  std::string refusal = t->writeError;
  for (const auto& [name, value] : headers) {
    if (!headerIsSafe(name) || !headerIsSafe(value))
      refusal = "a request header holds a line break";
  }
  if (refusal.empty()) {
    t->easy = curl_easy_init();
    if (t->easy == nullptr) refusal = "could not start a transfer";
  }
  if (!refusal.empty()) {
    runtime_.post([cb = std::move(t->callback), refusal] {
      if (cb) cb(HttpResult{std::nullopt, refusal});
    });
    return id;
  }

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));

  if (method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (method != "GET") {
    if (method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (method == "POST" || !t->requestBody.empty()) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(t->requestBody.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
    }
  }
  // Loopback and small bodies: waiting for "100 Continue" only costs a round trip.
  t->headers = curl_slist_append(t->headers, "Expect:");
  for (const auto& [name, value] : headers) {
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  curl_multi_add_handle(asMulti(multi_), e);
  transfers_.emplace(id, std::move(t));
  // Start connecting now, so that the first poll already finds work under way.
  perform();
  return id;
}

void Http::cancel(HttpRequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(asMulti(multi_), it->second->easy);
  transfers_.erase(it);
}

void Http::perform() {
  int running = 0;
  curl_multi_perform(asMulti(multi_), &running);
  finishDone();
}

void Http::finishDone() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    finish(static_cast<HttpRequestId>(reinterpret_cast<std::uintptr_t>(priv)), msg->data.result);
  }
}

void Http::finish(HttpRequestId id, int curlCode) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(asMulti(multi_), t->easy);

  HttpResult result;
  const auto code = static_cast<CURLcode>(curlCode);
  if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the reply body is larger than " + std::to_string(t->maxBody) + " bytes";
  } else if (!t->writeError.empty()) {
    result.error = t->writeError;
  } else if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    if (t->errorBuffer[0] != '\0') result.error += std::string(": ") + t->errorBuffer;
  } else {
    HttpReply reply;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(t->body);
    if (t->target) {
      const bool flushed = std::fflush(t->file) == 0 && ::fsync(::fileno(t->file)) == 0;
      std::fclose(t->file);
      t->file = nullptr;
      std::error_code ec;
      if (!flushed) {
        result.error = "could not write " + t->tempPath.string();
      } else if (reply.status >= 200 && reply.status < 300) {
        fs::rename(t->tempPath, *t->target, ec);
        if (ec) {
          result.error = "could not replace " + t->target->string() + ": " + ec.message();
        } else {
          t->tempPath.clear();
          reply.file = *t->target;
        }
      }
    }
    if (result.error.empty()) result.reply = std::move(reply);
  }
  runtime_.post([cb = std::move(t->callback), result = std::move(result)] {
    if (cb) cb(result);
  });
}

void Http::poll() {
  if (!transfers_.empty()) perform();
}

void Http::drain() {
  // Every transfer carries a total timeout, so this ends.
  while (!transfers_.empty()) {
    perform();
    if (transfers_.empty()) break;
    int ready = 0;
    curl_multi_poll(asMulti(multi_), nullptr, 0, 50, &ready);
  }
}

}  // namespace engine
