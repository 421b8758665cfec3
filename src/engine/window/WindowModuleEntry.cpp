// The entry point of libbrevio-window.so: a Window behind the WindowSession interface.

#include "engine/window/Window.h"
#include "engine/window/WindowModule.h"

namespace engine {

namespace {

class LoadedWindow final : public WindowSession {
 public:
  explicit LoadedWindow(std::unique_ptr<Window> window) : window_(std::move(window)) {}
  BackendServices services() override { return window_->services(); }
  void attach(Engine& engine) override { window_->attach(engine); }
  int run() override { return window_->run(); }
  void runFor(Ms d) override { window_->runFor(d); }
  void turn() override { window_->turn(); }

 private:
  std::unique_ptr<Window> window_;
};

}  // namespace

}  // namespace engine

extern "C" __attribute__((visibility("default"))) engine::WindowSession* brevio_open_window_session(
    const engine::ContentMetrics& metrics, const std::string& title, bool fullscreen,
    std::string& why) {
  auto opened = engine::Window::open(metrics, title, fullscreen);
  if (auto* error = std::get_if<std::string>(&opened)) {
    why = *error;
    return nullptr;
  }
  return new engine::LoadedWindow(std::move(std::get<std::unique_ptr<engine::Window>>(opened)));
}

extern "C" __attribute__((visibility("default"))) bool brevio_query_display(
    engine::DisplayShape& display) {
  const std::optional<engine::DisplayShape> d = engine::Window::display();
  if (!d) return false;
  display = *d;
  return true;
}
