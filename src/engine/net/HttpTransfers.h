#pragma once
// libcurl's side of Http. It lives in its own shared object (libbrevio-net.so beside the
// program), loaded when the first request is made, so that a start-up that sends nothing, or a
// screenshot, never loads libcurl and the TLS, Kerberos and LDAP libraries under it. Http (Http.h)
// keeps the callbacks and the loop; this side only moves transfers and reports their outcomes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

struct HttpTransferRequest {
  std::string method;
  std::string url;
  std::string body;
  HttpHeaders headers;
  HttpOptions options;
  // A download: the file the body replaces once it has all arrived with a 2xx status.
  std::optional<std::filesystem::path> target;
};

struct HttpFinished {
  HttpRequestId id = 0;
  HttpResult result;
};

class HttpTransfers {
 public:
  virtual ~HttpTransfers() = default;
  // Starts a transfer under `id`: an empty text, or why it could not start (nothing is then
  // under way for `id`).
  virtual std::string start(HttpRequestId id, HttpTransferRequest request) = 0;
  // Stops a transfer; harmless for a finished or unknown id.
  virtual void cancel(HttpRequestId id) = 0;
  // Moves every transfer on without waiting and hands back those that have finished.
  virtual std::vector<HttpFinished> perform() = 0;
  // Waits at most `ms` milliseconds of real time for a transfer to have something to do; true
  // when a socket became ready within that time (0: whether one is ready now).
  virtual bool wait(int ms) = 0;
  // Whether the transfer under `id` has its connection (name resolved, TCP and any TLS
  // handshake done), so that only its total time limit still applies.
  [[nodiscard]] virtual bool connected(HttpRequestId id) const = 0;
};

// Loads libbrevio-net.so from the program's module folders (ModuleFolders.h) and makes transfers from it; nullptr
// with the reason when the object or its libraries cannot be loaded.
std::unique_ptr<HttpTransfers> loadHttpTransfers(std::string& why);
// The same from one given object file: what the loader above does for each place it looks.
std::unique_ptr<HttpTransfers> loadHttpTransfersFrom(const std::filesystem::path& file,
                                                     std::string& why);

// The loaded object's entry point: new transfers, or nullptr with the reason in `why`.
using NewHttpTransfers = HttpTransfers* (*)(std::string& why);
inline constexpr const char* kNetModuleFile = "libbrevio-net.so";
inline constexpr const char* kNetModuleEntry = "brevio_new_http_transfers";

}  // namespace engine
