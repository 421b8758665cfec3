#include "records/common/Settings.h"

#include <toml++/toml.h>

#include <sstream>

#include "engine/files/Files.h"

namespace brevio {

namespace {

constexpr std::string_view kHostPlaceholder = "{host}";

// "http://" or "https://" in lower case when `address` starts with either in any case (schemes
// are case-insensitive), else empty.
std::string_view webScheme(std::string_view address) {
  auto startsWith = [address](std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
    }
    return true;
  };
  if (startsWith("http://")) return "http://";
  if (startsWith("https://")) return "https://";
  return {};
}

// Reads keys from one parsed file, remembering the first fault.
class Reader {
 public:
  Reader(const toml::table& table, std::string_view source, std::string host)
      : table_(table), source_(source), host_(std::move(host)) {}

  [[nodiscard]] bool failed() const { return !error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }

  void fail(std::string_view key, std::string_view what) {
    if (error_.empty())
      error_ = std::string(source_) + ": setting " + std::string(key) + " " + std::string(what);
  }

  std::string text(std::string_view key) {
    const toml::node_view<const toml::node> node = table_.at_path(key);
    if (!node) {
      fail(key, "is missing");
      return {};
    }
    const auto value = node.value_exact<std::string>();
    if (!value) {
      fail(key, "must be a text");
      return {};
    }
    if (value->empty()) fail(key, "must not be empty");
    return *value;
  }

  // A text in which "{host}" stands for the maker's web host; must end up an http(s) address.
  std::string address(std::string_view key) {
    std::string s = text(key);
    for (auto at = s.find(kHostPlaceholder); at != std::string::npos;
         at = s.find(kHostPlaceholder, at + host_.size())) {
      s.replace(at, kHostPlaceholder.size(), host_);
    }
    if (!failed() && webScheme(s).empty()) fail(key, "must be an http or https address");
    return s;
  }

  double number(std::string_view key, double low, double high) {
    const toml::node_view<const toml::node> node = table_.at_path(key);
    if (!node) {
      fail(key, "is missing");
      return 0;
    }
    const auto value = node.value<double>();
    if (!node.is_number() || !value) {
      fail(key, "must be a number");
      return 0;
    }
    if (!(*value >= low && *value <= high)) {
      std::ostringstream range;
      range << "must lie between " << low << " and " << high;
      fail(key, range.str());
    }
    return *value;
  }

  std::array<std::string, 3> threeTexts(std::string_view key) {
    std::array<std::string, 3> out;
    const toml::node_view<const toml::node> node = table_.at_path(key);
    if (!node) {
      fail(key, "is missing");
      return out;
    }
    const toml::array* arr = node.as_array();
    if (arr == nullptr || arr->size() != out.size()) {
      fail(key, "must be a list of three texts");
      return out;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      const auto value = (*arr)[i].value_exact<std::string>();
      if (!value) {
        fail(key, "must be a list of three texts");
        return out;
      }
      if (value->empty()) {
        fail(key, "must not be empty: text " + std::to_string(i + 1) + " of the three is");
        return out;
      }
      out[i] = *value;
    }
    return out;
  }

  // A secret: its value never appears in an error.
  std::optional<std::string> optionalSecret(std::string_view key) {
    const toml::node_view<const toml::node> node = table_.at_path(key);
    if (!node) return std::nullopt;
    const auto value = node.value_exact<std::string>();
    if (!value) {
      fail(key, "must be a text");
      return std::nullopt;
    }
    if (value->empty()) return std::nullopt;
    return value;
  }

 private:
  const toml::table& table_;
  std::string_view source_;
  std::string host_;
  std::string error_;
};

// Why `host` cannot be the maker's host: `noScheme` when it is no web address at all, else the
// rule it breaks, so that a host with a path is not told it is no http address.
std::string hostRefusal(std::string_view host, std::string_view noScheme) {
  if (webScheme(host).empty()) return std::string(noScheme);
  return "must be a host alone, as http://name or http://name:port, without a path, query, "
         "spaces or braces";
}

}  // namespace

std::optional<std::string> normalizedHost(std::string_view host) {
  const std::string_view scheme = webScheme(host);
  if (scheme.empty()) return std::nullopt;
  std::string_view authority = host.substr(scheme.size());
  while (!authority.empty() && authority.back() == '/') authority.remove_suffix(1);
  if (authority.empty()) return std::nullopt;
  for (const char c : authority) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '/' || c == '?' || c == '#' || c == '{' || c == '}') {
      return std::nullopt;
    }
  }
  return std::string(scheme) + std::string(authority);
}

std::filesystem::path defaultSettingsFile() {
  return std::filesystem::path(BREVIO_SOURCE_ROOT) / "config" / "brevio.toml";
}

SettingsResult loadSettings(const std::filesystem::path& file,
                            const std::optional<std::string>& hostOverride) {
  const std::optional<std::string> text = engine::Files::read(file);
  if (!text) return {std::nullopt, file.string() + ": cannot be read"};
  return parseSettings(*text, file.string(), hostOverride);
}

SettingsResult parseSettings(std::string_view toml, std::string_view sourceName,
                             const std::optional<std::string>& hostOverride) {
  toml::table table;
  try {
    table = toml::parse(toml, sourceName);
  } catch (const toml::parse_error& e) {
    std::ostringstream msg;
    msg << sourceName << ":" << e.source().begin.line << ":" << e.source().begin.column << ": "
        << e.description();
    return {std::nullopt, msg.str()};
  }

  std::string host;
  if (hostOverride) {
    const auto h = normalizedHost(*hostOverride);
    if (!h) {
      return {std::nullopt, "--host: \"" + *hostOverride + "\" " +
                                hostRefusal(*hostOverride, "is not an http or https address")};
    }
    host = *h;
  } else {
    Reader hostReader(table, sourceName, {});
    const std::string raw = hostReader.text("maker.host");
    if (hostReader.failed()) return {std::nullopt, hostReader.error()};
    const auto h = normalizedHost(raw);
    if (!h) {
      return {std::nullopt, std::string(sourceName) + ": setting maker.host " +
                                hostRefusal(raw, "must be an http or https address")};
    }
    host = *h;
  }

  Reader r(table, sourceName, host);
  Settings s;
  s.host = host;
  s.storyPageBase = r.address("maker.story_page_base");
  s.newsFeedAddress = r.address("maker.news_feed");
  s.postFormPage = r.address("maker.post_form");
  s.surveyPage = r.address("maker.survey_page");
  s.makerWebAddress = r.text("maker.web_address");
  s.aboutParagraphs = r.threeTexts("about.paragraphs");
  s.facebookAppId = r.text("facebook.app_id");
  s.facebookGraphHost = r.address("facebook.graph_host");
  s.facebookAccessToken = r.optionalSecret("facebook.access_token");
  s.twitterIntentPage = r.address("twitter.intent_page");
  s.mapOpeningPoint.latitude = r.number("map.latitude", -90, 90);
  s.mapOpeningPoint.longitude = r.number("map.longitude", -180, 180);
  s.mapOpeningPoint.span = r.number("map.span", 0.0001, 180);
  s.geocoderAddress = r.address("map.geocoder");
  s.defaultEmailAddress = r.text("email.default_address");
  if (!r.failed() && s.defaultEmailAddress.find('@') == std::string::npos) {
    r.fail("email.default_address", "must be an e-mail address");
  }
  if (r.failed()) return {std::nullopt, r.error()};
  return {std::move(s), {}};
}

}  // namespace brevio
