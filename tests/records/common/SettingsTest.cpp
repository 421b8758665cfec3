#include <gtest/gtest.h>

#include <toml++/toml.h>
#include <sstream>
#include <string>

#include "engine/files/Files.h"
#include "records/common/Settings.h"

namespace {

using brevio::loadSettings;
using brevio::parseSettings;

std::string shippedText() { return engine::Files::read(brevio::defaultSettingsFile()).value(); }

// The shipped file with one key changed (or removed, for a null node).
std::string withKey(std::string_view table, std::string_view key, const toml::node* value) {
  toml::table doc = toml::parse(shippedText());
  toml::table* t = doc[table].as_table();
  if (value == nullptr) {
    t->erase(key);
  } else {
    t->insert_or_assign(key, *value);
  }
  std::ostringstream out;
  out << doc;
  return out.str();
}

TEST(Settings, TheShippedFileHoldsEverySetting) {
  const auto r = loadSettings(brevio::defaultSettingsFile());
  ASSERT_TRUE(r.ok()) << r.error;
  const brevio::Settings& s = *r.settings;
  EXPECT_EQ(s.host, "http://127.0.0.1:8080");
  EXPECT_EQ(s.storyPageBase, "http://127.0.0.1:8080");
  EXPECT_EQ(s.newsFeedAddress, "http://127.0.0.1:8080/quenwick/rss");
  EXPECT_EQ(s.postFormPage, "http://127.0.0.1:8080/brevio/brevio-post.php");
  EXPECT_EQ(s.surveyPage, "http://127.0.0.1:8080/survey");
  EXPECT_EQ(s.geocoderAddress, "http://127.0.0.1:8080/search");
  EXPECT_EQ(s.twitterIntentPage, "https://twitter.com/intent/tweet");
  EXPECT_EQ(s.facebookGraphHost, "https://graph.facebook.com");
  EXPECT_FALSE(s.facebookAppId.empty());
  EXPECT_FALSE(s.facebookAccessToken.has_value());
  EXPECT_EQ(s.makerWebAddress, "velmora.example");
  for (const std::string& p : s.aboutParagraphs) EXPECT_GT(p.size(), 40u);
  EXPECT_DOUBLE_EQ(s.mapOpeningPoint.span, 0.85);
  EXPECT_NEAR(s.mapOpeningPoint.latitude, 53.47, 0.01);
  EXPECT_NEAR(s.mapOpeningPoint.longitude, -2.62, 0.01);
  EXPECT_EQ(s.defaultEmailAddress, "info@velmora.example");
}

TEST(Settings, AHostOverrideReplacesTheHostInEveryDerivedAddress) {
  const auto r = loadSettings(brevio::defaultSettingsFile(), "http://127.0.0.1:41234/");
  ASSERT_TRUE(r.ok()) << r.error;
  const brevio::Settings& s = *r.settings;
  EXPECT_EQ(s.host, "http://127.0.0.1:41234");
  EXPECT_EQ(s.storyPageBase, "http://127.0.0.1:41234");
  EXPECT_EQ(s.newsFeedAddress, "http://127.0.0.1:41234/quenwick/rss");
  EXPECT_EQ(s.postFormPage, "http://127.0.0.1:41234/brevio/brevio-post.php");
  EXPECT_EQ(s.surveyPage, "http://127.0.0.1:41234/survey");
  EXPECT_EQ(s.geocoderAddress, "http://127.0.0.1:41234/search");
  // Addresses on other hosts are not derived from the maker's host.
  EXPECT_EQ(s.twitterIntentPage, "https://twitter.com/intent/tweet");
}

// Schemes are case-insensitive: an upper-case one is read and written back in lower case.
TEST(Settings, SchemesInAnyCaseAreAccepted) {
  const auto r = loadSettings(brevio::defaultSettingsFile(), "HTTP://127.0.0.1:1");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.settings->host, "http://127.0.0.1:1");
  EXPECT_EQ(r.settings->newsFeedAddress, "http://127.0.0.1:1/quenwick/rss");

