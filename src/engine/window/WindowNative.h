#pragma once
// The native services of the window: requests are recorded as headless, alerts are drawn by
// the window as modal dialogs, and addresses open in the desktop's browser or mail program.

#include "engine/native/Native.h"

namespace engine {

class WindowNative : public Native {
 public:
  explicit WindowNative(Runtime& runtime) : Native(runtime) {}
  // Moves whenever an alert opened or closed, so the window knows to repaint.
  [[nodiscard]] std::uint64_t alertGeneration() const { return alertGeneration_; }
  // Opens an address the user chose inside a native view (not a request of the app, so it is
  // not recorded).
  void openInBrowser(const std::string& url) { platformOpenUrl(url); }

 protected:
  void platformOpenUrl(const std::string& url) override;
  void alertsChanged() override { ++alertGeneration_; }

 private:
  std::uint64_t alertGeneration_ = 0;
};

}  // namespace engine
