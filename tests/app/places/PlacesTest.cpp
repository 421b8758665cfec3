// The settings a user keeps in their own file override the installed defaults key by key; a bad
// user file stops start-up with a message naming it (and the key) and is never rewritten.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/Places.h"
#include "engine/files/Files.h"
#include "support/ScratchFolder.h"

namespace brevio {
namespace {

namespace fs = std::filesystem;

class LayeredSettingsTest : public ::testing::Test {
 protected:
  LayeredSettings load(const std::string& userText, std::optional<std::string> host = {}) {
    testsupport::writeFile(user(), userText);
    return loadLayeredSettings(defaults_, user(), host);
  }
  fs::path user() const { return scratch_.path() / "brevio.toml"; }

  testsupport::ScratchFolder scratch_{"places"};
  const fs::path defaults_ = fs::path(BREVIO_SOURCE_ROOT) / "config" / "brevio.toml";
};

TEST_F(LayeredSettingsTest, AUserKeyReplacesItsDefaultAndTheRestStayAsInstalled) {
  const SettingsResult installed = loadSettings(defaults_);
  ASSERT_TRUE(installed.ok()) << installed.error;
  const LayeredSettings s = load(
      "[maker]\nhost = \"http://127.0.0.1:47999\"\n[email]\ndefault_address = \"me@here.example\"\n");
  ASSERT_TRUE(s.result.ok()) << s.result.error;
  EXPECT_EQ(s.result.settings->host, "http://127.0.0.1:47999");
  EXPECT_EQ(s.result.settings->newsFeedAddress, "http://127.0.0.1:47999/quenwick/rss")
      << "the installed addresses follow the user's host";
  EXPECT_EQ(s.result.settings->defaultEmailAddress, "me@here.example");
  EXPECT_EQ(s.result.settings->aboutParagraphs, installed.settings->aboutParagraphs);
  EXPECT_EQ(s.result.settings->mapOpeningPoint.span, installed.settings->mapOpeningPoint.span);
  EXPECT_TRUE(s.ignored.empty());

  const LayeredSettings hosted = load("[maker]\nhost = \"http://127.0.0.1:47999\"\n",
                                      "http://127.0.0.1:47888");
  ASSERT_TRUE(hosted.result.ok()) << hosted.result.error;
  EXPECT_EQ(hosted.result.settings->host, "http://127.0.0.1:47888") << "--host wins";
}

TEST_F(LayeredSettingsTest, NoUserFileIsTheInstalledDefaults) {
  const LayeredSettings s = loadLayeredSettings(defaults_, scratch_.path() / "none.toml", {});
  ASSERT_TRUE(s.result.ok()) << s.result.error;
  EXPECT_EQ(s.result.settings->host, loadSettings(defaults_).settings->host);
}

TEST_F(LayeredSettingsTest, ABadUserFileIsNamedWithItsKeyAndLeftAsItWas) {
  struct Case {
    std::string text;
    std::string said;  // besides the file's name
  };
  const Case cases[] = {
      {"[maker\nhost = 1\n", ":1:"},                          // not TOML: the line is named
      {"[maker]\nhost = 7\n", "maker.host"},                  // a number where a text belongs
      {"[map]\nspan = 500.0\n", "map.span"},                  // out of its range
      {"[email]\ndefault_address = \"nobody\"\n", "email.default_address"},
      {std::string("[maker]\nhost = \"\xff\xfe\"\n"), ":2:"},  // not UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LayeredSettings s = load(c.text);
    EXPECT_FALSE(s.result.ok());
    EXPECT_NE(s.result.error.find(user().string()), std::string::npos) << s.result.error;
    EXPECT_NE(s.result.error.find(c.said), std::string::npos) << s.result.error;
    EXPECT_EQ(engine::Files::read(user()), c.text) << "the user's file is never rewritten";
  }
}

TEST_F(LayeredSettingsTest, KeysNoSettingHasAreListedAndChangeNothing) {
  const LayeredSettings s = load("[maker]\nhots = \"http://x\"\n[colours]\nbar = 3\n");
  ASSERT_TRUE(s.result.ok()) << s.result.error;
  // In the order of TOML's tables, which sort their keys.
  EXPECT_EQ(s.ignored, (std::vector<std::string>{"colours", "maker.hots"}));
  EXPECT_EQ(s.result.settings->host, loadSettings(defaults_).settings->host);
}

}  // namespace
}  // namespace brevio
