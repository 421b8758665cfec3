// The body of libbrevio-net.so: HTTP transfers on libcurl's multi interface behind HttpTransfers.
// Nothing here reaches the engine's loop; Http (Http.cpp) posts the outcomes.

#include <algorithm>
#include <curl/curl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/net/HttpTransfers.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool headerIsSafe(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

// One transfer's state.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string requestBody;
  std::string body;
  std::size_t maxBody = 0;
  std::size_t received = 0;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Downloads only.
  std::optional<fs::path> target;
  fs::path tempPath;
  std::FILE* file = nullptr;
  std::string writeError;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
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
      if (t->body.empty()) t->reserveBody();
      t->body.append(data, n);
    }
    return n;
  }

  // Room for the whole body at its first bytes, when the reply says its length (within the
  // cap): appends alone would double the buffer up to twice the body, and copy it meanwhile.
  void reserveBody() {
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return;
    if (length > 0) body.reserve(std::min(static_cast<std::size_t>(length), maxBody));
  }

  // The temporary file of a download, beside the target so that the final rename stays on one
  // file system; a failure is kept in `writeError`.
  void openTempFile(const fs::path& file) {
    target = file;
    std::string partName = ".";
    partName += file.filename().string();
    partName += ".part-XXXXXX";
    std::string pattern = (file.parent_path() / partName).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      writeError = "could not create a file beside " + file.string();
      return;
    }
    tempPath = pattern;
    this->file = ::fdopen(fd, "wb");
    if (this->file == nullptr) {
      ::close(fd);
      writeError = "could not open " + pattern;
    }
  }
};

class CurlTransfers final : public HttpTransfers {
 public:
  explicit CurlTransfers(CURLM* multi) : multi_(multi) {}
  CurlTransfers(const CurlTransfers&) = delete;
  CurlTransfers& operator=(const CurlTransfers&) = delete;
  ~CurlTransfers() override {
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
  }

  std::string start(HttpRequestId id, HttpTransferRequest request) override;
  void cancel(HttpRequestId id) override {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
  }
  std::vector<HttpFinished> perform() override;
  bool wait(int ms) override {
    int ready = 0;
    curl_multi_poll(multi_, nullptr, 0, ms, &ready);
    return ready > 0;
  }
  [[nodiscard]] bool connected(HttpRequestId id) const override {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    // The pre-transfer time is set once every handshake is done and the request goes out.
    curl_off_t pretransfer = 0;
    if (curl_easy_getinfo(it->second->easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) !=
        CURLE_OK) {
      return false;
    }
    return pretransfer > 0;
  }

 private:
  HttpResult finish(Transfer& t, CURLcode code);

  CURLM* multi_;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
};

std::string CurlTransfers::start(HttpRequestId id, HttpTransferRequest request) {
  auto t = std::make_unique<Transfer>();
  t->maxBody = request.options.maxBodyBytes;
  t->requestBody = std::move(request.body);
  if (request.target) t->openTempFile(*request.target);
  if (!t->writeError.empty()) return t->writeError;
  for (const auto& [name, value] : request.headers) {
    if (!headerIsSafe(name) || !headerIsSafe(value)) return "a request header holds a line break";
  }
  t->easy = curl_easy_init();
  if (t->easy == nullptr) return "could not start a transfer";

  const HttpOptions& options = request.options;
  const std::string& method = request.method;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A limit of 0 is kept by the caller in its own time (Http on the manual clock): libcurl then
  // sets none of its own (for connecting, only its built-in 300 s).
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
  for (const auto& [name, value] : request.headers) {
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  curl_multi_add_handle(multi_, e);
  transfers_.emplace(id, std::move(t));
  return {};
}

std::vector<HttpFinished> CurlTransfers::perform() {
  std::vector<HttpFinished> finished;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    const auto id = static_cast<HttpRequestId>(reinterpret_cast<std::uintptr_t>(priv));
    const CURLcode code = msg->data.result;
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, t->easy);
    finished.push_back(HttpFinished{id, finish(*t, code)});
  }
  return finished;
}

HttpResult CurlTransfers::finish(Transfer& t, CURLcode code) {
  HttpResult result;
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the reply body is larger than " + std::to_string(t.maxBody) + " bytes";
  } else if (!t.writeError.empty()) {
    result.error = t.writeError;
  } else if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    if (t.errorBuffer[0] != '\0') result.error += std::string(": ") + t.errorBuffer;
  } else {
    HttpReply reply;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(t.body);
    if (t.target) {
      const bool flushed = std::fflush(t.file) == 0 && ::fsync(::fileno(t.file)) == 0;
      std::fclose(t.file);
      t.file = nullptr;
      std::error_code ec;
      if (!flushed) {
        result.error = "could not write " + t.tempPath.string();
      } else if (reply.status >= 200 && reply.status < 300) {
        fs::rename(t.tempPath, *t.target, ec);
        if (ec) {
          result.error = "could not replace " + t.target->string() + ": " + ec.message();
        } else {
          t.tempPath.clear();
          reply.file = *t.target;
        }
      }
    }
    if (result.error.empty()) result.reply = std::move(reply);
  }
  return result;
}

}  // namespace

}  // namespace engine

extern "C" __attribute__((visibility("default"))) engine::HttpTransfers* brevio_new_http_transfers(
    std::string& why) {
  static std::once_flag once;
  static CURLcode initialised = CURLE_OK;
  std::call_once(once, [] { initialised = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (initialised != CURLE_OK) {
    why = std::string("libcurl could not start: ") + curl_easy_strerror(initialised);
    return nullptr;
  }
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) {
    why = "libcurl could not start a transfer set";
    return nullptr;
  }
  return new engine::CurlTransfers(multi);
}
