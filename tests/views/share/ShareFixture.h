#pragma once
// An engine on a chosen device profile, its HTTP client and the share services over them, with
// the platform log read back as decoded requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/Tester.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "views/share/ShareStory.h"
#include "support/TestEngine.h"

namespace sharetest {

inline engine::DeviceProfile profile(const std::string& model, const std::string& platform,
                                     const std::string& version) {
  const bool tablet = model == "iPad" || model == "iPad3";
  return engine::DeviceProfile{model, platform, version, tablet ? 1024 : 640, tablet ? 768 : 960,
                               tablet};
}

inline brevio::SharedStory sampleStory() {
  return {"Tom#s Open Call & Fund", "http://velmora.example/brevio/post/12", "It's open.",
          "Tom's open call & fund\n\n"};
}

class ShareEngine {
 public:
  explicit ShareEngine(const engine::DeviceProfile& device,
                       brevio::ShareSettings settings = defaultSettings())
      : engine_(device) {
    http_ = std::make_unique<engine::Http>(engine_->runtime());
    tester_ = std::make_unique<engine::Tester>(*engine_);
    settings_ = std::move(settings);
  }
  ShareEngine(const ShareEngine&) = delete;
  ShareEngine& operator=(const ShareEngine&) = delete;
  ~ShareEngine() {
    tester_.reset();
    http_.reset();
  }

  static brevio::ShareSettings defaultSettings() {
    brevio::ShareSettings s;
    s.facebookAppId = "123456789";
    s.facebookGraphHost = "https://graph.invalid";
    s.twitterIntentPage = "https://twitter.example/intent/tweet";
    return s;
  }

  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] engine::Http& http() { return *http_; }
  [[nodiscard]] engine::Tester& tester() { return *tester_; }
  [[nodiscard]] engine::Native& native() { return engine_->native(); }
  brevio::ShareSettings& settings() { return settings_; }
  [[nodiscard]] brevio::ShareServices services() {
    return brevio::ShareServices{*engine_, *http_, settings_, popupParent_};
  }
  // Where the Twitter popup goes from now on (the stage when null).
  void setPopupParent(engine::Group* parent) { popupParent_ = parent; }

  // Shows the share menu for the story and presses `button` in its alert.
  void choose(const std::string& button, const brevio::SharedStory& story = sampleStory()) {
    brevio::shareStory(services(), story);
    ASSERT_NE(native().topAlert(), nullptr);
    ASSERT_TRUE(native().answer(button)) << button;
    engine_->runtime().runPending();
  }

  // The recorded requests of one kind, decoded, in their order.
  [[nodiscard]] std::vector<engine::JsonValue> requests(const std::string& kind) const {
    std::vector<engine::JsonValue> out;
    for (const auto& line : engine_->native().log()) {
      auto decoded = engine::decodeJson(line);
      EXPECT_TRUE(decoded.ok()) << line;
      if (!decoded.value) continue;
      const auto* request = decoded.value->find("request");
      if (request && request->asString() && *request->asString() == kind) {
        out.push_back(std::move(*decoded.value));
      }
    }
    return out;
  }

 private:
  testsupport::TestEngine engine_;
  std::unique_ptr<engine::Http> http_;
  std::unique_ptr<engine::Tester> tester_;
  brevio::ShareSettings settings_;
  engine::Group* popupParent_ = nullptr;
};

inline std::string field(const engine::JsonValue& request, const std::string& key) {
  const auto* v = request.find(key);
  return v && v->asString() ? *v->asString() : std::string("<no ") + key + ">";
}

inline std::vector<double> bounds(const engine::JsonValue& request) {
  std::vector<double> out;
  const auto* v = request.find("bounds");
  if (!v || !v->asArray()) return out;
  for (const auto& n : *v->asArray()) out.push_back(n.asNumber().value_or(-1e9));
  return out;
}

}  // namespace sharetest
