#pragma once
// A Facebook session for one app: log-in with an application id and permissions, then Graph
// requests, with every outcome delivered to one listener as a posted event.
//
// There is no interactive log-in on this platform: a session exists only when the platform was
// given an access token for the account. Without one a log-in fails quietly ("loginFailed",
// no error flag). The token is a secret: it travels only in the Authorization header of Graph
// requests (never in an address, where servers and proxies log it), it is sent only over https
// or to this machine, and nothing here writes it to a log, an event or an error text.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Runtime;
class Http;

struct FacebookConfig {
  std::string graphHost;                   // "https://graph.facebook.com"
  std::optional<std::string> accessToken;  // absent or empty: log-ins fail
};

enum class FacebookEventType { Session, Request };

struct FacebookEvent {
  FacebookEventType type = FacebookEventType::Session;
  // Session events: "login", "loginFailed" or "logout". Empty for requests.
  std::string phase;
  bool isError = false;
  std::string response;  // a request's reply body, as received
  long status = 0;       // a request's HTTP status; 0 without a reply
};

using FacebookListener = std::function<void(const FacebookEvent&)>;
using FacebookParams = std::vector<std::pair<std::string, std::string>>;

class Facebook : public std::enable_shared_from_this<Facebook> {
 public:
  // Made shared so that an event in flight keeps the session alive until it is delivered.
  static std::shared_ptr<Facebook> create(Runtime& runtime, Http& http, FacebookConfig config);
  Facebook(const Facebook&) = delete;
  Facebook& operator=(const Facebook&) = delete;

  // Opens the session for `appId` and reports it to `listener` with phase "login"; without a
  // token "loginFailed". An empty application id is an error. `listener` also hears every later
  // request of the session.
  void login(const std::string& appId, FacebookListener listener,
             std::vector<std::string> permissions);
  void logout();

  // A Graph request: `method` ("GET", "POST", "DELETE") on the Graph `path` ("me/feed") with its
  // parameters, form-encoded (in the query for GET). Its reply comes as a Request event; without
  // a session, or for a path that is not a plain Graph path, an error event.
  void request(const std::string& path, const std::string& method, const FacebookParams& params);

  [[nodiscard]] bool loggedIn() const { return loggedIn_; }
  [[nodiscard]] const std::string& appId() const { return appId_; }
  [[nodiscard]] const std::vector<std::string>& permissions() const { return permissions_; }

 private:
  Facebook(Runtime& runtime, Http& http, FacebookConfig config);
  void deliver(FacebookEvent event);
  [[nodiscard]] bool tokenMaySendTo(const std::string& url) const;

  Runtime& runtime_;
  Http& http_;
  FacebookConfig config_;
  FacebookListener listener_;
  std::string appId_;
  std::vector<std::string> permissions_;
  bool loggedIn_ = false;
};

// `text` form-encoded (application/x-www-form-urlencoded): letters, digits and "-._~" stay,
// a space becomes "+", every other byte "%" and two upper-case hex digits.
[[nodiscard]] std::string formEncode(const std::string& text);

// "a=1&b=2" from the parameters, each name and value form-encoded.
[[nodiscard]] std::string formBody(const FacebookParams& params);

// True for a Graph path of plain segments ("me/feed", "v2.0/123_456/comments"): letters, digits,
// "_", "-", "." and single slashes between segments, no "..".
[[nodiscard]] bool isGraphPath(const std::string& path);

}  // namespace engine
