#include "engine/native/Native.h"

#include "engine/json/Json.h"
#include "engine/native/MailtoAddress.h"

#include <cstdio>

namespace engine {

namespace {
std::string buttonsJson(const std::vector<std::string>& buttons) {
  std::string out = "[";
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i) out += ",";
    out += Native::quote(buttons[i]);
  }
  return out + "]";
}
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
std::string boundsJson(const Bounds& b) {
  return "[" + num(b.xMin) + "," + num(b.yMin) + "," + num(b.width()) + "," + num(b.height()) + "]";
}
}  // namespace

Native::Native(Runtime& runtime) : runtime_(runtime) {}

std::string Native::quote(const std::string& s) { return encodeJsonString(s); }

AlertId Native::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(int)> onAnswer) {
  const AlertId id = nextAlert_++;
  record("{\"request\":\"alert\",\"title\":" + quote(title) + ",\"message\":" + quote(message) +
         ",\"buttons\":" + buttonsJson(buttons) + "}");
  alerts_.push_back(
      Alert{id, std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
  alertsChanged();
  return id;
}

void Native::cancelAlert(AlertId id) {
  std::erase_if(alerts_, [id](const Alert& a) { return a.id == id; });
  alertsChanged();
}

bool Native::answer(const std::string& button) {
  if (alerts_.empty()) return false;
  const auto& b = alerts_.back().buttons;
  // An alert made without buttons shows the platform's one default button.
  if (b.empty()) return button == kDefaultButton && answerIndex(0);
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == button) return answerIndex(static_cast<int>(i));
  }
  return false;
}

bool Native::answerIndex(int index) {
  if (alerts_.empty()) return false;
  Alert a = std::move(alerts_.back());
  const int count = a.buttons.empty() ? 1 : static_cast<int>(a.buttons.size());
  if (index < 0 || index >= count) {
    alerts_.back() = std::move(a);
    return false;
  }
  alerts_.pop_back();
  const std::string label =
      a.buttons.empty() ? kDefaultButton : a.buttons[static_cast<std::size_t>(index)];
  record("{\"request\":\"alertAnswered\",\"title\":" + quote(a.title) +
         ",\"button\":" + quote(label) + "}");
  alertsChanged();
  if (a.onAnswer) {
    runtime_.post([fn = std::move(a.onAnswer), index] { fn(index); });
  }
  return true;
}

void Native::setActivityIndicator(bool on) {
  if (on != activity_)
    record(std::string("{\"request\":\"activityIndicator\",\"on\":") + (on ? "true" : "false") +
           "}");
  activity_ = on;
}

void Native::setStatusBar(StatusBar mode) {
  static const char* names[] = {"default", "hidden", "translucent", "dark"};
  statusBar_ = mode;
  record(std::string("{\"request\":\"statusBar\",\"mode\":\"") + names[static_cast<int>(mode)] +
         "\"}");
}

void Native::openUrl(const std::string& url) {
  record("{\"request\":\"openURL\",\"url\":" + quote(url) + "}");
  platformOpenUrl(url);
}

void Native::showWebPopup(const std::string& url, const Bounds& area) {
  popup_ = url;
  record("{\"request\":\"webPopup\",\"url\":" + quote(url) + ",\"bounds\":" + boundsJson(area) +
         "}");
  platformOpenUrl(url);
}

void Native::hideWebPopup() {
  if (popup_) record("{\"request\":\"webPopupClosed\"}");
  popup_.reset();
}

void Native::showWebView(const std::string& url, const Bounds& area) {
  record("{\"request\":\"webView\",\"url\":" + quote(url) + ",\"bounds\":" + boundsJson(area) +
         "}");
  platformOpenUrl(url);
}

void Native::removeWebView() { record("{\"request\":\"webViewRemoved\"}"); }

void Native::showMapView(const Bounds& area, double latitude, double longitude, double span) {
  record("{\"request\":\"mapView\",\"bounds\":" + boundsJson(area) + ",\"latitude\":" +
         num(latitude) + ",\"longitude\":" + num(longitude) + ",\"span\":" + num(span) + "}");
}

void Native::addMapMarker(const MapMarker& m) {
  record("{\"request\":\"mapMarker\",\"latitude\":" + num(m.latitude) +
         ",\"longitude\":" + num(m.longitude) + ",\"title\":" + quote(m.title) +
         ",\"subtitle\":" + quote(m.subtitle) + "}");
}

void Native::removeMapView() { record("{\"request\":\"mapViewRemoved\"}"); }

void Native::showMailComposer(const std::string& to, const std::string& subject,
                              const std::string& body, bool isHtml) {
  record("{\"request\":\"mailComposer\",\"to\":" + quote(to) + ",\"subject\":" + quote(subject) +
         ",\"body\":" + quote(body) + ",\"isBodyHtml\":" + (isHtml ? "true" : "false") + "}");
  // Where there is no composer of the platform's own, the desktop's mail program takes it.
  platformOpenUrl(mailtoAddress(to, subject, body));
}

void Native::showSocialComposer(const std::string& service, const std::string& message,
                                const std::string& url, const std::string& webFallback) {
  record("{\"request\":\"socialComposer\",\"service\":" + quote(service) +
         ",\"message\":" + quote(message) + ",\"url\":" + quote(url) + "}");
  if (!webFallback.empty()) platformOpenUrl(webFallback);
}

void Native::playedSound(const std::string& file, int channel, double volume) {
  record("{\"request\":\"sound\",\"file\":" + quote(file) +
         ",\"channel\":" + std::to_string(channel) + ",\"volume\":" + num(volume) + "}");
}

}  // namespace engine
