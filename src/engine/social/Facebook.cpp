/*
 * Keeps a login state from the configured token and sends form-encoded HTTP requests that carry
 * it. login makes no network call: it stores the listener and checks that an app id and a token
 * are present. request needs a successful login first, checks path and address, then hands the
 * call to Http. Outcomes reach the one stored listener, either posted through the runtime or
 * straight from the HTTP callback.
 */
#include "engine/social/Facebook.h"

#include <string_view>

#include "engine/net/Http.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The host of an "http://host[:port]/..." address, "[::1]" kept in its brackets.
std::string_view hostOf(std::string_view url) {
  url.remove_prefix(kHttp.size());
  // An unclosed bracket makes find return npos, and adding 1 wraps it to 0, so the host comes out
  // empty and matches nothing.
  const auto end = url.front() == '[' ? url.find(']') + 1 : url.find_first_of(":/?#");
  return url.substr(0, end);
}

}  // namespace

// Works byte by byte, so "a b&c" becomes "a+b%26c" and a two-byte UTF-8 character becomes two %XX
// groups.
std::string formEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string formBody(const FacebookParams& params) {
  std::string body;
  for (const auto& [name, value] : params) {
    // Each pair adds at least "=", so a non-empty body means that a pair came before.
    if (!body.empty()) body.push_back('&');
    body.append(formEncode(name)).append("=").append(formEncode(value));
  }
  return body;
}

// Accepts slash-separated names such as "me/feed". Characters like '?', '%' and ':' are refused,
// so a path cannot bring its own query or escapes.
bool isGraphPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find("//") != std::string::npos) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment == "." || segment == "..") return false;
    for (const char ch : segment) {
      const auto c = static_cast<unsigned char>(ch);
      if (!isUnreserved(c) || c == '~') return false;
    }
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return true;
}

// deliver and request call shared_from_this, which needs an owning shared_ptr to exist already.
std::shared_ptr<Facebook> Facebook::create(Runtime& runtime, Http& http, FacebookConfig config) {
  return std::shared_ptr<Facebook>(new Facebook(runtime, http, std::move(config)));
}

Facebook::Facebook(Runtime& runtime, Http& http, FacebookConfig config)
    : runtime_(runtime), http_(http), config_(std::move(config)) {}

void Facebook::deliver(FacebookEvent event) {
  // The captured self keeps the object alive until the event runs. The listener is looked up at
  // that moment, so a later login's listener gets events still queued.
  runtime_.post([self = shared_from_this(), event = std::move(event)] {
    if (self->listener_) self->listener_(event);
  });
}

bool Facebook::tokenMaySendTo(const std::string& url) const {
  const std::string lower = lowerAscii(url);
  if (lower.starts_with(kHttps)) return true;
  // The size test must precede hostOf, which reads the first character after the scheme.
  if (!lower.starts_with(kHttp) || lower.size() == kHttp.size()) return false;
  const std::string_view host = hostOf(lower);
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

void Facebook::login(const std::string& appId, FacebookListener listener,
                     std::vector<std::string> permissions) {
  // Stored before the checks, so that a failed login is reported to the new listener too.
  listener_ = std::move(listener);
  appId_ = appId;
  permissions_ = std::move(permissions);
  FacebookEvent event;
  event.type = FacebookEventType::Session;
  if (appId_.empty()) {
    loggedIn_ = false;
    event.phase = "loginFailed";
    event.isError = true;
  } else if (!config_.accessToken || config_.accessToken->empty()) {
    loggedIn_ = false;
    event.phase = "loginFailed";
  } else {
    // Set only once the token is known to be non-empty; request relies on this when it
    // dereferences the token.
    loggedIn_ = true;
    event.phase = "login";
  }
  deliver(std::move(event));
}

void Facebook::logout() {
  if (!loggedIn_) return;
  loggedIn_ = false;
  FacebookEvent event;
  event.phase = "logout";
  deliver(std::move(event));
}

void Facebook::request(const std::string& path, const std::string& method,
                       const FacebookParams& params) {
  FacebookEvent failed;
  failed.type = FacebookEventType::Request;
  failed.isError = true;

  std::string base = config_.graphHost;
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string url = base + "/" + path;
  if (!loggedIn_ || !isGraphPath(path) || !tokenMaySendTo(url)) {
    // Posted rather than called, so the listener never runs inside request.
    deliver(std::move(failed));
    return;
  }

  std::string body = formBody(params);
  HttpHeaders headers = {{"Authorization", "Bearer " + *config_.accessToken}};
  if (method == "GET" || method == "DELETE") {
    // These methods carry their parameters in the query, and the body goes out empty.
    if (!body.empty()) url += "?" + body;
    body.clear();
  } else {
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  }
  http_.request(method, url, std::move(body), headers,
                [self = shared_from_this()](const HttpResult& result) {
                  FacebookEvent event;
                  event.type = FacebookEventType::Request;
                  // Any reply counts as an answer here: a 404 passes on its status and body
                  // without setting isError.
                  if (result.reply) {
                    event.status = result.reply->status;
                    event.response = result.reply->body;
                  } else {
                    // The transport's text stays out of the event: it names the address.
                    event.isError = true;
                  }
                  if (self->listener_) self->listener_(event);
                });
}

}  // namespace engine