  const toml::value<std::string> upper("HTTPS://twitter.com/intent/tweet");
  const auto file = parseSettings(withKey("twitter", "intent_page", &upper), "brevio.toml");
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.settings->twitterIntentPage, "HTTPS://twitter.com/intent/tweet");
}

TEST(Settings, EveryMissingKeyIsNamed) {
  struct Case {
    std::string_view table, key, named;
  };
  const Case cases[] = {
      {"maker", "host", "maker.host"},
      {"maker", "story_page_base", "maker.story_page_base"},
      {"maker", "news_feed", "maker.news_feed"},
      {"maker", "post_form", "maker.post_form"},
      {"maker", "survey_page", "maker.survey_page"},
      {"maker", "web_address", "maker.web_address"},
      {"about", "paragraphs", "about.paragraphs"},
      {"facebook", "app_id", "facebook.app_id"},
      {"facebook", "graph_host", "facebook.graph_host"},
      {"twitter", "intent_page", "twitter.intent_page"},
      {"map", "latitude", "map.latitude"},
      {"map", "longitude", "map.longitude"},
      {"map", "span", "map.span"},
      {"map", "geocoder", "map.geocoder"},
      {"email", "default_address", "email.default_address"},
  };
  for (const Case& c : cases) {
    const auto r = parseSettings(withKey(c.table, c.key, nullptr), "brevio.toml");
    EXPECT_FALSE(r.ok()) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    EXPECT_EQ(r.error.rfind("brevio.toml: ", 0), 0u) << r.error;
  }
}

TEST(Settings, MalformedValuesAreNamed) {
  const toml::value<std::int64_t> number(12);
  const toml::value<std::string> notAnAddress("ftp://127.0.0.1/rss");
  const toml::value<std::string> relative("/quenwick/rss");
  const toml::value<std::string> empty("");
  const toml::value<std::string> text("north");
  const toml::value<double> tooFar(123.0);
  const toml::value<double> zero(0.0);
  const toml::value<std::string> noAt("velmora.example");
  toml::array two{"one", "two"};
  toml::array mixed{"one", 2, "three"};
  struct Case {
    std::string_view table, key;
    const toml::node* value;
    std::string_view named;
  };
  const Case cases[] = {
      {"maker", "host", &number, "maker.host"},
      {"maker", "host", &relative, "maker.host"},
      {"maker", "host", &notAnAddress, "maker.host"},
      {"maker", "news_feed", &relative, "maker.news_feed"},
      {"maker", "post_form", &notAnAddress, "maker.post_form"},
      {"maker", "web_address", &empty, "maker.web_address"},
      {"about", "paragraphs", &two, "about.paragraphs"},
      {"about", "paragraphs", &mixed, "about.paragraphs"},
      {"about", "paragraphs", &text, "about.paragraphs"},
      {"facebook", "app_id", &number, "facebook.app_id"},
      {"facebook", "access_token", &number, "facebook.access_token"},
      {"map", "latitude", &text, "map.latitude"},
      {"map", "latitude", &tooFar, "map.latitude"},
      {"map", "span", &zero, "map.span"},
      {"email", "default_address", &noAt, "email.default_address"},
  };
  for (const Case& c : cases) {
    const auto r = parseSettings(withKey(c.table, c.key, c.value), "brevio.toml");
    EXPECT_FALSE(r.ok()) << c.named;
    EXPECT_NE(r.error.find(c.named), std::string::npos) << c.named << ": " << r.error;
  }
}

