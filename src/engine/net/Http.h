#pragma once
// HTTP on libcurl's multi interface, driven by the loop: no threads. Each frame the runtime polls
// the transfers. Outcomes are delivered as events through Runtime::post.
//
// Time limits count the runtime's own time. On the real clock (the window) libcurl keeps them.
// On the manual clock they count engine time: a transfer still under way when engine time
// passes its connect or total limit ends with a timeout failure, however little real time went
// by, so a peer that never answers costs its limit in engine time and next to no real time.
// There, before engine time moves on, the runtime drains the transfers: it waits in real time
// while they move (a loopback reply arrives in the same engine step however slow the machine
// is), and stops waiting once they have been silent for kDrainGrace of real time; from then on
// each step waits kSilentWait for them, and engine time may skip quiet frames up to their
// limits (IoSource::stalled). libcurl is
// loaded when the first request is made (HttpTransfers.h); when it cannot be, each request's
// outcome is a transport failure that says why.
//
// A reply with any HTTP status is a reply. Only the absence of a reply (refused, unreachable,
// timed out, cut short, or a body over the cap) is a transport failure. Nothing here throws.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/IoSource.h"
#include "engine/runtime/Time.h"

namespace engine {

class Runtime;
class HttpTransfers;
struct HttpTransferRequest;

using HttpRequestId = std::uint64_t;
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
  Ms connectTimeout{10000};
  Ms totalTimeout{30000};  // from the start of the transfer to its last byte
  std::size_t maxBodyBytes = 16u * 1024u * 1024u;
};

struct HttpReply {
  long status = 0;
  std::string body;  // empty for a download
  // A download whose reply had a 2xx status: the file that now holds the body.
  std::optional<std::filesystem::path> file;
};

struct HttpResult {
  std::optional<HttpReply> reply;  // set when the server answered
  std::string error;               // the transport failure, when it did not

  [[nodiscard]] bool ok() const { return reply.has_value(); }
};

using HttpCallback = std::function<void(const HttpResult&)>;

// Makes the transfers that move requests (loadHttpTransfers, by default), or leaves them unmade
// with the reason in `why`.
using HttpTransfersLoader = std::function<std::unique_ptr<HttpTransfers>(std::string& why)>;

class Http final : public IoSource {
 public:
  // Registers itself with the runtime as an I/O source until destroyed.
  explicit Http(Runtime& runtime, HttpOptions defaults = {});
  // The same with another source of transfers, which runs at the first request (and again at
  // the next one for as long as it fails).
  Http(Runtime& runtime, HttpOptions defaults, HttpTransfersLoader loader);
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;
  ~Http() override;  // abandons transfers in flight without calling their callbacks

  [[nodiscard]] const HttpOptions& defaults() const { return defaults_; }

  // Starts a request; `callback` runs once, as a posted event, with the outcome. `method` is
  // "GET", "POST", "PUT", "DELETE", "HEAD", ...; a POST with an empty body sends Content-Length 0.
  HttpRequestId request(const std::string& method, const std::string& url, std::string body,
                        const HttpHeaders& headers, HttpCallback callback);
  HttpRequestId request(const std::string& method, const std::string& url, std::string body,
                        const HttpHeaders& headers, HttpCallback callback,
                        const HttpOptions& options);

  // GET `url` into `file`. The body goes to a temporary file in the same folder, which replaces
  // `file` only when the whole body arrived with a 2xx status; otherwise `file` is untouched.
  HttpRequestId download(const std::string& url, const std::filesystem::path& file,
                         HttpCallback callback);
  HttpRequestId download(const std::string& url, const std::filesystem::path& file,
                         HttpCallback callback, const HttpOptions& options);

  // Stops a transfer; its callback never runs. Harmless for a finished or unknown id.
  void cancel(HttpRequestId id);

  [[nodiscard]] std::size_t inFlight() const { return callbacks_.size(); }

  // On the manual clock: the real time a drain waits for transfers that have gone silent, for a
  // peer that is answering, before engine time moves on without them.
  static constexpr Ms kDrainGrace{100};
  // The real time each later drain still waits for silent transfers to move again.
  static constexpr Ms kSilentWait{10};

  [[nodiscard]] bool busy() const override { return !callbacks_.empty(); }
  // On the manual clock, after a drain that every transfer left silent.
  [[nodiscard]] bool stalled() const override { return stalled_ && !callbacks_.empty(); }
  // Stalled transfers: the first engine time at which a limit runs out. Idle transfers have
  // nothing to do until the next request.
  [[nodiscard]] std::optional<Ms> nextWorkAt() const override;
  void poll() override;
  void drain() override;

 private:
  HttpRequestId start(HttpTransferRequest request, HttpCallback callback);
  void deliver(HttpRequestId id, HttpResult result);
  void perform();
  // On the manual clock: ends the transfers whose limits engine time has passed.
  void expire();

  // The engine times at which a transfer runs out of time, on the manual clock.
  struct Deadline {
    Ms connectBy;
    Ms totalBy;
    Ms connectLimit;
    Ms totalLimit;
  };

  Runtime& runtime_;
  HttpOptions defaults_;
  HttpTransfersLoader loader_;
  std::unique_ptr<HttpTransfers> transfers_;  // made at the first request
  HttpRequestId nextId_ = 1;
  // The callbacks of the transfers under way.
  std::map<HttpRequestId, HttpCallback> callbacks_;
  std::map<HttpRequestId, Deadline> deadlines_;
  // When the transfers last moved, in real time (manual clock: how long a drain still waits).
  std::chrono::steady_clock::time_point lastMoved_;
  bool stalled_ = false;  // the last drain ended with every transfer silent
};

}  // namespace engine
