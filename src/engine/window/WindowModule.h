#pragma once
// The window backend as the program reaches it: loaded from its own shared object
// (libbrevio-window.so in the program's module folders, engine/net/ModuleFolders.h) only when a window is asked for, so that a headless
// run, a script or a screenshot never loads SDL2 and the libraries under it.
//
//   auto window = openWindowModule(metrics, "Brevio");  // an error text without a display
//   Engine engine(parts, (*window)->services());  ... as with Window (Window.h)

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/runtime/Time.h"
#include "engine/window/ScreenShape.h"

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
// missing, no display, no video driver). `fullscreen`: the window fills the display (it does on
// a phone's display in any case).
std::variant<std::unique_ptr<WindowSession>, std::string> openWindowModule(
    const ContentMetrics& metrics, const std::string& title, bool fullscreen = false);
// The display's pixel size and density through the window's shared object, before a window is
// opened (the profile may depend on it); nullopt without the object or a display.
std::optional<DisplayShape> queryWindowDisplay();

// The loaded object's entry points: a new session, or nullptr with the reason in `why`; and
// the display's shape, false without a display.
using OpenWindowSession = WindowSession* (*)(const ContentMetrics& metrics,
                                             const std::string& title, bool fullscreen,
                                             std::string& why);
using QueryWindowDisplay = bool (*)(DisplayShape& display);
inline constexpr const char* kWindowModuleFile = "libbrevio-window.so";
inline constexpr const char* kWindowModuleEntry = "brevio_open_window_session";
inline constexpr const char* kWindowDisplayEntry = "brevio_query_display";

}  // namespace engine