// The message says what is wrong with the value, not only which key it is: a user who wrote
// three paragraphs, one of them empty, is not told that the list lacks three texts, and a host
// with a path is not told that it is no http address.
TEST(Settings, TheMessageTellsWhatIsWrong) {
  toml::array oneEmpty{"one", "", "three"};
  toml::array two{"one", "two"};
  toml::array mixed{"one", 2, "three"};
  const toml::value<std::string> withPath("http://127.0.0.1:8080/brevio");
  const toml::value<std::string> ftp("ftp://127.0.0.1");
  struct Case {
    std::string_view table, key;
    const toml::node* value;
    std::string_view says, never;
  };
  const Case cases[] = {
      {"about", "paragraphs", &oneEmpty, "must not be empty", "list of three texts"},
      {"about", "paragraphs", &two, "list of three texts", "empty"},
      {"about", "paragraphs", &mixed, "list of three texts", "empty"},
      {"maker", "host", &withPath, "without a path", "not an http or https address"},
      {"maker", "host", &ftp, "must be an http or https address", "path"},
  };
  for (const Case& c : cases) {
    const auto r = parseSettings(withKey(c.table, c.key, c.value), "brevio.toml");
    ASSERT_FALSE(r.ok()) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find(c.never), std::string::npos) << r.error;
  }
  const struct {
    const char* host;
    std::string_view says, never;
  } hosts[] = {
      {"http://h/path", "without a path", "not an http or https address"},
      {"http://h?q", "without a path", "not an http or https address"},
      {"127.0.0.1:8080", "is not an http or https address", "path"},
      {"file:///etc", "is not an http or https address", "path"},
  };
  for (const auto& h : hosts) {
    const auto r = loadSettings(brevio::defaultSettingsFile(), std::string(h.host));
    ASSERT_FALSE(r.ok()) << h.host;
    EXPECT_NE(r.error.find(h.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find(h.never), std::string::npos) << r.error;
  }
}

TEST(Settings, IntegersServeAsCoordinates) {
  const toml::value<std::int64_t> whole(54);
  const auto r = parseSettings(withKey("map", "latitude", &whole), "brevio.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.settings->mapOpeningPoint.latitude, 54.0);
}

TEST(Settings, TheAccessTokenIsReadButNeverShown) {
  const toml::value<std::string> token("EAAB-secret-token-value");
  const std::string text = withKey("facebook", "access_token", &token);
  const auto r = parseSettings(text, "brevio.toml");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.settings->facebookAccessToken, "EAAB-secret-token-value");

  // A fault elsewhere in the same file does not carry the token into the message.
  toml::table doc = toml::parse(text);
  doc["map"].as_table()->erase("span");
  std::ostringstream out;
  out << doc;
  const auto bad = parseSettings(out.str(), "brevio.toml");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error.find("secret"), std::string::npos) << bad.error;
}

TEST(Settings, BrokenFilesAndHostsAreErrors) {
  const auto syntax = parseSettings("[maker\nhost = 1", "broken.toml");
  EXPECT_FALSE(syntax.ok());
  EXPECT_EQ(syntax.error.rfind("broken.toml:1:", 0), 0u) << syntax.error;

  const auto missing = loadSettings("/nonexistent/brevio.toml");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("/nonexistent/brevio.toml"), std::string::npos);

  for (const char* host :
       {"127.0.0.1:8080", "http://", "http://a b", "http://h/path", "http://h?q", "file:///etc"}) {
    const auto r = loadSettings(brevio::defaultSettingsFile(), std::string(host));
    EXPECT_FALSE(r.ok()) << host;
    EXPECT_EQ(r.error.rfind("--host", 0), 0u) << r.error;
  }
}

TEST(Settings, NormalizedHost) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  };
  const Case cases[] = {{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                        {"http://127.0.0.1:8080///", "http://127.0.0.1:8080"},
                        {"https://velmora.example", "https://velmora.example"},
                        {"HTTP://x", "http://x"},
                        {"hTTpS://Velmora.example:8443/", "https://Velmora.example:8443"},
                        {"HTTP:/x", std::nullopt},
                        {"HTTPX://x", std::nullopt},
                        {"http://{host}", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(brevio::normalizedHost(c.in), c.out) << c.in;
}

}  // namespace
