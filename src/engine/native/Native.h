#pragma once
// Native services: alerts, the activity indicator, the status bar, addresses, web popups and
// views, the map view, the mail and social composers. Showing any of them returns at once; an
// alert's answer comes later as an event. Every request is recorded (the platform log), which is
// what the headless backend does instead of showing them; the window backend also shows them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Bounds.h"
#include "engine/runtime/Runtime.h"

namespace engine {

using AlertId = std::uint64_t;

struct Alert {
  AlertId id = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(int)> onAnswer;  // index of the button pressed, from 0
};

enum class StatusBar { Default, Hidden, Translucent, Dark };

struct MapMarker {
  double latitude = 0, longitude = 0;
  std::string title, subtitle;
};

class Native {
 public:
  explicit Native(Runtime& runtime);
  virtual ~Native() = default;
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Alerts: several can be open; the newest is on top.
  AlertId showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                    std::function<void(int)> onAnswer);
  void cancelAlert(AlertId id);
  [[nodiscard]] const std::vector<Alert>& openAlerts() const { return alerts_; }
  [[nodiscard]] const Alert* topAlert() const {
    return alerts_.empty() ? nullptr : &alerts_.back();
  }
  // The label of the one button an alert made without buttons shows.
  static constexpr const char* kDefaultButton = "OK";
  // Presses a button of the topmost alert by its label; false when there is no such button.
  // The alert closes at once and its answer is delivered after the current event.
  bool answer(const std::string& button);
  bool answerIndex(int index);

  void setActivityIndicator(bool on);
  [[nodiscard]] bool activityIndicator() const { return activity_; }
  void setStatusBar(StatusBar mode);
  [[nodiscard]] StatusBar statusBar() const { return statusBar_; }

  // Opens a web, "tel:" or "mailto:" address outside the app.
  void openUrl(const std::string& url);
  void showWebPopup(const std::string& url, const Bounds& area);
  void hideWebPopup();
  [[nodiscard]] const std::optional<std::string>& webPopup() const { return popup_; }
  void showWebView(const std::string& url, const Bounds& area);
  void removeWebView();
  void showMapView(const Bounds& area, double latitude, double longitude, double span);
  void addMapMarker(const MapMarker& marker);
  void removeMapView();
  // Mail composer with the given fields (any may be empty).
  void showMailComposer(const std::string& to, const std::string& subject, const std::string& body,
                        bool isHtml);
  // The system's social composer ("twitter", ...) with its message and address. A platform
  // without one opens `webFallback` (the service's own web page for the message) instead.
  void showSocialComposer(const std::string& service, const std::string& message,
                          const std::string& url, const std::string& webFallback = "");
  void playedSound(const std::string& file, int channel, double volume);

  // The platform log: one JSON object a line, in the order of the requests.
  [[nodiscard]] const std::vector<std::string>& log() const { return log_; }
  // A JSON string literal for `s` (quotes and escapes included).
  static std::string quote(const std::string& s);

 protected:
  // What a backend does beyond recording: the window opens addresses and draws alerts.
  virtual void platformOpenUrl(const std::string& url) { (void)url; }
  virtual void alertsChanged() {}
  void record(std::string line) { log_.push_back(std::move(line)); }
  Runtime& runtime_;

 private:
  std::vector<Alert> alerts_;
  std::vector<std::string> log_;
  AlertId nextAlert_ = 1;
  bool activity_ = false;
  StatusBar statusBar_ = StatusBar::Default;
  std::optional<std::string> popup_;
};

}  // namespace engine
