#pragma once
// The window backend as the program reaches it: loaded from its own shared object
// (libbrevio-window.so in the program's module folders, engine/net/ModuleFolders.h) only when a window is asked for, so that a headless
// run, a script or a screenshot never loads SDL2 and the libraries under it.
//
//   auto window = openWindowModule(metrics, "Brevio");  // an error text without a display
//   Engine engine(parts, (*window)->services());  ... as with Window (Window.h)

#include <memory>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/runtime/Time.h"

namespace engine {

// What the program uses of a Window, called through the loaded object.
class WindowSession {
 public:
  virtual ~WindowSession() = default;
  [[nodiscard]] virtual BackendServices services() = 0;
  virtual void attach(Engine& engine) = 0;
  virtual int run() = 0;
  virtual void runFor(Ms d) = 0;
  virtual void turn() = 0;
};

// Loads the window's shared object and opens the window, or says why it cannot (the object is
// missing, no display, no video driver).
std::variant<std::unique_ptr<WindowSession>, std::string> openWindowModule(
    const ContentMetrics& metrics, const std::string& title);

// The loaded object's entry point: a new session, or nullptr with the reason in `why`.
using OpenWindowSession = WindowSession* (*)(const ContentMetrics& metrics,
                                             const std::string& title, std::string& why);
inline constexpr const char* kWindowModuleFile = "libbrevio-window.so";
inline constexpr const char* kWindowModuleEntry = "brevio_open_window_session";

}  // namespace engine
